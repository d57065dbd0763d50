// The extra plug-in page: the list LSTEPI filled from the enciphered store,
// the installed marks and ticks, deleting a plug-in, and the buttons that
// open the plug-in editor.
#include "mainwindow/pages/extra_plugins_page.h"

#include "mainwindow/Form1.h"
#include "mainwindow/pages/page_grid.h"
#include "mainwindow/plugins/frmPluginEditor.h"
#include "mainwindow/plugins/plugin_store.h"
#include "mainwindow/plugins/store_problems.h"
#include "mainwindow/plugins/whole_profile_reads.h"
#include "platform/profile/profile.h"
#include "support/folder_browse.h"
#include "support/skins.h"
#include "support/system_folders.h"

using namespace platform::forms;

namespace {

constexpr const char* kInstalled = "Installed";
constexpr const char* kNotInstalled = "Not Installed";
constexpr long kInstalledColour = 50;                                 // RGB(50, 0, 0)
constexpr long kNotInstalledColour = 100 | (100 << 8) | (100 << 16);  // RGB(100, 100, 100)
constexpr const char* kPluginsSite = "http://www.tessaly.com/plugins/";
constexpr const char* kStoreUnreadable =
    "The extra plug-in store cannot be read. It is left as it is, and no extra plug-in is listed or run.";

// A registry key test refuses an entry without a root and a path.
bool HasKeyPath(const std::string& detect) { return detect.find('\\') != std::string::npos; }

void MarkRow(ListItem& row, bool installed, bool ticked) {
  long colour = installed ? kInstalledColour : kNotInstalledColour;
  row.SubItems(2, installed ? kInstalled : kNotInstalled);
  row.Checked = installed && ticked;
  row.Bold = installed;
  row.ForeColor = colour;
  for (int i : {1, 2}) {
    row.ListSubItems(i).Bold = installed;
    row.ListSubItems(i).ForeColor = colour;
  }
}

bool IsInstalledRow(const ListItem& row) { return row.SubItems(2) == kInstalled; }

// The page is wider than the others: wide enough for a plug-in's name, its
// category and its status side by side.
constexpr float kPluginsPage = 6900;
constexpr float kPluginsInner = kPluginsPage - 2 * page_grid::kInset;
constexpr float kPluginButton = (kPluginsInner - 3 * page_grid::kInset) / 4;

}  // namespace

void ExtraPluginsPage::Design() {
  using namespace page_grid;
  Frame_EPI.Width(kPluginsPage);
  Place({
      // The list across the page, its buttons in a row under it.
      {&LSTEPI, 0, kInset, kPluginsInner, 11},
      {&chkEPISelectAll, 11, kInset, kPluginButton},
      {&cmdNewPlugin, 12, kInset, kPluginButton},
      {&cmdEditPlugin, 12, kInset + (kPluginButton + kInset), kPluginButton},
      {&cmdDeletPlugin, 12, kInset + 2 * (kPluginButton + kInset), kPluginButton},
      {&cmdGetPlugins, 12, kInset + 3 * (kPluginButton + kInset), kPluginButton},
  });
  LSTEPI.Checkboxes(true);

  extraPlugins_ = std::make_shared<PluginStore>();
  extraPlugins_->SetShredder([this](const std::string& path) { window().engine().ShredFile(path); });
  extraPlugins_->SetUnreadableNotice([] { MsgBox(kStoreUnreadable, vbOKOnly | vbExclamation); });
  extraPlugins_->SetBusyListener([this](bool) { RefreshPluginButtons(); });

  LSTEPI.View(3);
  LSTEPI.AddColumn({}, "", "Plug-in Application", 1700);
  LSTEPI.AddColumn({}, "", "Category", 1000);
  LSTEPI.AddColumn({}, "", "Status", 1100);
  Frame_EPI.Caption("Extra plug-ins");
  cmdNewPlugin.Caption("New Plugin");
  cmdEditPlugin.Caption("Edit Plugin");
  cmdDeletPlugin.Caption("Delete Plugin");
  cmdGetPlugins.Caption("Get Plugins");
  chkEPISelectAll.Caption("Select All");
  chkEPISelectAll.ToolTipText("Select / De-select all plugins");

  TSY_ON(cmdNewPlugin, Click, cmdNewPlugin_Click);
  TSY_ON(cmdEditPlugin, Click, cmdEditPlugin_Click);
  TSY_ON(cmdDeletPlugin, Click, cmdDeletPlugin_Click);
  TSY_ON(cmdGetPlugins, Click, cmdGetPlugins_Click);
  TSY_ON(chkEPISelectAll, Click, chkEPISelectAll_Click);
  LSTEPI.ColumnClick.Handle([this](ColumnHeader& column) { LSTEPI_ColumnClick(column); });
  LSTEPI.ItemCheck.Handle([this](ListItem& row) { LSTEPI_ItemCheck(row); });
  LSTEPI.MouseDown.Handle([this](int, int, float, float) { UntickNotInstalledRows(); });
  LSTEPI.MouseUp.Handle([this](int button, int shift, float x, float y) { LSTEPI_MouseUp(button, shift, x, y); });
}

