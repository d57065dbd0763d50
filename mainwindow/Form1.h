#pragma once
// The main window: the frame with its skin, movie and tray icon, the
// navigation between its pages, start-up and shut-down, the cleaning run
// with its progress counters, the options store, and the members the support
// library and the cleaning engine rely on. Each page (mainwindow/pages/)
// holds its own controls, state and handlers; the window composes them.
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
#include "platform/activex/common_dialog.h"
#include "platform/activex/movie.h"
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
  // The options and schedule pages are reached through the movie's buttons.
  TSY_CONTROL(CommandButton, CmdOptions);
  TSY_CONTROL(CommandButton, cmdShedule);

 private:
  // Sizes, captions and handlers of the pages, the bars and their buttons.
  void DesignPages();
  // Places the window's own controls, outside every page.
  void PlaceWindowControls();

 public:
  // --- the cleaning run's command (its log and progress: resultPage) ---
  TSY_CONTROL(CommandButton, CmdClean);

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
  // True while the store restores the boxes, or a chooser shows the stored
  // choice: handlers that write outside the window hold still meanwhile.
  bool loadingOptions() const { return loadingOptions_; }
  // Runs `show` with that flag raised.
  void WhileLoadingOptions(const std::function<void()>& show);

  // --- pages ---
  // Every page, in design order.
  std::vector<MainWindowPage*> Pages();
  void ShowThatFrame(platform::forms::Frame& frame);
  void ShowThatFrame2(platform::forms::Frame& bar);
  void HideAllFrames();
  void CmdAbout_Click();
  void CmdOptions_Click();
  void cmdShedule_Click();

  // Records a DLL found by the search (unless the user excluded the file).
  void AddToDllList(const std::string& path, bool& isSystem);

  void SetPluginRunner(std::shared_ptr<BuiltInPluginRunner> runner) { pluginRunner_ = std::move(runner); }
  void SetCleaningEngine(std::shared_ptr<CleaningEngine> engine) { engine_ = std::move(engine); }
  CleaningEngine& engine() { return *engine_; }
  // The system tools the tool pages and the start-up boxes work through.
  SystemTools& tools() { return *tools_; }
  // The shared file-system object, created on first use.
  platform::scripting::FileSystemObject& FileSystem();
  // The run skipped work, or dropped a change, for a fault.
  void NoteRunFault() { runFault_ = true; }

  // MainWindowServices.
  platform::activex::Skin& SkinControl() override { return skn; }
  platform::forms::CheckBox& SkipMessagesBox() override { return optionsPage.chkSkipMessages; }
  platform::forms::ListBox& FoundFoldersList() override { return dllSearchPage.List_os; }

  // The common dialog the pages choose files with.
  ::platform::activex::CommonDialog cmdg{*this, "cmdg"};

  // Enables the section page buttons of the applications found installed
  // (Form1_installed_sections.cpp).
  void CheckInstalledSections();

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

  std::shared_ptr<SystemTools> tools_ = MakeSystemTools();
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
