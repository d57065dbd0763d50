// The main window's design, its start-up steps in their fixed order, the
// launch step with the switches, and the orderly shut-down.
#include "mainwindow/Form1.h"

#include <cstring>

#include "mainwindow/frmIcon.h"
#include "platform/base/cp1252.h"
#include "platform/files/file_system_object.h"
#include "platform/shell/shell32.h"
#include "support/language_packs.h"
#include "support/required_connection.h"
#include "support/skins.h"
#include "support/system_folders.h"

using namespace platform::forms;

namespace {

// A process-wide holder. Each Form1Form constructor reads it once, so installing a runner later
// affects only windows created after that.
std::shared_ptr<BuiltInPluginRunner>& InstalledPluginRunner() {
  static std::shared_ptr<BuiltInPluginRunner> runner;
  return runner;
}

// One shared file-system object, created on first use and released at
// shut-down.
std::unique_ptr<platform::scripting::FileSystemObject>& SharedFileSystem() {
  static std::unique_ptr<platform::scripting::FileSystemObject> fso;
  return fso;
}

// Creates the object on first use. After ShutDown resets it, a later call would create a new one.
platform::scripting::FileSystemObject& Fso() {
  auto& fso = SharedFileSystem();
  if (!fso) fso = std::make_unique<platform::scripting::FileSystemObject>();
  return *fso;
}

// A plain substring search, so names must be given in upper case. "/STARTRUNX" also matches
// "/STARTRUN".
bool HasSwitch(const std::string& upperCommandLine, const char* name) {
  return upperCommandLine.find(name) != std::string::npos;
}

}  // namespace

std::string CurrentSkin;
std::string DrawnSkin;

void InstallBuiltInPluginRunner(std::shared_ptr<BuiltInPluginRunner> runner) {
  InstalledPluginRunner() = std::move(runner);
}

platform::scripting::FileSystemObject& Form1Form::FileSystem() { return Fso(); }

Form1Form& Form1() { return DefaultInstance<Form1Form>(); }

// The captions and page layout come first, then the handlers, then each page's own Design in the
// order Pages returns them.
Form1Form::Form1Form()
    : Form("Form1"),
      pluginRunner_(RequireConnected(InstalledPluginRunner(), "The built-in plug-in runner")),
      engine_(InstalledCleaningEngine()) {
  Caption("Tessaly");
  CmdClean.Caption("START");
  DesignPages();

  // Commands sent by the navigation movie are routed to FL_FSCommand.
  FL.FSCommand.Handle([this](const std::string& command, const std::string& args) { FL_FSCommand(command, args); });
  TSY_ON(CmdClean, Click, CmdClean_Click);
  for (MainWindowPage* page : Pages()) page->Design();
}

void Form1Form::Form_Load() {
  // A second instance ends before it reads or writes anything.
  if (App.PrevInstance()) ExitProcess(0);
  // Each step runs as a separate guard call. LoadFeatureLists and StartUpRoutine are called
  // outside the guard and handle their own steps.
  OnErrorResumeNext guard;
  // The language list is filled before the stored language is read and selected in it.
  guard([&] { optionsPage.FillLanguageList(); });
  guard([&] {
    CurrentSkin = GetSetting("tsy", "skin", "skin", "Skin1");
    CurrentLanguage = GetSetting("tsy", "lang", "lang", "English");
    FallBackFromRefusedLanguage();
  });
  guard([&] {
    optionsPage.SelectLanguageItem(CurrentLanguage);
    ApplyLanguage(*this);
  });
  guard([&] {
    optionsPage.OfferInstalledSkins();
    optionsPage.SelectSkinItem(CurrentSkin);
    optionsPage.cmb_lang.Text(CurrentLanguage);
  });
  // ChooseSkinPaths sets the splash, skin and movie paths that the next three steps read, so it
  // must run before them.
  guard([&] { ChooseSkinPaths(); });
  guard([&] { CreateProgramFolders(); });
  guard([&] { CheckInstalledSections(); });
  guard([&] { ShowSplash(); });
  guard([&] { ApplyMainSkin(); });
  guard([&] { SetUpMovie(); });
  guard([&] { WindowState(0); });
  // All four flags are raised to mean idle before any list is loaded or run can start.
  StopCleanNow = StopDllNow = StopBackNow = StopShredNow = true;
  guard([&] { engine_->PrepareShredStr(); });
  guard([&] {
    ShowThatFrame(windowsPage.Frame_Windows);
    ShowThatFrame2(Frame2_SYSTEM);
  });
  guard([&] { InitSystemFolders(); });
  guard([&] { Show(); });
  LoadFeatureLists();
  guard([&] { LoadCleanSettings(); });
  guard([&] { iePage.CheckShowHide(); });
  // Runs after LoadCleanSettings because the /STARTRUN switch reads chkRunStarted.
  StartUpRoutine();
  // Looks for the player window only after the movie is loaded and the window is shown.
  guard([&] { HookMoviePlayer(); });
  guard([&] { PaintRedLabels(); });
}

