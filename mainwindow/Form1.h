#pragma once
// The main window: start-up and shut-down, the cleaning run with its
// progress counters, the navigation movie's commands, the options store, and
// the members the support library and the cleaning engine rely on. Features
// of other pages are reached through clearly named steps their owners fill.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/cleaning_engine.h"
#include "mainwindow/pages/windows_page.h"
#include "mainwindow/pages/ie_page.h"
#include "mainwindow/pages/netscape_page.h"
#include "mainwindow/pages/opera_page.h"
#include "mainwindow/pages/aol_page.h"
#include "mainwindow/pages/msn_page.h"
#include "mainwindow/pages/icq_page.h"
#include "mainwindow/pages/yahoo_page.h"
#include "mainwindow/pages/office_page.h"
#include "mainwindow/pages/hard_disk_page.h"
#include "mainwindow/pages/built_in_plugins_page.h"
#include "mainwindow/pages/extra_plugins_page.h"
#include "mainwindow/pages/firefox_page.h"
#include "mainwindow/pages/result_page.h"
#include "mainwindow/pages/options_page.h"
#include "mainwindow/pages/about_page.h"
#include "mainwindow/pages/schedule_page.h"
#include "mainwindow/pages/programs_page.h"
#include "mainwindow/pages/startup_page.h"
#include "mainwindow/pages/uninstall_page.h"
#include "mainwindow/pages/shredder_page.h"
#include "mainwindow/pages/dll_search_page.h"
#include "mainwindow/pages/dll_result_page.h"
#include "mainwindow/pages/dll_backups_page.h"
#include "mainwindow/pages/dll_scan_page.h"
#include "mainwindow/section_progress.h"
#include "mainwindow/system_tools.h"
#include "mainwindow/windows_items.h"
#include "platform/activex/backup.h"
#include "platform/activex/common_dialog.h"
#include "platform/activex/movie.h"
#include "platform/activex/progress_bar.h"
#include "platform/activex/skin.h"
#include "platform/activex/splash.h"
#include "platform/forms/forms.h"
#include "platform/shell/shell_types.h"
#include "support/dll_record.h"
#include "support/main_window_link.h"

namespace platform::scripting {
class FileSystemObject;
}

// The built-in plug-in runner the main window hands the ticked plug-ins to
// (frmClean's CleanStandardPlugins and CleanedBytesTotal), connected with
// the engine.
class BuiltInPluginRunner {
 public:
  virtual ~BuiltInPluginRunner() = default;
  virtual void ResetCleanedBytes() = 0;
  virtual void CleanStandardPlugins(const std::string& pluginName) = 0;
  // Bytes freed since the reset (kept exact; shown as the program shows it).
  virtual double CleanedBytesTotal() = 0;
};

// The runner every main window created from now on starts with (nullptr:
// none; a main window made then stops the program).
void InstallBuiltInPluginRunner(std::shared_ptr<BuiltInPluginRunner> runner);

class Form1Form : public platform::forms::Form, public MainWindowServices {
 public:
  Form1Form();

  // --- the pages, one shown at a time in the page area ---
  WindowsPage windowsPage{*this};
  InternetExplorerPage iePage{*this};
  NetscapePage netscapePage{*this};
  OperaPage operaPage{*this};
  AolPage aolPage{*this};
  MsnPage msnPage{*this};
  IcqPage icqPage{*this};
  YahooPage yahooPage{*this};
  OfficePage officePage{*this};
  HardDiskPage hardDiskPage{*this};
  BuiltInPluginsPage builtInPluginsPage{*this};
  ExtraPluginsPage extraPluginsPage{*this};
  FirefoxPage firefoxPage{*this};
  ResultPage resultPage{*this};
  OptionsPage optionsPage{*this};
  AboutPage aboutPage{*this};
  SchedulePage schedulePage{*this};
  ProgramsPage programsPage{*this};
  StartUpPage startUpPage{*this};
  UninstallPage uninstallPage{*this};
  ShredderPage shredderPage{*this};
  DllSearchPage dllSearchPage{*this};
  DllResultPage dllResultPage{*this};
  DllBackupsPage dllBackupsPage{*this};
  DllScanPage dllScanPage{*this};

