/*
 * Implements the main window's SystemTools by forwarding each call to the startup, uninstall, DLL
 * and backup helpers of the tools library. The DLL walk goes to frmClean's file walker. Tools
 * holds two pieces of state: a StartUpManager for the load, toggle and clear calls, and a
 * TypeLibraryClient shared by the registered-server and unreferenced-DLL calls. ConnectSystemTools
 * installs a maker, so each Tools it builds has its own copies of both.
 */
#include "mainwindow/run/tools_link.h"

#include "cleaning/frmClean.h"
#include "mainwindow/system_tools.h"
#include "tools/WindowsStartup.h"
#include "tools/dll_backups.h"
#include "tools/dll_search.h"
#include "tools/unreferenced_dlls.h"
#include "tools/startup_manager.h"
#include "tools/uninstall_list.h"

namespace {

using platform::activex::BackupJob;
using platform::activex::FileSelection;
using platform::activex::RestoreJob;
using platform::activex::XceedBackup;
using platform::forms::DirListBox;
using platform::forms::DriveListBox;
using platform::forms::ListBox;
using platform::forms::ListItem;
using platform::forms::ListView;
using platform::forms::TreeView;

class Tools : public SystemTools {
 public:
  // Load, toggle and clear all use the one startUp_, so toggling and clearing work with what that
  // same object holds from loading.
  void LoadStartUpPrograms(ListView& list) override { startUp_.LoadStartUpPrograms(list); }
  std::string ToggleStartUpProgram(ListView& list) override { return startUp_.ToggleSelected(list); }
  std::string ClearStartUpPrograms(ListView& list) override { return startUp_.ClearSelected(list); }
  // ToggleCaption is a static of StartUpManager and does not touch startUp_.
  std::string ToggleCaption(const ListItem& row) override { return tools::StartUpManager::ToggleCaption(row); }
  void LoadUninstallList(ListBox& names, ListBox& commands) override { tools::LoadUninstallList(names, commands); }
  void StartUninstaller(ListBox& names, ListBox& commands) override { tools::StartUninstaller(names, commands); }
  void EnableStartupEntry(const std::string& command, const std::string& title) override {
    tools::EnableStartupEntry(command, title);
  }
  void DisableStartupEntry(const std::string& command, const std::string& title) override {
    tools::DisableStartupEntry(command, title);
  }

  void LoadDllDrives(const DriveListBox& drives, TreeView& tree) override { tools::LoadDllDrives(drives, tree); }
  std::vector<std::string> CheckedDllDriveRoots(TreeView& tree) override { return tools::CheckedDllDriveRoots(tree); }
  // Every DLL walk and search uses the fixed pattern *.dll; the system flag is passed through
  // unchanged.
  void WalkDlls(const std::string& folder, bool system) override {
    frmClean().FindFilesAPI_DLL(folder, "*.dll", system);
  }
  // Both calls that need type libraries get the same typeLibraries_, so they share one component
  // for the life of this Tools.
  void DropRegisteredServers(ListView& list, ListView& scratch, const std::string& windowsDir) override {
    tools::DropRegisteredServers(list, scratch, typeLibraries_, windowsDir);
  }
  void FindDllFiles(const std::string& root, ListBox& found) override { tools::FindDllFiles(root, "*.dll", found); }
  void ListUnreferencedDlls(ListBox& found, ListView& registered, ListView& unreferenced,
                            const std::string& windowsDir) override {
    tools::ListUnreferencedDlls(found, registered, unreferenced, typeLibraries_, windowsDir);
  }
  // RowDeletion's two counts are split: the rows removed become the return value, and its
  // notCopied count goes out through the reference.
  int DeleteCheckedDllRows(ListView& rows, int pathColumn, const std::string& backupFolder, int& notCopied) override {
    tools::RowDeletion done = tools::DeleteCheckedRows(rows, pathColumn, backupFolder);
    notCopied = done.notCopied;
    return done.removed;
  }
  std::string ArchiveName(const std::string& typed, platform::forms::Date now) override {
    return tools::ArchiveName(typed, now);
  }
  bool SaveBackUp(XceedBackup& main, BackupJob& job, FileSelection& selection, const std::string& backUps,
                  const std::string& name, const std::vector<std::string>& paths) override {
    return tools::SaveBackUp(main, job, selection, backUps, name, paths);
  }
  std::int32_t RestoreBackUp(XceedBackup& main, RestoreJob& job, FileSelection& selection, const std::string& backUps,
                             const std::string& name) override {
    return tools::RestoreBackUp(main, job, selection, backUps, name);
  }
  void LoadBackUps(DirListBox& folders, ListBox& names, const std::string& backUps) override {
    tools::LoadBackUps(folders, names, backUps);
  }
  void DeleteBackUp(const std::string& backUps, const std::string& name) override {
    tools::DeleteBackUp(backUps, name);
  }

 private:
  tools::StartUpManager startUp_;           // keeps the file's unreadable lines for this window
  tools::TypeLibraryClient typeLibraries_;  // the main window's one component, made on first use
};

}  // namespace

void ConnectSystemTools() {
  // Each call of the lambda builds a fresh Tools, so no startup or type-library state is shared
  // between the Tools it makes.
  InstallSystemTools([] { return std::make_shared<Tools>(); });
}
