// The plug-in editor and the store: starting a new plug-in, loading a
// stored one, and writing the edited one as its section, whole.
#include <vector>

#include "mainwindow/Form1.h"
#include "mainwindow/plugins/frmPluginEditor.h"
#include "mainwindow/plugins/plugin_rows.h"
#include "mainwindow/plugins/plugin_store.h"
#include "mainwindow/plugins/store_problems.h"
#include "mainwindow/plugins/whole_profile_reads.h"
#include "platform/base/cp1252.h"
#include "platform/base/save_and_restore.h"
#include "support/skins.h"

using namespace platform::forms;

namespace {

// Every message from this file is shown under this title.
constexpr const char* kSaveTitle = "TSY Plugin Editor";
constexpr const char* kNoName = "Please specify a name for the plugin";
constexpr const char* kNameTaken = "A plugin with this name already exists. Please choose another name.";
constexpr const char* kNameNotStorable = "A plugin name cannot contain \"]\" nor begin with \";\" or \"[\".";
constexpr const char* kStoreInUse = "The plugin store is in use. Please try again when the current work has finished.";
constexpr const char* kNotSaved = "The plugin could not be saved; the stored plugins are unchanged.";

// A section name the INI layout gives back as written.
bool IsStorableName(const std::string& name) {
  // Save rejects an empty name before calling this, so front() always has a character to read.
  return name.find_first_of("]\r\n") == std::string::npos && name.front() != ';' && name.front() != '[';
}

// Keys are compared without regard to case.
bool HasKey(const std::vector<std::string>& keys, const std::string& key) {
  for (const auto& each : keys)
    if (platform::EqualsNoCase(each, key)) return true;
  return false;
}

// "name=value" lines for the list's stored rows, numbered without gaps, and
// the count line.
void AddNumberedRows(std::vector<std::string>& lines, const ListBox& list, const char* rowKey, const char* countKey) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.ListCount(); ++i)
    if (!IsEmptyRow(list.List(i))) rows.push_back(Trim(list.List(i)));
  lines.push_back(std::string(countKey) + "=" + std::to_string(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) lines.push_back(rowKey + std::to_string(i + 1) + "=" + rows[i]);
}

// The first row of a one-row list, when it holds something.
void AddSingleRow(std::vector<std::string>& lines, const ListBox& list, const char* key) {
  if (list.ListCount() == 0) return;
  std::string row = Trim(list.List(0));
  // A row that is empty or exactly "0" leaves the key out of the section.
  if (!IsEmptyRow(row) && row != "0") lines.push_back(std::string(key) + "=" + row);
}

void Tell(const std::string& text) { ShowMessage(text, vbOKOnly, kSaveTitle, false); }

// The plug-in did not reach the store, and why when the store says.
void NotSaved(const PluginStore::Cycle& cycle) {
  std::string problem = StoreProblem(cycle);
  // An empty problem string falls back to the generic message.
  Tell(problem.empty() ? kNotSaved
                       : "The plugin could not be saved: " + problem + "; the stored plugins are unchanged.");
}

}  // namespace

void FrmPluginEditorForm::ResetAll() {
  {
    // While this block runs filling_ is true, so the Change handlers do not count the reset as an
    // edit; edited_ is cleared after the block ends.
    platform::SaveAndRestore filling(filling_, true);
    if (FrameFilesFolders.Visible()) cmdRegistry_Click();  // each plug-in starts on the registry rows
    txtName.Text("");
    txtCat.Text("");
    for (ListBox* list : {&lstRegistryDetect, &lstRegistryApp, &lstRegistry, &lstFileFolder}) list->Clear();
    txtPath.Text("");
    txtKeyValue.Text("");
    cmbPathRegistry.ListIndex(kDefaultRoot);
    cmbRegistry.ListIndex(0);
    txtPathFF.Text("");
    txtFileName.Text("");
    txtFilePattern.Text("");
    chkSubfolders.Value(vbUnchecked);
    optFilePattern.Value(true);
    optFilePattern_Click();
  }
  edited_ = false;
  RefreshApply();
}

void FrmPluginEditorForm::NewPlugin() {
  ResetAll();
  // Each list gets one empty row, so the single-row lists have a row for Add to replace and
  // PlaceRow treats the others as empty.
  for (ListBox* list : {&lstRegistryDetect, &lstRegistryApp, &lstRegistry, &lstFileFolder}) list->AddItem("");
  editingStored_ = false;
  txtName.Locked(false);
  txtName.SetFocus();
  cmbRegisterySel.ListIndex(0);
}