  // --- second-level button bars ---
  TSY_CONTROL(Frame, Frame2_SYSTEM);
  TSY_CONTROL(Frame, Frame2_BROWSERS);
  TSY_CONTROL(Frame, Frame2_MESSENGERS);
  TSY_CONTROL(Frame, Frame2_PLUGINS);
  TSY_CONTROL(Frame, Frame2_OPTIMIZATION);

  // ===== pages and navigation buttons, built-in plug-in page: begin =====
  // Skin backgrounds laid under the shown page and the shown button bar.
  TSY_CONTROL(PictureBox, SkinFrame1);
  TSY_CONTROL(PictureBox, SkinFrame2);
  // Navigation buttons, each on the bar or page it belongs to.
  TSY_CONTROL_IN(CommandButton, cmd_Windows, Frame2_SYSTEM);
  TSY_CONTROL_IN(CommandButton, cmd_HardDisk, Frame2_SYSTEM);
  TSY_CONTROL_IN(CommandButton, cmd_Office, Frame2_SYSTEM);
  TSY_CONTROL_IN(CommandButton, cmd_IE, Frame2_BROWSERS);
  TSY_CONTROL_IN(CommandButton, cmd_NetScape, Frame2_BROWSERS);
  TSY_CONTROL_IN(CommandButton, cmd_Opera, Frame2_BROWSERS);
  TSY_CONTROL_IN(CommandButton, cmd_AOL, Frame2_BROWSERS);
  TSY_CONTROL_IN(CommandButton, Command4, Frame2_BROWSERS);
  TSY_CONTROL_IN(CommandButton, cmd_MSN, Frame2_MESSENGERS);
  TSY_CONTROL_IN(CommandButton, cmd_ICQ, Frame2_MESSENGERS);
  TSY_CONTROL_IN(CommandButton, cmd_YAHOO, Frame2_MESSENGERS);
  TSY_CONTROL_IN(CommandButton, cmdBuiltInPlugins, Frame2_PLUGINS);
  TSY_CONTROL_IN(CommandButton, cmdExtraPlugins, Frame2_PLUGINS);
  TSY_CONTROL_IN(CommandButton, cmd_Programs, Frame2_OPTIMIZATION);
  TSY_CONTROL_IN(CommandButton, cmd_Shred, Frame2_OPTIMIZATION);
  TSY_CONTROL_IN(CommandButton, cmd_DLLs, Frame2_OPTIMIZATION);
  TSY_CONTROL_IN(CommandButton, cmdBack, dllResultPage.Frame_DllResult);
  TSY_CONTROL_IN(CommandButton, Command9, dllBackupsPage.Frame_DLLBackUps);
  // The options and schedule pages are reached through the movie's buttons.
  TSY_CONTROL(CommandButton, CmdOptions);
  TSY_CONTROL(CommandButton, cmdShedule);

 private:
  // Sizes, captions and handlers of the pages, the bars and their buttons.
  void DesignPages();
  // Places every page's own controls inside their page.
  void DesignPageControls();

 public:
  // ===== pages and navigation buttons, built-in plug-in page: end =====

  // --- result page: log and progress ---
  TSY_CONTROL_IN(TextBox, txtResult, resultPage.Frame_Result);
  TSY_CONTROL(CommandButton, CmdClean);
  TSY_CONTROL_IN(Frame, FrmProg, resultPage.Frame_Result);
  TSY_CONTROL_IN(CommandButton, cmdSaveLog, resultPage.Frame_Result);
  ::platform::activex::ProgressBar prgCurrent{*this, "prgCurrent", &FrmProg};
  ::platform::activex::ProgressBar prgTotal{*this, "prgTotal", &FrmProg};
  TSY_CONTROL_IN(Label, lblCurrentSize, FrmProg);
  TSY_CONTROL_IN(Label, lblTotalSize, FrmProg);
  TSY_CONTROL_IN(Label, lblcurrentName, resultPage.Frame_Result);

