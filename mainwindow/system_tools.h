#pragma once
// What the main window's tool pages ask of the system tools. The tools stand
// below the main window and the binding of the two (mainwindow/run) above
// both; the program connects them at start-up, before the main window
// loads, tests connect their own. Each main window gets its own tools
// object; a main window made with none connected stops the program.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/activex/backup.h"
#include "platform/forms/controls/file_system_lists.h"
#include "platform/forms/controls/list_box.h"
#include "platform/forms/controls/list_view.h"
#include "platform/forms/controls/tree_view.h"
#include "platform/runtime/dates.h"

class SystemTools {
 public:
  virtual ~SystemTools() = default;
  // Start-up manager: fills the list; enables or disables the selected row;
  // deletes the selected rows; the toggle button's caption for a row.
  virtual void LoadStartUpPrograms(platform::forms::ListView& list) = 0;
  // What the user must be told ("" for nothing).
  virtual std::string ToggleStartUpProgram(platform::forms::ListView& list) = 0;
  virtual std::string ClearStartUpPrograms(platform::forms::ListView& list) = 0;
  virtual std::string ToggleCaption(const platform::forms::ListItem& row) = 0;
  // Uninstall list: the display names and the parallel "name##command" rows.
  virtual void LoadUninstallList(platform::forms::ListBox& names, platform::forms::ListBox& commands) = 0;
  virtual void StartUninstaller(platform::forms::ListBox& names, platform::forms::ListBox& commands) = 0;
  // The program's own log-on entry.
  virtual void EnableStartupEntry(const std::string& command, const std::string& title) = 0;
  virtual void DisableStartupEntry(const std::string& command, const std::string& title) = 0;

  // DLL search: the drive tree from the drive list; the roots of the ticked
  // drives; the engine's walk of one folder tree ("*.dll"), which records
  // through the main window's AddToDllList; the grouping by COM class and
  // the removal of registered servers from the matches.
  virtual void LoadDllDrives(const platform::forms::DriveListBox& drives, platform::forms::TreeView& tree) = 0;
  virtual std::vector<std::string> CheckedDllDriveRoots(platform::forms::TreeView& tree) = 0;
  virtual void WalkDlls(const std::string& folder, bool system) = 0;
  virtual void DropRegisteredServers(platform::forms::ListView& list, platform::forms::ListView& scratch,
                                     const std::string& windowsDir) = 0;
  // Unreferenced-DLL scan: the "*.dll" files of a drive outside the system's
  // own folders; those that are copies of a registered type library.
  virtual void FindDllFiles(const std::string& root, platform::forms::ListBox& found) = 0;
  virtual void ListUnreferencedDlls(platform::forms::ListBox& found, platform::forms::ListView& registered,
                                    platform::forms::ListView& unreferenced, const std::string& windowsDir) = 0;
  // Deletes the checked rows' files (path in the text, or sub-item
  // `pathColumn`), first copying each into `backupFolder` when one is
  // given; returns the rows removed and counts the files kept because
  // their copy failed.
  virtual int DeleteCheckedDllRows(platform::forms::ListView& rows, int pathColumn, const std::string& backupFolder,
                                   int& notCopied) = 0;
  // DLL backup archives under `backUps`.
  virtual std::string ArchiveName(const std::string& typed, platform::forms::Date now) = 0;
  virtual bool SaveBackUp(platform::activex::XceedBackup& main, platform::activex::BackupJob& job,
                          platform::activex::FileSelection& selection, const std::string& backUps,
                          const std::string& name, const std::vector<std::string>& paths) = 0;
  virtual std::int32_t RestoreBackUp(platform::activex::XceedBackup& main, platform::activex::RestoreJob& job,
                                     platform::activex::FileSelection& selection, const std::string& backUps,
                                     const std::string& name) = 0;
  virtual void LoadBackUps(platform::forms::DirListBox& folders, platform::forms::ListBox& names,
                           const std::string& backUps) = 0;
  virtual void DeleteBackUp(const std::string& backUps, const std::string& name) = 0;
};

using SystemToolsFactory = std::function<std::shared_ptr<SystemTools>()>;

// The tools every main window created from now on gets.
void InstallSystemTools(SystemToolsFactory factory);
std::shared_ptr<SystemTools> MakeSystemTools();
