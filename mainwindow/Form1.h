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
class PluginStore;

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
// The built-in plug-in names in list order, from the engine's catalogue,
// connected with its runner at start-up (mainwindow/run); a main window
// loaded before that lists none.
void InstallBuiltInPluginNames(std::vector<std::string> names);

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
  TSY_CONTROL_IN(CommandButton, cmdProgram1, programsPage.Frame_Programs);
  TSY_CONTROL_IN(CommandButton, cmdProgram2, programsPage.Frame_Programs);
  TSY_CONTROL_IN(CommandButton, cmdStartUpBack, startUpPage.Frame_StartUp);
  TSY_CONTROL_IN(CommandButton, cmdUninsBack, uninstallPage.Frame_UnInstall);
  // The options and schedule pages are reached through the movie's buttons.
  TSY_CONTROL(CommandButton, CmdOptions);
  TSY_CONTROL(CommandButton, cmdShedule);
  // Built-in plug-in page.
  TSY_CONTROL_IN(CheckBox, chkBIPSelectAll, builtInPluginsPage.Frame_BPI);

  // Ticks (or greys) every built-in plug-in, or clears them all.
  void chkBIPSelectAll_Click();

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
  // Plug-in pages.
  TSY_CONTROL_IN(ListBox, lstBPI, builtInPluginsPage.Frame_BPI);
  TSY_CONTROL_IN(ListView, LSTEPI, extraPluginsPage.Frame_EPI);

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
  TSY_CONTROL_IN(ListBox, LSTUP, uninstallPage.Frame_UnInstall);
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

  // MainWindowServices.
  platform::activex::Skin& SkinControl() override { return skn; }
  platform::forms::CheckBox& SkipMessagesBox() override { return chkSkipMessages; }
  platform::forms::ListBox& FoundFoldersList() override { return dllSearchPage.List_os; }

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
  bool minSizeRepairing_ = false;  // txtMinSize_Change is resetting its own field
                                   // ===== end of Firefox page ... log and system information =====

  // ===== start-up manager, uninstall list, start-up options, language and skin =====
  // (Form1_startup_page.cpp, Form1_uninstall_page.cpp, Form1_startup_options.cpp, Form1_language.cpp)
 public:
  TSY_CONTROL_IN(ListView, LSTPR, startUpPage.Frame_StartUp);
  TSY_CONTROL_IN(CommandButton, cmdEnaDisProgram, startUpPage.Frame_StartUp);
  TSY_CONTROL_IN(CommandButton, cmdClearProgram, startUpPage.Frame_StartUp);
  // The hidden twin of LSTUP: "name##command" per row.
  TSY_CONTROL_IN(ListBox, LSTUP2, uninstallPage.Frame_UnInstall);
  TSY_CONTROL_IN(CommandButton, cmdUninst, uninstallPage.Frame_UnInstall);
  // The language combo's flag pictures, each tagged with its language.
  TSY_CONTROL(ImageList, imgFlags);
  TSY_CONTROL_IN(Label, lblRestart, optionsPage.Frame_Options);

  void cmdEnaDisProgram_Click();
  void cmdClearProgram_Click();
  void LSTPR_ItemClick(platform::forms::ListItem& item);
  void LSTPR_MouseDown(int button, int shift, float x, float y);
  void LSTUP_DblClick();
  void cmdUninst_Click();
  void cmb_lang_Click();
  void cmb_skin_Click();
  // The last flag image whose tag is `language` (case ignored); 0 for none.
  int FindFlagImage(const std::string& language);
  // The program's own log-on command with `switchText` (" /STARTUP" ...).
  std::string StartupCommand(const char* switchText) const;

 private:
  void WireStartUpPage();
  void WireUninstallPage();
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

  // ===== extra plug-in page, store and runner (Form1_extra_plugins.cpp, Form1_extra_plugin_runner.cpp) =====
 public:
  TSY_CONTROL_IN(CommandButton, cmdNewPlugin, extraPluginsPage.Frame_EPI);
  TSY_CONTROL_IN(CommandButton, cmdEditPlugin, extraPluginsPage.Frame_EPI);
  TSY_CONTROL_IN(CommandButton, cmdDeletPlugin, extraPluginsPage.Frame_EPI);
  TSY_CONTROL_IN(CommandButton, cmdGetPlugins, extraPluginsPage.Frame_EPI);
  TSY_CONTROL_IN(CheckBox, chkEPISelectAll, extraPluginsPage.Frame_EPI);

  // The clear copy's key ("0" when it or the key is missing), read whole.
  std::string GetFromINI(const std::string& section, const std::string& key);
  bool SetToINI(const std::string& section, const std::string& key, const std::string& value);
  // Expands "%AUP%", "%CUP%" (not on the 9x family) and "%PF%".
  std::string GetUnkown(const std::string& path);
  // Refills LSTEPI from the store and marks the installed rows.
  void RebuildExtraPluginList();
  void cmdNewPlugin_Click();
  void cmdEditPlugin_Click();
  void cmdDeletPlugin_Click();
  void cmdGetPlugins_Click();
  void chkEPISelectAll_Click();
  void LSTEPI_ColumnClick(platform::forms::ColumnHeader& column);
  // A not-installed row never keeps a tick, however it was given.
  void LSTEPI_ItemCheck(platform::forms::ListItem& row);
  void LSTEPI_MouseUp(int button, int shift, float x, float y);
  // The store every plug-in operation goes through.
  PluginStore& ExtraPluginStore() { return *extraPlugins_; }
  // The plug-in page's and the editor's buttons work only while no run and
  // no store cycle is under way.
  void RefreshPluginButtons();

 private:
  void WireExtraPluginPage();
  void UntickNotInstalledRows();
  std::int64_t RunExtraPlugin(const std::string& name);
  std::int64_t RunFolderRow(const std::string& name, const std::string& row);
  std::int64_t SkipExtraPlugins(const std::string& why);
  void NoteListProblem(const std::string& problem);

  std::shared_ptr<PluginStore> extraPlugins_;
  // The list's ticks are the stored ones, or the user's since: false until
  // the list has been marked from a readable store, so a list the store
  // could not fill never writes its (empty) ticks over the stored ones.
  bool extraTicksKnown_ = false;
  // Why the list could not be read from the store, when it could not.
  std::string extraListProblem_;
  // ===== end of extra plug-in page, store and runner =====
  // ===== DLL cleaner pages: what they ask of the window =====
 public:
  // The system tools the tool pages work through.
  SystemTools& systemTools() { return *tools_; }
  // The shared file-system object, created on first use.
  platform::scripting::FileSystemObject& FileSystem();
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
  void LoadBuiltInPlugins();
  void LoadExtraPlugins(const std::string& storePath);
  void CheckExtraPlugins();
  void LoadStartUpPrograms();
  void LoadUninstallList();
  void InitScheduleFrame();
  void EPI_Save_Settings();
  std::int64_t EPI_Do_Plugins();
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