// Within a store operation, values set are held with the operation and
// written with the store once at its end; reads see them.
std::string ExtraPluginsPage::GetFromINI(const std::string& section, const std::string& key) {
  if (auto held = extraPlugins_->HeldValue(section, key)) return *held;
  return ReadWholeProfileString(section, key, "0", extraPlugins_->clearCopyPath());
}

// Only within a writing store operation: the clear copy is never written
// outside one, where nothing would remove it.
bool ExtraPluginsPage::SetToINI(const std::string& section, const std::string& key, const std::string& value) {
  return extraPlugins_->SetValue(section, key, value);
}

void ExtraPluginsPage::LoadExtraPlugins(const std::string& storePath) {
  bool firstLoad = extraPlugins_->storePath().empty();
  extraPlugins_->SetPaths(storePath, g_WindowsDir + "\\inf\\xyzx.inf");
  // Only the one running instance gets here: what an interrupted cycle
  // left is cleared before the store is first read.
  if (firstLoad) extraPlugins_->RecoverAtStartUp();
  auto cycle = extraPlugins_->Open(false);
  if (cycle->state() == PluginStore::State::Refused) return;  // the list stays as it is
  extraTicksKnown_ = false;
  extraListProblem_.clear();
  LSTEPI.Clear();
  if (cycle->state() == PluginStore::State::Failed) NoteListProblem(StoreProblem(*cycle));
  if (!cycle->readable()) return;
  for (const std::string& name : ReadProfileSectionNames(extraPlugins_->clearCopyPath())) {
    ListItem* row = nullptr;
    // The key is the name where the list accepts it; nothing depends on it.
    try {
      row = &LSTEPI.Add({}, name, name);
    } catch (const platform::RuntimeError&) {
      row = &LSTEPI.Add({}, "", name);
    }
    row->SubItems(1, GetFromINI(name, "CAT"));
    row->SubItems(2, kInstalled);
  }
}

void ExtraPluginsPage::CheckExtraPlugins() {
  if (!extraListProblem_.empty()) return;  // told once: the list was not read
  auto cycle = extraPlugins_->Open(false);
  if (cycle->state() == PluginStore::State::Failed) NoteListProblem(StoreProblem(*cycle));
  if (!cycle->readable()) return;
  for (int i = 1; i <= LSTEPI.Count(); ++i) {
    ListItem& row = LSTEPI.Item(i);
    std::string detect = GetFromINI(row.Text, "Detect");
    bool installed = HasKeyPath(detect) && window().engine().TraceKeyExists(detect);
    MarkRow(row, installed, GetFromINI(row.Text, "Default") == "True");
  }
  extraTicksKnown_ = true;
}

// Kept for the run, which says it in its section; told at once outside one.
void ExtraPluginsPage::NoteListProblem(const std::string& problem) {
  extraListProblem_ = problem;
  if (!window().runActive())
    MsgBox("The extra plug-ins cannot be listed now; the stored plug-ins are unchanged: " + problem + ".",
           vbOKOnly | vbExclamation);
}

