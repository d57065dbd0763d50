/*
 * Answers the cleaning engine's RunHost questions and takes its reports by reaching into Form1()
 * on every call, so no answer is cached between calls. Settings come from the options, browser and
 * built-in plug-in pages. Reports go to the result log, the item counter, the shredder bar and the
 * DLL list. ConnectMainWindowHost registers the window accessor and a new host.
 */
#include "mainwindow/run/main_window_host.h"

#include "mainwindow/Form1.h"

bool MainWindowRunHost::ShredBeforeDelete() { return Form1().optionsPage.chkBleach.Value() != 0; }

// The whole number at the start of the pass box's text; 0 when there is none.
int MainWindowRunHost::ShredPasses() {
  double value = platform::vb::Val(Form1().optionsPage.cmbShredder.Text());
  // Values that would round outside the 16-bit range give 0 before CInt sees them; for example,
  // 32767.4 gives 32767, while 32767.5 or 99999 gives 0.
  if (!(value > -32768.5 && value < 32767.5)) return 0;
  return platform::vb::CInt(value);
}

bool MainWindowRunHost::BrowserStepTicked(Browser browser, int box) {
  auto& boxes = browser == Browser::InternetExplorer ? Form1().iePage.chkIE : Form1().netscapePage.chkNetScape;
  // Only a box with value 1 counts as ticked; a greyed box (value 2) does not.
  return boxes(box).Value() == 1;
}

int MainWindowRunHost::TickedBuiltInPluginCount() { return Form1().builtInPluginsPage.lstBPI.SelCount(); }

void MainWindowRunHost::AppendLog(const std::string& line) {
  auto& log = Form1().resultPage.txtResult;
  // Appending at the caret keeps long runs linear in the log's length.
  log.SelStart(static_cast<std::int32_t>(log.Text().size()));
  log.SelText(line + "\r\n");
  // After the append, the caret is placed before the last character with an empty selection.
  log.SelStart(static_cast<std::int32_t>(log.Text().size()) - 1);
  log.SelLength(0);
}

void MainWindowRunHost::BrowserStepDone(Browser browser) {
  Form1().CountItemDone(browser == Browser::InternetExplorer ? CleanSection::IE : CleanSection::NetScape);
}

void MainWindowRunHost::ShredBytesDone(std::uint64_t bytes) {
  auto& main = Form1();
  // The bytes add up on the window across calls, and the bar is redrawn from that running total
  // against ShredBytesTotal.
  main.ShredBytesDone += static_cast<double>(bytes);
  main.shredderPage.SetShredProgress(main.ShredBytesDone, main.ShredBytesTotal);
}

void MainWindowRunHost::RefreshShowHide() { Form1().iePage.CheckShowHide(); }

void MainWindowRunHost::ReenableWindow() { Form1().Enabled(true); }

// The engine gets StopDllNow as it stands at the moment of each call.
bool MainWindowRunHost::DllSearchStopped() { return Form1().StopDllNow; }

std::vector<std::string> MainWindowRunHost::ExcludedDllFolders() {
  auto& list = Form1().dllSearchPage.lstDllFolders;
  std::vector<std::string> folders;
  for (int i = 0; i < list.ListCount(); ++i) folders.push_back(list.List(i));
  return folders;
}

void MainWindowRunHost::AddFoundDll(const std::string& path, bool& isSystem) { Form1().AddToDllList(path, isSystem); }

void ConnectMainWindowHost() {
  // The accessor looks up Form1() on each call instead of capturing one window.
  SetMainWindow([]() -> MainWindowServices& { return Form1(); });
  ConnectRunHost(std::make_shared<MainWindowRunHost>());
}
