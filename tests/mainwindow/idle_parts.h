#pragma once
// A cleaning engine that cleans nothing, a plug-in runner that runs no
// plug-in and system tools that find nothing, for main windows whose tests
// are about something else: every cleaner gives 0 bytes, no key or value
// exists, log lines go to the main window's log as the real engine writes
// them, the tool pages stay empty and the start-up options write nothing.
#include <memory>
#include <string>

#include "mainwindow/Form1.h"
#include "mainwindow/cleaning_engine.h"
#include "mainwindow/run/main_window_host.h"
#include "mainwindow/system_tools.h"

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

class IdleSystemTools : public SystemTools {
 public:
  void LoadStartUpPrograms(platform::forms::ListView&) override {}
  std::string ToggleStartUpProgram(platform::forms::ListView&) override { return ""; }
  std::string ClearStartUpPrograms(platform::forms::ListView&) override { return ""; }
  std::string ToggleCaption(const platform::forms::ListItem&) override { return "Disable"; }
  void LoadUninstallList(platform::forms::ListBox&, platform::forms::ListBox&) override {}
  void StartUninstaller(platform::forms::ListBox&, platform::forms::ListBox&) override {}
  void EnableStartupEntry(const std::string&, const std::string&) override {}
  void DisableStartupEntry(const std::string&, const std::string&) override {}
  void LoadDllDrives(const platform::forms::DriveListBox&, platform::forms::TreeView&) override {}
  std::vector<std::string> CheckedDllDriveRoots(platform::forms::TreeView&) override { return {}; }
  void WalkDlls(const std::string&, bool) override {}
  void DropRegisteredServers(platform::forms::ListView&, platform::forms::ListView&, const std::string&) override {}
  void FindDllFiles(const std::string&, platform::forms::ListBox&) override {}
  void ListUnreferencedDlls(platform::forms::ListBox&, platform::forms::ListView&, platform::forms::ListView&,
                            const std::string&) override {}
  int DeleteCheckedDllRows(platform::forms::ListView&, int, const std::string&, int& notCopied) override {
    notCopied = 0;
    return 0;
  }
  std::string ArchiveName(const std::string& typed, platform::forms::Date) override { return typed; }
  bool SaveBackUp(platform::activex::XceedBackup&, platform::activex::BackupJob&, platform::activex::FileSelection&,
                  const std::string&, const std::string&, const std::vector<std::string>&) override {
    return false;
  }
  std::int32_t RestoreBackUp(platform::activex::XceedBackup&, platform::activex::RestoreJob&,
                             platform::activex::FileSelection&, const std::string&, const std::string&) override {
    return platform::activex::kBackupNoArchive;
  }
  void LoadBackUps(platform::forms::DirListBox&, platform::forms::ListBox&, const std::string&) override {}
  void DeleteBackUp(const std::string&, const std::string&) override {}
};

// The main window as the engine's host and the support library's main
// window, with `engine`, a runner that runs nothing and idle system tools,
// for main windows made from now on (a test of the tool pages connects the
// real tools after this).
inline void ConnectEngine(std::shared_ptr<CleaningEngine> engine) {
  ConnectMainWindowHost();
  InstallSystemTools([] { return std::make_shared<IdleSystemTools>(); });
  InstallCleaningEngine(std::move(engine));
  InstallBuiltInPluginRunner(std::make_shared<IdlePluginRunner>());
}
inline void ConnectIdleEngine() { ConnectEngine(std::make_shared<IdleEngine>()); }

}  // namespace tessaly::testing