void ExtraPluginsPage::RebuildExtraPluginList() {
  LoadExtraPlugins(App.Path() + "\\Plugins\\PLUGINS.dbs");
  CheckExtraPlugins();
}

// The ticks of installed rows; a not-installed plug-in keeps its stored
// choice for when its program is back.
void ExtraPluginsPage::EPI_Save_Settings() {
  // No rows, nothing to store: the store and its folder are left as they
  // are. Ticks the store never gave the list are not the user's to store.
  if (extraPlugins_->storePath().empty() || LSTEPI.Count() == 0 || !extraTicksKnown_) return;
  auto cycle = extraPlugins_->Open(true);
  if (cycle->readable()) {
    for (int i = 1; i <= LSTEPI.Count(); ++i) {
      ListItem& row = LSTEPI.Item(i);
      if (IsInstalledRow(row)) SetToINI(row.Text, "Default", row.Checked ? "True" : "False");
    }
    cycle->Commit();
  }
  TellStoreProblem(*cycle, "The ticks of the extra plug-ins were not saved; the stored plug-ins are unchanged");
}

// Removes exactly the selected plug-in: its section from the store, then
// its row, once the store without it stands.
void ExtraPluginsPage::cmdDeletPlugin_Click() {
  ListItem* selected = LSTEPI.SelectedItemOrNull();
  if (!selected || extraPlugins_->storePath().empty()) return;
  std::string name = selected->Text;
  {
    auto cycle = extraPlugins_->Open(true);
    bool deleted = cycle->readable() && cycle->RemoveSection(name) && cycle->Commit();
    if (!deleted) {
      TellStoreProblem(*cycle, "The plug-in \"" + name + "\" was not deleted; the stored plug-ins are unchanged");
      return;
    }
  }
  for (int i = 1; i <= LSTEPI.Count(); ++i) {
    if (&LSTEPI.Item(i) == selected) {
      LSTEPI.Remove(i);
      break;
    }
  }
}

void ExtraPluginsPage::cmdNewPlugin_Click() {
  window().ShowThatFrame(Frame_EPI);
  auto& editor = frmPluginEditor();
  ApplySkinToControls(editor);
  editor.NewPlugin();
  editor.Show();
}

void ExtraPluginsPage::cmdEditPlugin_Click() {
  ListItem* selected = LSTEPI.SelectedItemOrNull();
  if (!selected) return;
  window().ShowThatFrame(Frame_EPI);
  auto& editor = frmPluginEditor();
  ApplySkinToControls(editor);
  if (editor.ShowPlugin(selected->Text)) editor.Show();
}

void ExtraPluginsPage::cmdGetPlugins_Click() { ShellOpen(kPluginsSite); }

void ExtraPluginsPage::chkEPISelectAll_Click() {
  bool tick = chkEPISelectAll.Value() != vbUnchecked;
  for (int i = 1; i <= LSTEPI.Count(); ++i) {
    ListItem& row = LSTEPI.Item(i);
    if (IsInstalledRow(row)) row.Checked = tick;
  }
}

void ExtraPluginsPage::LSTEPI_ColumnClick(ColumnHeader& column) {
  LSTEPI.SortKey(column.Index - 1);
  LSTEPI.Sorted(true);
}

void ExtraPluginsPage::LSTEPI_ItemCheck(ListItem& row) {
  if (row.Checked && !IsInstalledRow(row)) row.Checked = false;
}

void ExtraPluginsPage::LSTEPI_MouseUp(int, int, float, float) { UntickNotInstalledRows(); }

void ExtraPluginsPage::UntickNotInstalledRows() {
  for (int i = 1; i <= LSTEPI.Count(); ++i)
    if (!IsInstalledRow(LSTEPI.Item(i))) LSTEPI.Item(i).Checked = false;
}

void ExtraPluginsPage::RefreshPluginButtons() {
  bool allowed = !window().runActive() && !extraPlugins_->busy();
  for (Control* control : std::initializer_list<Control*>{&cmdNewPlugin, &cmdEditPlugin, &cmdDeletPlugin})
    control->Enabled(allowed);
  if (IsLoaded<FrmPluginEditorForm>()) frmPluginEditor().AllowStoreWork(allowed);
}