void Form1Form::CreateProgramFolders() {
  OnErrorResumeNext guard;
  // Both folders sit under App.Path. Each is a separate guard call, so a failure on the first does
  // not skip the second; an existing folder is left alone.
  for (const char* name : {"\\BackUps", "\\BackUp_dll"}) {
    guard([&] {
      std::string folder = App.Path() + name;
      if (!Fso().FolderExists(folder)) Fso().CreateFolder(folder);
    });
  }
}

void Form1Form::ShowSplash() {
  Splash1.Path(SplashPath);
  Splash1.Show();
}

void Form1Form::ApplyMainSkin() {
  skn.LoadSkin(SkinFilePath);
  skn.ApplySkin(hWnd());
  skn.ApplySkinObject(hWnd(), "MainMask");
  ApplySkinToControls(*this);
}

void Form1Form::SetUpMovie() {
  FL.LoadMovie(0, MoviePath);
  FL.Zoom(100);
  FL.Left(-45);
  FL.Top(-45);
  FL.Menu(false);
}

// The feature lists, in the order later steps rely on (the options name
// list positions).
void Form1Form::LoadFeatureLists() {
  OnErrorResumeNext guard;
  guard([&] { builtInPluginsPage.LoadBuiltInPlugins(); });
  guard([&] { extraPluginsPage.LoadExtraPlugins(App.Path() + "\\Plugins\\PLUGINS.dbs"); });
  guard([&] { extraPluginsPage.CheckExtraPlugins(); });
  guard([&] { startUpPage.LoadStartUpPrograms(); });
  guard([&] {
    uninstallPage.LoadUninstallList();
    if (uninstallPage.LSTUP.ListIndex() == -1 && uninstallPage.LSTUP.ListCount() > 0) uninstallPage.LSTUP.ListIndex(0);
  });
  guard([&] { schedulePage.InitScheduleFrame(); });
  guard([&] { dllSearchPage.Load_DLL_Drives(); });
  guard([&] { dllBackupsPage.LoadBackUps(); });
}

void Form1Form::StartUpRoutine() {
  commandLine_ = platform::ToUpper(Command());
  TrayIcon = {};
  // Tray notifications go to frmIcon's window as WM_MOUSEMOVE messages.
  TrayIcon.cbSize = sizeof(NOTIFYICONDATAA);
  TrayIcon.hWnd = frmIcon().hWnd();
  TrayIcon.uID = 0;
  TrayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  TrayIcon.uCallbackMessage = WM_MOUSEMOVE;
  TrayIcon.hIcon = Icon();
  // Copies at most size-1 characters; the last byte stays zero from the reset above, so the tip is
  // always terminated.
  std::strncpy(TrayIcon.szTip, "Tessaly", sizeof(TrayIcon.szTip) - 1);
  Shell_NotifyIconA(NIM_ADD, &TrayIcon);
  // The two switches are checked separately. /SCHEDULER starts a run whatever chkRunStarted says,
  // while /STARTRUN starts one only when the box is ticked.
  if (HasSwitch(commandLine_, "/STARTRUN")) {
    Hide();
    if (optionsPage.chkRunStarted.Value() == vbChecked) CmdClean_Click();
  }
  if (HasSwitch(commandLine_, "/SCHEDULER")) {
    Hide();
    CmdClean_Click();
  }
}

// The first direct child whose class names the movie player.
void Form1Form::HookMoviePlayer() {
  // Reset first, so when no player is found HookWindow receives 0.
  bWnd = 0;
  for (HWND child = GetWindow(hWnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[251] = {};
    // The buffer holds 251 zeroed bytes and only 250 are offered, so the name is always
    // terminated.
    GetClassNameA(child, name, 250);
    // Lower-casing the class name makes the match case-insensitive.
    if (LCase(name).find("macromediaflashplayer") != std::string::npos) {
      bWnd = child;
      break;
    }
  }
  HookWindow(bWnd, true);
}

void Form1Form::PaintRedLabels() {
  for (Control* label :
       std::initializer_list<Control*>{&SkinLabel18, &SkinLabel19, &SkinLabel20, &hardDiskPage.lblMinMax})
    skn.ApplySkinObject(label->hWnd(), "StaticRed");
}

// Cancel is never set, and ShutDown ends the process, so the normal unload never continues.
void Form1Form::Form_QueryUnload(int& Cancel, int UnloadMode) { ShutDown(); }

void Form1Form::ShutDown() {
  OnErrorResumeNext guard;
  guard([&] { SaveCleanSettings(); });
  // Removes the icon added at start-up; the same TrayIcon supplies the matching hWnd and uID.
  Shell_NotifyIconA(NIM_DELETE, &TrayIcon);
  HookWindow(bWnd, false);
  SharedFileSystem().reset();
  guard([&] { schedulePage.ReleaseScheduleObjects(); });
  // Whoever scheduled the run learns that it skipped work.
  ExitProcess(runFault_ ? kRunFaultExitCode : 0);
}
