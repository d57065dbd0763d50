#pragma once
// A cleaning engine that cleans nothing and a plug-in runner that runs no
// plug-in, for main windows whose tests are about something else: every
// cleaner gives 0 bytes, no key or value exists, and log lines go to the
// main window's log as the real engine writes them.
#include <memory>
#include <string>

#include "mainwindow/Form1.h"
#include "mainwindow/cleaning_engine.h"
#include "mainwindow/run/main_window_host.h"

namespace tessaly::testing {

class IdleEngine : public CleaningEngine {
 public:
  std::int64_t CleanItem(CleanSection, int) override { return 0; }
  std::int64_t CleanCustomFile(const std::string&, const std::string&, std::int32_t, std::int32_t) override {
    return 0;
  }
  std::int64_t CleanNetscape() override { return 0; }
  std::int64_t CleanIE() override { return 0; }
  void AddItem(const std::string& line) override { MainWindowRunHost().AppendLog(line); }
  void PrepareShredStr() override {}
  std::int64_t ShredFile(const std::string&) override { return 0; }
  std::int64_t ShredFolder(const std::string&) override { return 0; }
  std::int64_t ShredDriveRoot(const std::string&) override { return 0; }
  std::string ResultBoxText() override { return ""; }
  bool TraceKeyExists(const std::string&) override { return false; }
  std::string ReadTraceValue(const std::string&) override { return ""; }
  void HideData(HiddenData) override {}
  void ShowData(HiddenData) override {}
  void ShowCookieKeepList(CookieKeepList) override {}
  void RunTraceEntry(const std::string&) override {}
  std::int64_t DeleteTreeFiles(const std::string&, const std::string&) override { return 0; }
  std::int64_t DeleteOneFile(const std::string&) override { return 0; }
  bool MayDelete(const std::string&) override { return true; }
};

class IdlePluginRunner : public BuiltInPluginRunner {
 public:
  void ResetCleanedBytes() override {}
  void CleanStandardPlugins(const std::string&) override {}
  double CleanedBytesTotal() override { return 0; }
};

// The main window as the engine's host and the support library's main
// window, with `engine` and a runner that runs nothing, for main windows
// made from now on.
inline void ConnectEngine(std::shared_ptr<CleaningEngine> engine) {
  ConnectMainWindowHost();
  InstallCleaningEngine(std::move(engine));
  InstallBuiltInPluginRunner(std::make_shared<IdlePluginRunner>());
}
inline void ConnectIdleEngine() { ConnectEngine(std::make_shared<IdleEngine>()); }

}  // namespace tessaly::testing
