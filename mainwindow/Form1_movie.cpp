// The navigation movie's commands. Page commands wait for every long
// operation to end; the start command only for the tools' operations, so a
// second start during a run stops it.
#include "mainwindow/Form1.h"
#include "platform/shell/shell32.h"
#include "support/skins.h"

using namespace platform::forms;

namespace {

// None lets a command through at any time; ToolsIdle needs the DLL search, the shredder and the
// backup all stopped; AllIdle needs the cleaning stopped too.
enum class Gate { None, AllIdle, ToolsIdle };

// command is compared with the upper-cased text the movie sends, so each entry must be written in
// upper case.
struct MovieCommand {
  const char* command;
  Gate gate;
  void (*act)(Form1Form&);
};

constexpr const char* kStartButton = "_root.StartCleaningButton";

// The start button is offered only while the clean-all box is clear.
void GreyStartUnlessCleanAll(Form1Form& form) {
  if (form.optionsPage.chkCleanAll.Value() == vbUnchecked) form.FL.SetVariable(kStartButton, "2");
}

// The start button's variable is set to 0 before the section's bar and first page are shown.
void ShowSectionPages(Form1Form& form, Frame& bar, Frame& page) {
  form.FL.SetVariable(kStartButton, "0");
  form.ShowThatFrame2(bar);
  form.ShowThatFrame(page);
}

// Looked up in order by exact command text; a command with no row does nothing.
const MovieCommand kMovieCommands[] = {
    {"IDC_FS_DRAG", Gate::None, [](Form1Form& f) { DragForm(f.hWnd()); }},
    {"IDC_FS_MINIMIZE", Gate::None, [](Form1Form& f) { f.WindowState(1); }},
    {"IDC_FS_HELP", Gate::None,
     [](Form1Form&) {
       std::string help = App.Path() + "\\tsy.chm";
       ShellExecuteA(0, "Open", help.c_str(), nullptr, nullptr, 3);  // SW_SHOWMAXIMIZED
     }},
    // The options are saved once, by the unload the close leads to, never
    // from inside a running operation.
    {"IDC_FS_CLOSE", Gate::None,
     [](Form1Form& f) {
       Shell_NotifyIconA(NIM_DELETE, &f.TrayIcon);
       // The close is posted, so it is handled from the message queue after this call returns.
       PostMessageA(f.hWnd(), WM_CLOSE, 0, 0);
     }},
    {"IDC_FS_ABOUT", Gate::AllIdle,
     [](Form1Form& f) {
       GreyStartUnlessCleanAll(f);
       f.CmdAbout_Click();
       f.HideAllFrames();
     }},
    {"IDC_FS_OPTIONS", Gate::AllIdle,
     [](Form1Form& f) {
       GreyStartUnlessCleanAll(f);
       f.CmdOptions_Click();
       f.HideAllFrames();
     }},
    {"IDC_FS_SCHEDULE", Gate::AllIdle,
     [](Form1Form& f) {
       GreyStartUnlessCleanAll(f);
       f.cmdShedule_Click();
       f.HideAllFrames();
     }},
    {"IDC_FS_SYSTEM", Gate::AllIdle,
     [](Form1Form& f) { ShowSectionPages(f, f.Frame2_SYSTEM, f.windowsPage.Frame_Windows); }},
    {"IDC_FS_MESSENGERS", Gate::AllIdle,
     [](Form1Form& f) { ShowSectionPages(f, f.Frame2_MESSENGERS, f.msnPage.Frame_MSN); }},
    {"IDC_FS_BROWSERS", Gate::AllIdle, [](Form1Form& f) { ShowSectionPages(f, f.Frame2_BROWSERS, f.iePage.Frame_IE); }},
    {"IDC_FS_PLUGINS", Gate::AllIdle,
     [](Form1Form& f) { ShowSectionPages(f, f.Frame2_PLUGINS, f.builtInPluginsPage.Frame_BPI); }},
    {"IDC_FS_OPTIMIZATION", Gate::AllIdle,
     [](Form1Form& f) {
       GreyStartUnlessCleanAll(f);
       f.ShowThatFrame2(f.Frame2_OPTIMIZATION);
       f.ShowThatFrame(f.programsPage.Frame_Programs);
     }},
    {"IDC_FS_STARTCLEANING", Gate::ToolsIdle,
     [](Form1Form& f) {
       f.CmdClean_Click();
       f.HideAllFrames();
     }},
};

// For example, while a DLL search runs StopDllNow is false and every gated command is dropped;
// while only a cleaning runs, ToolsIdle still opens, so the start command reaches CmdClean_Click.
bool GateOpen(const Form1Form& form, Gate gate) {
  bool toolsIdle = form.StopDllNow && form.StopShredNow && form.StopBackNow;
  switch (gate) {
    case Gate::None: return true;
    case Gate::ToolsIdle: return toolsIdle;
    case Gate::AllIdle: return toolsIdle && form.StopCleanNow;
  }
  return false;
}

}  // namespace

// args is not read; a matching row whose gate is closed ends the lookup without acting, so the
// command is dropped rather than kept for later.
void Form1Form::FL_FSCommand(const std::string& command, const std::string& args) {
  std::string upper = UCase(command);
  for (const auto& row : kMovieCommands) {
    if (upper != row.command) continue;
    if (GateOpen(*this, row.gate)) row.act(*this);
    return;
  }
}