// Returns false, after saying why if the store refused or failed, when the store cannot be read;
// by then the form has already been reset.
bool FrmPluginEditorForm::ShowPlugin(const std::string& name) {
  ResetAll();
  PluginStore& store = Form1().extraPluginsPage.ExtraPluginStore();
  auto cycle = store.Open(false);
  if (cycle->state() == PluginStore::State::Refused) Tell(kStoreInUse);
  if (cycle->state() == PluginStore::State::Failed)
    Tell("The plugin cannot be shown now: " + StoreProblem(*cycle) + ".");
  if (!cycle->readable()) return false;
  const std::string& copy = store.clearCopyPath();
  // Every read comes from the store's clear copy, under the plug-in's own section.
  auto read = [&](const std::string& key) { return ReadWholeProfileString(name, key, "", copy); };
  // The section's key count goes to StoredRowCount together with each stored count line.
  int keys = static_cast<int>(ReadProfileKeyNames(name, copy).size());
  {
    platform::SaveAndRestore filling(filling_, true);
    txtName.Text(name);
    txtCat.Text(read("CAT"));
    lstRegistryDetect.AddItem(read("Detect"));
    lstRegistryApp.AddItem(read("APP"));
    for (auto [list, rowKey, countKey] :
         {std::tuple{&lstRegistry, "RK", "RC"}, std::tuple{&lstFileFolder, "FK", "FC"}}) {
      int count = StoredRowCount(read(countKey), keys);
      for (int n = 1; n <= count; ++n) {
        std::string row = read(rowKey + std::to_string(n));
        // Empty stored rows are dropped, so gaps in the numbering do not show as blank rows.
        if (!IsEmptyRow(row)) list->AddItem(row);
      }
    }
  }
  editingStored_ = true;
  // A stored plug-in keeps its name, so Save writes back over the section it came from.
  txtName.Locked(true);
  cmbRegisterySel.ListIndex(0);
  return true;
}

// Returns true when nothing was written, with a message already shown, and false on success;
// cmdOk_Click hides the window only on false.
bool FrmPluginEditorForm::Save() {
  std::string name = Trim(txtName.Text());
  if (name.empty()) {
    ShowMessage(kNoName, vbOKOnly, kSaveTitle, false);
    txtName.SetFocus();
    return true;
  }
  if (!IsStorableName(name)) {
    Tell(kNameNotStorable);
    return true;
  }
  PluginStore& store = Form1().extraPluginsPage.ExtraPluginStore();
  {
    // The cycle lives only inside this block, so it has been released before the plug-ins list is
    // rebuilt.
    auto cycle = store.Open(true);
    if (cycle->state() == PluginStore::State::Refused) Tell(kStoreInUse);
    if (cycle->state() == PluginStore::State::Failed) NotSaved(*cycle);
    if (!cycle->readable()) return true;
    const std::string& copy = store.clearCopyPath();
    bool stored = false;
    // Section names match without regard to case, so "Foo" clashes with "foo".
    for (const auto& section : ReadProfileSectionNames(copy)) stored = stored || platform::EqualsNoCase(section, name);
    // A new plug-in may not take an existing name, while a stored one being edited replaces its
    // own section.
    if (stored && !editingStored_) {
      Tell(kNameTaken);
      return true;
    }
    std::vector<std::string> lines{"CAT=" + Trim(txtCat.Text())};
    // The tick stays the user's, as the list last saved it.
    if (stored && HasKey(ReadProfileKeyNames(name, copy), "Default"))
      lines.push_back("Default=" + ReadWholeProfileString(name, "Default", "", copy));
    AddSingleRow(lines, lstRegistryDetect, "Detect");
    AddSingleRow(lines, lstRegistryApp, "APP");
    AddNumberedRows(lines, lstRegistry, "RK", "RC");
    AddNumberedRows(lines, lstFileFolder, "FK", "FC");
    // Both ReplaceSection and Commit must succeed; otherwise the form's state stays as it was and
    // the user is told.
    if (!cycle->ReplaceSection(name, lines) || !cycle->Commit()) {
      NotSaved(*cycle);
      return true;
    }
  }
  // After a save the plug-in counts as stored, so a later Save replaces the same section instead
  // of reporting the name as taken.
  editingStored_ = true;
  txtName.Locked(true);
  edited_ = false;
  RefreshApply();
  Form1().extraPluginsPage.RebuildExtraPluginList();
  return false;
}
