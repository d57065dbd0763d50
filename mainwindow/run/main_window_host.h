#pragma once
// The main window as the cleaning engine's run host: every answer read from
// its controls at the moment the engine asks, every report written to its
// log, counters and bars.
#include "cleaning/run_host.h"

class MainWindowRunHost : public RunHost {
 public:
  bool ShredBeforeDelete() override;
  int ShredPasses() override;
  bool BrowserStepTicked(Browser browser, int box) override;
  int TickedBuiltInPluginCount() override;
  void AppendLog(const std::string& line) override;
  void BrowserStepDone(Browser browser) override;
  void ShredBytesDone(std::uint64_t bytes) override;
  void RefreshShowHide() override;
  void ReenableWindow() override;
  bool DllSearchStopped() override;
  std::vector<std::string> ExcludedDllFolders() override;
  void AddFoundDll(const std::string& path, bool& isSystem) override;
};

// Makes the main window what the engine runs for and what the support
// library's windows refer to (MainWindow()).
void ConnectMainWindowHost();