  // --- section pages ---
  TSY_CONTROL_ARRAY_IN(CheckBox, chkWindows, kWindowsItemCount, windowsPage.Frame_Windows);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkHardDisk, 3, hardDiskPage.Frame_HardDisk);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkOffice, 7, officePage.Frame_Office);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkOpera, 3, operaPage.Frame_Opera);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkYahoo, 2, yahooPage.Frame_Yahoo);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkICQ, 4, icqPage.Frame_ICQ);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkMSN, 2, msnPage.Frame_MSN);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkAOL, 2, aolPage.Frame_AOL);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkIE, 7, iePage.Frame_IE);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkNetScape, 6, netscapePage.Frame_NetScape);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkOutlook, 5, officePage.Frame_Office);
  TSY_CONTROL_IN(CommandButton, cmdTypedURLsShow, iePage.Frame_IE);
  TSY_CONTROL_IN(CommandButton, cmdTypedURLsHide, iePage.Frame_IE);
  TSY_CONTROL_IN(CommandButton, cmdPasswordsShow, iePage.Frame_IE);
  TSY_CONTROL_IN(CommandButton, cmdPasswordsHide, iePage.Frame_IE);
  TSY_CONTROL_IN(CommandButton, cmdFavoritesShow, iePage.Frame_IE);
  TSY_CONTROL_IN(CommandButton, cmdFavoritesHide, iePage.Frame_IE);
  // Hard-disk page: custom files, each field with its label.
  TSY_CONTROL_IN(Label, lblPath, hardDiskPage.Frame_HardDisk);
  TSY_CONTROL_IN(Label, lblPattern, hardDiskPage.Frame_HardDisk);
  TSY_CONTROL_IN(Label, lblMinSize, hardDiskPage.Frame_HardDisk);
  TSY_CONTROL_IN(Label, lblMaxSize, hardDiskPage.Frame_HardDisk);
  TSY_CONTROL_IN(TextBox, txtPath, hardDiskPage.Frame_HardDisk);
  TSY_CONTROL_IN(CommandButton, cmdBrowse, hardDiskPage.Frame_HardDisk);
  TSY_CONTROL_IN(TextBox, txtPattern, hardDiskPage.Frame_HardDisk);
  TSY_CONTROL_IN(CheckBox, chkCertainSize, hardDiskPage.Frame_HardDisk);
  TSY_CONTROL_IN(TextBox, txtMinSize, hardDiskPage.Frame_HardDisk);
  TSY_CONTROL_IN(TextBox, txtMaxSize, hardDiskPage.Frame_HardDisk);
  ::platform::activex::SkinLabel lblHint{*this, "lblHint", &hardDiskPage.Frame_HardDisk};
  ::platform::activex::SkinLabel lblHint2{*this, "lblHint2", &hardDiskPage.Frame_HardDisk};
  ::platform::activex::SkinLabel lblMinMax{*this, "lblMinMax", &hardDiskPage.Frame_HardDisk};

  // --- options page ---
  TSY_CONTROL_IN(CheckBox, chkLoadStartUp, optionsPage.Frame_Options);
  TSY_CONTROL_IN(CheckBox, chkRunStarted, optionsPage.Frame_Options);
  TSY_CONTROL_IN(CheckBox, chkCloseAfterWash, optionsPage.Frame_Options);
  TSY_CONTROL_IN(CheckBox, chkBleach, optionsPage.Frame_Options);
  TSY_CONTROL_IN(ComboBox, cmbShredder, optionsPage.Frame_Options);
  TSY_CONTROL_IN(CheckBox, chkSkipMessages, optionsPage.Frame_Options);
  TSY_CONTROL_IN(CheckBox, chkCleanAll, optionsPage.Frame_Options);
  TSY_CONTROL_IN(ComboBox, cmb_skin, optionsPage.Frame_Options);
  TSY_CONTROL_IN(ImageCombo, cmb_lang, optionsPage.Frame_Options);

  // --- system tools ---
  TSY_CONTROL_IN(TreeView, lstDllDrives, dllSearchPage.Frame_DLLs);
  TSY_CONTROL_IN(ListBox, lstDllFolders, dllSearchPage.Frame_DLLs);
  TSY_CONTROL_IN(ListBox, lstDllFiles, dllSearchPage.Frame_DLLs);
  TSY_CONTROL_IN(Label, lblDLL_Name, dllSearchPage.Frame_DLLs);
  TSY_CONTROL_IN(ListBox, List_os, dllSearchPage.Frame_DLLs);
  ::platform::activex::ProgressBar ShredProg{*this, "ShredProg", &shredderPage.Frame_Shred};

  // --- skin labels shown in the skin's red ---
  ::platform::activex::SkinLabel SkinLabel18{*this, "SkinLabel18"};
  ::platform::activex::SkinLabel SkinLabel19{*this, "SkinLabel19"};
  ::platform::activex::SkinLabel SkinLabel20{*this, "SkinLabel20"};

  // --- outside controls ---
  ::platform::activex::Skin skn{*this, "skn"};
  ::platform::activex::Splash Splash1{*this, "Splash1"};
  ::platform::activex::Movie FL{*this, "FL"};

  // Module state set at start-up.
  std::string SkinFilePath, MoviePath, SplashPath;
  NOTIFYICONDATAA TrayIcon{};
  HWND bWnd = 0;  // the movie player's window, kept from right-button presses

  // Idle flags: True while no such operation runs. The cleaning, DLL-search
  // and shredding flags double as the stop requests of their operations.
  bool StopCleanNow = false, StopDllNow = false, StopBackNow = false, StopShredNow = false;

  // Items to do and done per section in the current run: CalcCleanSessions
  // clears and counts them, whoever runs an item advances its section.
  RunProgress progress;
  // Adds one to the section's items done and shows the progress.
  void CountItemDone(CleanSection section);
  // Bytes removed in the run, and before the current section.
  std::int64_t RestoredSize = 0, PreSize = 0;

  std::vector<DllRecord> systemDlls, otherDlls;
  // The shredder's progress numbers, kept exact.
  double ShredBytesDone = 0, ShredBytesTotal = 0;

  // --- start-up and shut-down ---
  // Whether a cleaning run is under way (a start then is a stop request).
  bool runActive() const { return runActive_; }

  // --- cleaning run ---
  // Starts a run, or asks the running one to stop.
  void CmdClean_Click();
  // The run itself; returns the bytes removed.
  std::int64_t BeginClean();
  // Counts the items of every section before a run.
  void CalcCleanSessions();
  // Updates both bars and both size labels for the section named by `tag`
  // (see SectionOfProgressTag; another text leaves the section bar at 0).
  void CalcProg(const std::string& tag);
  // Asks, then hands every ticked built-in plug-in to the runner; returns
  // the bytes freed.
  double BPI_Do_Plugins();

  // --- navigation movie ---
  void FL_FSCommand(const std::string& command, const std::string& args);

  // --- options store ---
  void SaveCleanSettings();
  void LoadCleanSettings();

  // --- pages ---
  // Every page, in design order.
  std::vector<MainWindowPage*> Pages();
  void ShowThatFrame(platform::forms::Frame& frame);
  void ShowThatFrame2(platform::forms::Frame& bar);
  void HideAllFrames();
  void CmdAbout_Click();
  void CmdOptions_Click();
  void cmdShedule_Click();

  // --- option handlers raised by the options store ---
  void chkCleanAll_Click();
  void chkHardDisk_Click(int index);
  void chkCertainSize_Click();
  void chkLoadStartUp_Click();
  void chkRunStarted_Click();

  // Enables the Show and Hide buttons from the saved hide states.
  void CheckShowHide();
  // Records a DLL found by the search (unless the user excluded the file).
  void AddToDllList(const std::string& path, bool& isSystem);

  void SetPluginRunner(std::shared_ptr<BuiltInPluginRunner> runner) { pluginRunner_ = std::move(runner); }
  void SetCleaningEngine(std::shared_ptr<CleaningEngine> engine) { engine_ = std::move(engine); }
  CleaningEngine& engine() { return *engine_; }
  // The system tools the tool pages and the start-up options work through.
  SystemTools& systemTools() { return *tools_; }
  // The run skipped work, or dropped a change, for a fault.
  void NoteRunFault() { runFault_ = true; }

  // MainWindowServices.
  platform::activex::Skin& SkinControl() override { return skn; }
  platform::forms::CheckBox& SkipMessagesBox() override { return chkSkipMessages; }
  platform::forms::ListBox& FoundFoldersList() override { return List_os; }

  // ===== shredder page and scheduling page (Form1_shredder.cpp, Form1_schedule.cpp) =====
  // Shredder page.
  TSY_CONTROL_IN(ListBox, lstShredFiles, shredderPage.Frame_Shred);
  TSY_CONTROL_IN(CommandButton, cmdShredFileAdd, shredderPage.Frame_Shred);
  TSY_CONTROL_IN(CommandButton, cmdShredFileDelete, shredderPage.Frame_Shred);
  TSY_CONTROL_IN(CommandButton, cmdShredFiles, shredderPage.Frame_Shred);
  TSY_CONTROL_IN(ListBox, lstShredFolders, shredderPage.Frame_Shred);
  TSY_CONTROL_IN(CommandButton, cmdShredFolderAdd, shredderPage.Frame_Shred);
  TSY_CONTROL_IN(CommandButton, cmdShredFolderDelete, shredderPage.Frame_Shred);
  TSY_CONTROL_IN(CommandButton, cmdShredFolders, shredderPage.Frame_Shred);
  TSY_CONTROL_IN(DriveListBox, Drv, shredderPage.Frame_Shred);
  TSY_CONTROL_IN(CheckBox, chkShredFreeSpace, shredderPage.Frame_Shred);
  TSY_CONTROL_IN(CommandButton, cmdShredDrive, shredderPage.Frame_Shred);
  TSY_CONTROL_IN(DirListBox, DirShred, shredderPage.Frame_Shred);
  TSY_CONTROL_IN(FileListBox, FileShred, shredderPage.Frame_Shred);
  ::platform::activex::CommonDialog cmdg{*this, "cmdg"};
  // Scheduling page.
  TSY_CONTROL_IN(ListBox, lstSchedule, schedulePage.Frame_Schedule);
  TSY_CONTROL_IN(TextBox, txtDate, schedulePage.Frame_Schedule);
  TSY_CONTROL_IN(TextBox, txtTime, schedulePage.Frame_Schedule);
  TSY_CONTROL_IN(CommandButton, cmdAddScheduled, schedulePage.Frame_Schedule);
  TSY_CONTROL_IN(CommandButton, cmdRemoveScheduled, schedulePage.Frame_Schedule);
  TSY_CONTROL_IN(CommandButton, cmdWizard, schedulePage.Frame_Schedule);
  TSY_CONTROL_IN(ComboBox, ComboInterval, schedulePage.Frame_Schedule);
  TSY_CONTROL_IN(CheckBox, chkRunAuto, schedulePage.Frame_Schedule);

  void cmdShredFileAdd_Click();
  void cmdShredFileDelete_Click();
  void cmdShredFiles_Click();
  void cmdShredFolderAdd_Click();
  void cmdShredFolderDelete_Click();
  void cmdShredFolders_Click();
  void cmdShredDrive_Click();
  void Drv_Change();
  // A recursive folder shred over the hidden lists; nothing calls it.
  void MyDelFile(const std::string& path);
  void MakeItNormal(const std::string& path);
  // Whether a shred runs or is still unwinding (no other may start).
  bool shredRunning() const { return shredRunning_; }
  // The bar at done/total; nothing to shred leaves it as it is.
  void SetShredProgress(double done, double total);

  void cmdAddScheduled_Click();
  void cmdRemoveScheduled_Click();
  void cmdWizard_Click();
  // Re-reads the task's triggers into lstSchedule.
  void ListScheduledTriggers();

 private:
  struct SchedulerObjects;  // the Schedule object, the Job and its position
  void WireShredderPage();
  void WireSchedulePage();
  void BeginShred(platform::forms::CommandButton* toggle);
  void EndShred(platform::forms::CommandButton* toggle, const char* caption);
  void SetShredControls(bool enabled, platform::forms::CommandButton* except);
  void ShredDriveFreeSpace(const std::string& root);
  void ShredWholeDrive(const std::string& root);
  void GetSchedulerJob();
  void ResetScheduleBoxes();
  bool ScheduleStepFailed(const std::function<void()>& step);

  bool shredRunning_ = false;
  platform::forms::CommandButton* shredToggle_ = nullptr;  // the running list shred's button
  std::shared_ptr<SchedulerObjects> scheduler_;
  // ===== end of shredder page and scheduling page =====

 public:
  // ===== Firefox page, custom-file fields, IE page buttons, section buttons, log and system information =====
  // Firefox page (Form1_firefox.cpp). The folder list serves the profile
  // lookup and is never shown.
  TSY_CONTROL_IN(CheckBox, chk_ff_history, firefoxPage.Frame_FF);
  TSY_CONTROL_IN(CheckBox, chk_ff_Cache, firefoxPage.Frame_FF);
  TSY_CONTROL_IN(CheckBox, chk_ff_Cookies, firefoxPage.Frame_FF);
  TSY_CONTROL_IN(CheckBox, chk_ff_Bookmarks, firefoxPage.Frame_FF);
  TSY_CONTROL_IN(DirListBox, ff_Dir1, firefoxPage.Frame_FF);
  // The IE page's cookie keep-list buttons (Form1_show_hide.cpp).
  TSY_CONTROL_IN(CommandButton, cmdIEWizard, iePage.Frame_IE);
  TSY_CONTROL_IN(CommandButton, cmdNetScapeWizard, iePage.Frame_IE);
  // About page (Form1_log_sysinfo.cpp).
  TSY_CONTROL_IN(CommandButton, cmdSysInfo, aboutPage.Frame_About);

  // Deletes the ticked Firefox files of the profile folder and logs each
  // box whose profile folder was found.
  void CleanFIREFOX();
  // The current user's Firefox profile folder, without a trailing "";
  // raises when the shell folder or the profiles folder does not fit.
  std::string getFirefoxpath();

  // Custom-file fields of the hard-disk page (Form1_size_filter.cpp).
  void cmdBrowse_Click();
  void txtPattern_LostFocus();
  void txtMinSize_KeyPress(int& KeyAscii);
  void txtMaxSize_KeyPress(int& KeyAscii);
  void txtMinSize_Change();
  void txtMaxSize_Change();
  void txtMaxSize_LostFocus();

  // IE page buttons and the section buttons (Form1_show_hide.cpp).
  void cmdTypedURLsHide_Click();
  void cmdTypedURLsShow_Click();
  void cmdPasswordsHide_Click();
  void cmdPasswordsShow_Click();
  void cmdFavoritesHide_Click();
  void cmdFavoritesShow_Click();
  void cmdIEWizard_Click();
  void cmdNetScapeWizard_Click();
  // Enables the section page buttons of the applications found installed.
  void CheckInstalledSections();

  // Log saving and system information (Form1_log_sysinfo.cpp).
  void cmdSaveLog_Click();
  void cmdSysInfo_Click();
  void StartSysInfo();
  // Reads one string or double-word value (read access only); False, with
  // KeyVal "", when the key or value cannot be read or converted.
  bool GetKeyValue(std::int32_t KeyRoot, const std::string& keyname, const std::string& SubKeyRef, std::string& KeyVal);

 private:
  void WireFirefoxPage();
  void WireSizeFilter();
  void WireShowHideButtons();
  void WireLogAndSysInfo();
  // The shared file-system object, created on first use.
  platform::scripting::FileSystemObject& FileSystem();
  bool minSizeRepairing_ = false;  // txtMinSize_Change is resetting its own field
                                   // ===== end of Firefox page ... log and system information =====

  // ===== start-up manager, uninstall list, start-up options, language and skin =====
  // (Form1_startup_page.cpp, Form1_uninstall_page.cpp, Form1_startup_options.cpp, Form1_language.cpp)
 public:
  // The language combo's flag pictures, each tagged with its language.
  TSY_CONTROL(ImageList, imgFlags);
  TSY_CONTROL_IN(Label, lblRestart, optionsPage.Frame_Options);

  void cmb_lang_Click();
  void cmb_skin_Click();
  // The last flag image whose tag is `language` (case ignored); 0 for none.
  int FindFlagImage(const std::string& language);
  // The program's own log-on command with `switchText` (" /STARTUP" ...).
  std::string StartupCommand(const char* switchText) const;

 private:
  void WireLanguageChoice();
  // Lists in cmb_skin the skins whose files are installed ("Skin1" always).
  void OfferInstalledSkins();
  // Shows the stored skin in cmb_skin; a name it does not offer shows "Skin1".
  void SelectSkinItem(const std::string& skin);
  // Applies a start-up box's click: writes its entry, clears the other box.
  void StartupBoxClicked(platform::forms::CheckBox& box, platform::forms::CheckBox& other, const char* ownSwitch,
                         const char* otherSwitch);

  std::shared_ptr<SystemTools> tools_ = MakeSystemTools();
  bool settingStartupBox_ = false;  // a start-up box is being changed by code
  // ===== end of start-up manager, uninstall list, start-up options, language and skin =====

  // ===== DLL cleaner pages (Form1_dll_search.cpp, Form1_dll_removal.cpp, Form1_dll_backups.cpp) =====
 public:
  // The unreferenced-DLL scan has a page of its own, reached from the DLL page.
  // DLL page: the search, the drives and the two exclusion lists.
  TSY_CONTROL_IN(CommandButton, cmdStartCleanDLLs, dllSearchPage.Frame_DLLs);
  TSY_CONTROL_IN(CommandButton, cmdAddDllFolders, dllSearchPage.Frame_DLLs);
  TSY_CONTROL_IN(CommandButton, cmdDelDllFolders, dllSearchPage.Frame_DLLs);
  TSY_CONTROL_IN(CommandButton, cmdAddDllFiles, dllSearchPage.Frame_DLLs);
  TSY_CONTROL_IN(CommandButton, cmdDelDllFiles, dllSearchPage.Frame_DLLs);
  TSY_CONTROL_IN(CommandButton, cmdViewBackUps, dllSearchPage.Frame_DLLs);
  TSY_CONTROL_IN(CommandButton, cmdDllScan, dllSearchPage.Frame_DLLs);
  TSY_CONTROL_IN(Label, lblDLL_Get, dllSearchPage.Frame_DLLs);
  TSY_CONTROL_IN(DriveListBox, Drive2, dllSearchPage.Frame_DLLs);
  // Result page: the matches, the rule, backup and deletion.
  TSY_CONTROL_IN(ListView, lstDlls, dllResultPage.Frame_DllResult);
  TSY_CONTROL_IN(ListView, redundantlst, dllResultPage.Frame_DllResult);
  TSY_CONTROL_ARRAY_IN(OptionButton, optDll, 3, dllResultPage.Frame_DllResult);
  TSY_CONTROL_IN(CheckBox, chkDLLSelectAll, dllResultPage.Frame_DllResult);
  TSY_CONTROL_IN(Label, lblDLLsFound, dllResultPage.Frame_DllResult);
  TSY_CONTROL_IN(CommandButton, Command8, dllResultPage.Frame_DllResult);
  TSY_CONTROL_IN(CommandButton, CmdDeleteDlls, dllResultPage.Frame_DllResult);
  // Backup page.
  TSY_CONTROL_IN(ListBox, lstDllBackUps, dllBackupsPage.Frame_DLLBackUps);
  TSY_CONTROL_IN(DirListBox, drBackups, dllBackupsPage.Frame_DLLBackUps);
  TSY_CONTROL_IN(CommandButton, cmdRestoreBackUps, dllBackupsPage.Frame_DLLBackUps);
  TSY_CONTROL_IN(CommandButton, cmdDeleteBackUps, dllBackupsPage.Frame_DLLBackUps);
  TSY_CONTROL_IN(CommandButton, cmdDeleteAllBackUps, dllBackupsPage.Frame_DLLBackUps);
  // Unreferenced-DLL scan page.
  TSY_CONTROL_IN(CommandButton, cmdScanBack, dllScanPage.Frame_DllScan);
  TSY_CONTROL_IN(DriveListBox, Drive1, dllScanPage.Frame_DllScan);
  TSY_CONTROL_IN(CommandButton, Command2, dllScanPage.Frame_DllScan);
  TSY_CONTROL_IN(CommandButton, Command3, dllScanPage.Frame_DllScan);
  TSY_CONTROL_IN(ListView, list2, dllScanPage.Frame_DllScan);
  TSY_CONTROL_IN(ListView, list1, dllScanPage.Frame_DllScan);
  TSY_CONTROL_IN(ListBox, ltemp, dllScanPage.Frame_DllScan);
  TSY_CONTROL_IN(CheckBox, chk_dllbackup, dllScanPage.Frame_DllScan);
  // What the scan page's two counts count.
  TSY_CONTROL_IN(Label, lblRegisteredCount, dllScanPage.Frame_DllScan);
  TSY_CONTROL_IN(Label, lblUnreferencedCount, dllScanPage.Frame_DllScan);
  ::platform::activex::SkinLabel SkinLabel25{*this, "SkinLabel25", &dllScanPage.Frame_DllScan};
  ::platform::activex::SkinLabel SkinLabel27{*this, "SkinLabel27", &dllScanPage.Frame_DllScan};
  ::platform::activex::SkinLabel SkinLabel28{*this, "SkinLabel28", &dllScanPage.Frame_DllScan};
  // The backup control and its companions.
  ::platform::activex::XceedBackup xMain{*this, "xMain"};
  ::platform::activex::BackupJob xBackupJob{*this, "xBackupJob"};
  ::platform::activex::RestoreJob xRestoreJob{*this, "xRestoreJob"};
  ::platform::activex::FileSelection xFileSelection{*this, "xFileSelection"};

  void Load_DLL_Drives();
  std::string NameFromPath(const std::string& path) const;
  void cmdStartCleanDLLs_Click();
  void optDll_Click(int index);
  void chkDLLSelectAll_Click();
  void cmdAddDllFiles_Click();
  void cmdAddDllFolders_Click();
  void cmdDelDllFiles_Click();
  void cmdDelDllFolders_Click();
  void CmdDeleteDlls_Click();
  void Command2_Click();
  void Command3_Click();
  void list2_Click();
  // Asks for a name and stores the checked rows of lstDlls in a new
  // archive; false when no archive was made.
  bool SaveBackUps();
  void RestoreBackUps();
  void LoadBackUps();
  void Command8_Click();
  void cmdRestoreBackUps_Click();
  void cmdViewBackUps_Click();
  void cmdDeleteBackUps_Click();
  void cmdDeleteAllBackUps_Click();

 private:
  void WireDllPages();
  void WireDllRemoval();
  void WireDllBackups();
  void SetDllListButtons(bool enabled);
  void SetResultButtons(bool enabled);
  void SetArchiveButtons(bool enabled);
  // Step 6 of the search: a row per match of the chosen rule.
  void ListDllMatches();
  // The rule of the ticked option (0 name, 1 and version, 2 and size).
  int DllRule();
  std::string BackUpsFolder() const;
  bool dllSearchRunning_ = false;  // a search is walking or unwinding
                                   // ===== end of DLL cleaner pages =====
                                   // ===== About page, update, suite button and caption export (Form1_about.cpp) =====
 public:
  TSY_CONTROL_IN(Label, lblTitle, aboutPage.Frame_About);
  TSY_CONTROL_IN(Label, lblVersion, aboutPage.Frame_About);
  TSY_CONTROL_IN(CommandButton, cmdUpdateProgram, aboutPage.Frame_About);
  TSY_CONTROL_IN(CommandButton, Command1, aboutPage.Frame_About);
  TSY_CONTROL_IN(CommandButton, cmd_VLT, aboutPage.Frame_About);
  TSY_CONTROL_IN(CommandButton, Command5, aboutPage.Frame_About);
  TSY_CONTROL(Timer, Timer2);

  void cmdUpdateProgram_Click();
  void Command1_Click();
  void cmd_VLT_Click();
  void Command5_Click();
  void Timer2_Timer() {}

 private:
  void WireAboutPage();
  // ===== end of About page, update, suite button and caption export =====

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  // Start-up: skin paths, the movie, the tray icon and the switches.
  // The paths of the stored skin when all its files are installed, of
  // "Skin1" otherwise.
  void ChooseSkinPaths();
  void CreateProgramFolders();
  void ShowSplash();
  void ApplyMainSkin();
  void SetUpMovie();
  void LoadFeatureLists();
  void StartUpRoutine();
  void HookMoviePlayer();
  void PaintRedLabels();
  // Saves the options, removes the tray icon, releases the player's hook and
  // ends the process.
  [[noreturn]] void ShutDown();

  // Cleaning run.
  bool SizeFieldsAccepted();
  void RunSection(int section);
  void ShowProgress(std::optional<CleanSection> section);
  std::int64_t RunSectionItem(int section, int index);
  void EndRunIfAskedToClose();

  // Steps whose features belong to other pages; each is filled by its owner.
  void FillLanguageList();
  void SelectLanguageItem(const std::string& language);
  void InitScheduleFrame();
  void ReleaseScheduleObjects();

  std::shared_ptr<BuiltInPluginRunner> pluginRunner_;
  std::shared_ptr<CleaningEngine> engine_;
  std::string commandLine_;
  bool runActive_ = false;
  // A run skipped work, or dropped a change, for a fault: the process then
  // ends with a code that says so.
  bool runFault_ = false;
  bool loadingOptions_ = false;
};

// The skin chosen at start-up ("Skin1" by default), as stored.
extern std::string CurrentSkin;
// The skin the window is drawn with: CurrentSkin when its files are
// installed, "Skin1" otherwise; its pages and the suite follow it.
extern std::string DrawnSkin;

// The exit code of a program whose cleaning run skipped work, or dropped a
// change, for a fault (a full disk, a store in use).
constexpr UINT kRunFaultExitCode = 3;

// The main window's default instance, created and loaded on first reference.
Form1Form& Form1();
