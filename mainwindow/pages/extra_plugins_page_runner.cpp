// The extra plug-ins' part of a cleaning run: in one store cycle, each
// ticked installed plug-in's registry rows go to the executor and its
// folder rows, macros expanded, to the delete walker.
#include "mainwindow/pages/extra_plugins_page.h"

#include <vector>

#include "mainwindow/Form1.h"
#include "mainwindow/plugins/plugin_rows.h"
#include "mainwindow/plugins/plugin_store.h"
#include "mainwindow/plugins/store_problems.h"
#include "mainwindow/plugins/whole_profile_reads.h"
#include "platform/files/existing_paths.h"
#include "platform/files/kernel32_files.h"
#include "support/COpSysInfo.h"
#include "support/system_folders.h"

using namespace platform::forms;

namespace {

// A row the list showed when the run began.
struct PluginRow {
  std::string name;
  bool installed, ticked;
};

bool IsMissingRow(const std::string& value) {
  std::string text = Trim(value);
  return text.empty() || text == "0";
}

}  // namespace

std::string ExtraPluginsPage::GetUnkown(const std::string& path) {
  const auto& os = g_OSInfo();
  return ExpandFolderMacros(path, {os.IsWin9x() || os.IsWinME(), g_AllUsersDir, g_UserProfileDir, g_WindowsDir});
}

std::int64_t ExtraPluginsPage::EPI_Do_Plugins() {
  // A list the store could not fill when the program started is filled now:
  // its empty ticks are nobody's choice.
  if (!extraTicksKnown_ && !extraPlugins_->storePath().empty()) RebuildExtraPluginList();
  // The rows as they stand now: ticks given later wait for the next run.
  std::vector<PluginRow> rows;
  for (int i = 1; i <= LSTEPI.Count(); ++i) {
    const ListItem& row = LSTEPI.Item(i);
    rows.push_back({row.Text, row.SubItems(2) == "Installed", row.Checked});
  }
  if (extraPlugins_->storePath().empty()) return 0;
  if (!extraTicksKnown_)
    return SkipExtraPlugins(extraListProblem_.empty() ? "their list cannot be read from the plug-in store"
                                                      : extraListProblem_);
  if (rows.empty()) return 0;
  auto cycle = extraPlugins_->Open(true);
  if (!cycle->readable()) return SkipExtraPlugins(StoreProblem(*cycle));

  std::int64_t total = 0;
  OnErrorResumeNext guard;
  for (const PluginRow& row : rows) {
    // A plug-in whose program is absent keeps its stored choice and never runs.
    if (!row.installed) continue;
    SetToINI(row.name, "Default", row.ticked ? "True" : "False");
    if (!row.ticked) continue;
    guard([&] { total += RunExtraPlugin(row.name); });
    window().CountItemDone(CleanSection::Extra);
  }
  if (!cycle->Commit() && !StoreProblem(*cycle).empty()) {
    window().NoteRunFault();
    window().engine().AddItem("\tThe ticks of the extra plug-ins were not saved: " + StoreProblem(*cycle));
    TellStoreProblem(*cycle, "The ticks of the extra plug-ins were not saved; the stored plug-ins are unchanged");
  }
  return total;
}

// The section is not carried out: said in the log and in a box, and the
// run ends as one that skipped work.
std::int64_t ExtraPluginsPage::SkipExtraPlugins(const std::string& why) {
  window().NoteRunFault();
  window().engine().AddItem("\tThe extra plug-ins were not run: " + why);
  MsgBox("The extra plug-ins were not run: " + why + ".", vbOKOnly | vbExclamation);
  return 0;
}

std::int64_t ExtraPluginsPage::RunExtraPlugin(const std::string& name) {
  const std::string& copy = extraPlugins_->clearCopyPath();
  int keys = static_cast<int>(ReadProfileKeyNames(name, copy).size());
  int registryRows = StoredRowCount(GetFromINI(name, "RC"), keys);
  for (int n = 1; n <= registryRows; ++n) {
    std::string entry = GetFromINI(name, "RK" + std::to_string(n));
    if (!IsMissingRow(entry)) window().engine().RunTraceEntry(entry);
  }
  std::int64_t total = 0;
  int folderRows = StoredRowCount(GetFromINI(name, "FC"), keys);
  for (int n = 1; n <= folderRows; ++n) {
    std::string row = GetFromINI(name, "FK" + std::to_string(n));
    if (!IsMissingRow(row)) total += RunFolderRow(name, row);
  }
  return total;
}

// A row whose text cannot be walked as it stands (a macro left, a relative
// path, no pattern) is skipped with its reason; any other reaches the
// engine's folder guard, which judges the folder or file it resolves to.
std::int64_t ExtraPluginsPage::RunFolderRow(const std::string& name, const std::string& row) {
  StoredFolderRow split = SplitStoredFolderRow(row);
  std::string folder = GetUnkown(split.folder);
  if (folder.find("%APP%") != std::string::npos) {
    std::string data = window().engine().ReadTraceValue(GetFromINI(name, "APP"));
    if (auto appFolder = AppFolderFromData(data, platform::files::IsExistingFolder))
      folder = Replace(folder, "%APP%", *appFolder);
  }
  std::string problem = RowProblem(split, folder);
  if (!problem.empty()) {
    window().engine().AddItem("Skipped: " + row + ": " + problem);
    return 0;
  }
  return split.singleFile ? window().engine().DeleteOneFile(folder)
                          : window().engine().DeleteTreeFiles(folder, split.pattern);
}
