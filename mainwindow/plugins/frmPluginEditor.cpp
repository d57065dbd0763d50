// The plug-in editor's window: its controls and captions, and the handlers
// that build, place and parse the registry and folder rows.
#include "mainwindow/plugins/frmPluginEditor.h"

#include "mainwindow/Form1.h"
#include "mainwindow/plugins/plugin_rows.h"
#include "platform/base/cp1252.h"
#include "platform/base/windows_path.h"
#include "support/folder_browse.h"
#include "support/language_packs.h"
#include "support/skins.h"

using namespace platform::forms;

namespace {

constexpr const char* kEditorTitle = "Plugin Editor";
constexpr long kWindowColour = 0xFFFFFF;
// Colours are packed with red in the low byte, then green, then blue, the Windows COLORREF order.
constexpr long kDisabledBack = 235 | (235 << 8) | (228 << 16);  // RGB(235, 235, 228)
constexpr long kDisabledFore = 161 | (161 << 8) | (146 << 16);  // RGB(161, 161, 146)
// The button of the frame shown stands this much higher than the other.
constexpr float kRaise = 30;
// This is the tab buttons' top; the raised button sits kRaise above it, so Registry starts at 870
// and Files/Folders at 900.
constexpr float kTabTop = 900;

// These are the key-type entries in the order RegistryList numbers them: index 0 shows
// lstRegistryDetect, 1 shows lstRegistryApp, and any other index shows lstRegistry.
const char* const kListKinds[] = {
    "Program Installation Detection Registery Key [Must Be Set]",
    "Program Installation Path Registery Key [Need Only With %APP% Files Flage]",
    "Program Registery Keys To Be Removed",
};
enum RegistryList { kDetectList = 0, kAppList = 1, kRemoveList = 2 };

// Shows the warning under the editor's title, then puts the caret back in the box that needs
// fixing.
void Message(const std::string& prompt, TextBox& focus) {
  ShowMessage(prompt, vbOKOnly, kEditorTitle, false);
  focus.SetFocus();
}

// Colours are set by hand as well as the enabled flag, so an enabled box is black on white and a
// disabled one takes the fixed grey pair.
void EnableTextBox(TextBox& box, bool enabled) {
  box.Enabled(enabled);
  box.BackColor(enabled ? kWindowColour : kDisabledBack);
  box.ForeColor(enabled ? 0 : kDisabledFore);
}

// Puts `row` in the list: over the selected row, else over a lone empty
// row, else at the end; the row is selected.
void PlaceRow(ListBox& list, const std::string& row) {
  int at = list.ListIndex();
  // A list whose only row is empty, as NewPlugin leaves it, counts as empty: with no selection,
  // ListCount 1 and an empty row 0, at becomes 0 and the new row replaces the blank instead of
  // following it.
  if (at < 0 && list.ListCount() == 1 && IsEmptyRow(list.List(0))) at = 0;
  if (at >= 0) {
    list.List(at, row);
  } else {
    list.AddItem(row);
    // NewIndex gives the index AddItem used, so the new row is the one selected.
    at = list.NewIndex();
  }
  list.ListIndex(at);
}

// Removes the selected row and selects the one above it.
void RemoveSelectedRow(ListBox& list) {
  int at = list.ListIndex();
  if (at < 0) return;
  list.RemoveItem(at);
  // When row 0 is removed, no row is selected afterwards.
  if (at > 0) list.ListIndex(at - 1);
}

}  // namespace

// Every caller gets the one form that DefaultInstance keeps for this type.
FrmPluginEditorForm& frmPluginEditor() { return DefaultInstance<FrmPluginEditorForm>(); }

FrmPluginEditorForm::FrmPluginEditorForm() : Form("frmPluginEditor") {
  // Design runs before Wire, so the values Design sets are in place before any handler is
  // attached.
  Design();
  Wire();
}

void FrmPluginEditorForm::Design() {
  Caption(kEditorTitle);
  // Wide enough for the longest key type, "Program Installation Path
  // Registery Key [Need Only With %APP% Files Flage]", whole.
  constexpr float kWide = 1800;
  // The window is 7260 + 1800 = 9060 wide; every control on the right edge adds kWide to its left
  // or its width in the same way.
  Move(0, 0, 7260 + kWide, 6600);
  struct Placed {
    Control* control;
    float left, top, width, height;
    const char* caption;
  };
  // Each entry gives left, top, width, height and caption. A null caption leaves the control's
  // caption alone, while an empty one, as on FrameRegistry, clears it. The three registry lists
  // share one rectangle because only one of them is visible at a time. Registry starts raised by
  // kRaise because its frame is shown first.
  const Placed controls[] = {
      {&lblNamePlugin, 120, 120, 1500, 285, "Plugin Name"},
      {&txtName, 1680, 120, 3000, 285, nullptr},
      {&Label1, 120, 480, 1500, 285, "Plugin category"},
      {&txtCat, 1680, 480, 3000, 285, nullptr},
      {&cmdRegistry, 120, kTabTop - kRaise, 1500, 375, "Registry"},
      {&cmdFilesFolders, 1680, kTabTop, 1500, 375, "Files/Folders"},
      {&FrameRegistry, 120, 1320, 6900 + kWide, 4200, ""},
      // The key type's names are long: its box takes the frame's width,
      // under its label.
      {&SkinLabel1, 120, 300, 6660 + kWide, 285, "Key Type"},
      {&cmbRegisterySel, 120, 600, 6660 + kWide, 315, nullptr},
      {&lstRegistryDetect, 120, 1020, 6660 + kWide, 1080, nullptr},
      {&lstRegistryApp, 120, 1020, 6660 + kWide, 1080, nullptr},
      {&lstRegistry, 120, 1020, 6660 + kWide, 1080, nullptr},
      {&SkinLabel2, 120, 2220, 2160, 285, "Registry Header"},
      {&cmbPathRegistry, 2340, 2220, 2800, 285, nullptr},
      {&lblPath, 120, 2580, 2160, 285, "Path of registry entry:"},
      {&txtPath, 2340, 2580, 4440 + kWide, 285, nullptr},
      {&SkinLabel3, 120, 2940, 2160, 285, "Key\\Value"},
      {&cmbRegistry, 2340, 2940, 1200, 285, nullptr},
      {&txtKeyValue, 3660, 2940, 3120 + kWide, 285, nullptr},
      {&cmdRegistryAdd, 120, 3480, 1200, 375, "Add"},
      {&cmdRegNew, 1440, 3480, 1200, 375, "New"},
      {&cmdRegRemove, 2760, 3480, 1200, 375, "Remove"},
      {&FrameFilesFolders, 120, 1320, 6900 + kWide, 4200, "Files / Folders"},
      {&lblPathFF, 120, 300, 900, 285, "Path"},
      {&txtPathFF, 1080, 300, 4500 + kWide, 285, nullptr},
      {&cmdPathBrowse, 5700 + kWide, 300, 1080, 285, "Browse"},
      {&optFileName, 120, 660, 1500, 285, "File Name"},
      {&txtFileName, 1680, 660, 3900 + kWide, 285, nullptr},
      {&cmdBrowseFile, 5700 + kWide, 660, 1080, 285, "Browse"},
      {&optFilePattern, 120, 1020, 1500, 285, "File pattern"},
      {&txtFilePattern, 1680, 1020, 1800, 285, nullptr},
      {&lblExample, 3600, 1020, 1560, 285, "Example: *.tmp"},
      {&chkSubfolders, 5280 + kWide, 1020, 1500, 285, "Subfolders"},
      {&Label2, 120, 1380, 6660 + kWide, 480,
       "Use the following reserved tags:  %APP% for Application path, %CUP% for current user directory, %AUP% for "
       "all user directoy."},
      {&lstFileFolder, 120, 1920, 6660 + kWide, 1500, nullptr},
      {&cmdAddFF, 120, 3600, 1200, 375, "Add"},
      {&cmdFFNew, 1440, 3600, 1200, 375, "New"},
      {&cmdFFRemove, 2760, 3600, 1200, 375, "Remove"},
      {&cmdOk, 3360 + kWide, 5700, 1140, 375, "&OK"},
      {&cmdApply, 4560 + kWide, 5700, 1140, 375, "&Apply"},
      {&cmdCancel, 5760 + kWide, 5700, 1140, 375, "&Cancel"},
  };
  for (const Placed& placed : controls) {
    placed.control->Move(placed.left, placed.top, placed.width, placed.height);
    // Only controls that carry a caption get one; text boxes and lists have null captions and skip
    // this.
    if (auto* captioned = dynamic_cast<CaptionedControl*>(placed.control); captioned && placed.caption)
      captioned->Caption(placed.caption);
  }
  // Drop-down-list style allows picking only, so cmbPathRegistry.Text(), which
  // cmdRegistryAdd_Click uses as the row's root, is always one of the roots added below.
  for (ComboBox* combo : {&cmbRegisterySel, &cmbPathRegistry, &cmbRegistry}) combo->Style(vbComboDropdownList);
  // The rows keep the store's syntax; the user sees the folder and the
  // pattern written.
  lstFileFolder.ShowItemsAs(ShownFolderRow);
  // Fields no label stands before are named by their tips.
  for (ListBox* list : {&lstRegistryDetect, &lstRegistryApp, &lstRegistry}) list->ToolTipText("Registry entries");
  txtKeyValue.ToolTipText("Key or value name");
  lstFileFolder.ToolTipText("Files and folders");
  // The entries are added in kListKinds order, which keeps each index matched to its RegistryList
  // value.
  for (const char* kind : kListKinds) cmbRegisterySel.AddItem(kind);
  for (const char* root : kRegistryRoots) cmbPathRegistry.AddItem(root);
  cmbRegistry.AddItem("Key");
  cmbRegistry.AddItem("Value");
  // The registry frame is shown first, its button raised and disabled.
  cmdRegistry.Enabled(false);
  FrameFilesFolders.Visible(false);
  lstRegistryApp.Visible(false);
  lstRegistry.Visible(false);
  // Pattern mode is the default; Form_Load calls optFilePattern_Click so the boxes are enabled or
  // greyed to match.
  optFilePattern.Value(true);
  // Apply stays off until RefreshApply finds both an unsaved edit and permission for store work.
  cmdApply.Enabled(false);
}

void FrmPluginEditorForm::Wire() {
  TSY_ON(cmbRegisterySel, Click, cmbRegisterySel_Click);
  // Change goes to the same handler, so the shown list follows the box however its selection
  // moves.
  TSY_ON(cmbRegisterySel, Change, cmbRegisterySel_Click);
  TSY_ON(cmdRegistry, Click, cmdRegistry_Click);
  TSY_ON(cmdFilesFolders, Click, cmdFilesFolders_Click);
  TSY_ON(cmdRegistryAdd, Click, cmdRegistryAdd_Click);
  TSY_ON(cmdRegNew, Click, cmdRegNew_Click);
  TSY_ON(cmdRegRemove, Click, cmdRegRemove_Click);
  // One handler serves all three lists; the lambda passes in the list that was clicked.
  for (ListBox* list : {&lstRegistryDetect, &lstRegistryApp, &lstRegistry})
    list->Click.Handle([this, list] { lstRegistry_Click(*list); });
  TSY_ON(cmdAddFF, Click, cmdAddFF_Click);
  TSY_ON(cmdFFNew, Click, cmdFFNew_Click);
  TSY_ON(cmdFFRemove, Click, cmdFFRemove_Click);
  TSY_ON(lstFileFolder, Click, lstFileFolder_Click);
  TSY_ON(optFileName, Click, optFileName_Click);
  TSY_ON(optFilePattern, Click, optFilePattern_Click);
  TSY_ON(txtFileName, Click, txtFileName_Click);
  TSY_ON(cmdPathBrowse, Click, cmdPathBrowse_Click);
  TSY_ON(cmdBrowseFile, Click, cmdBrowseFile_Click);
  TSY_ON(cmdApply, Click, cmdApply_Click);
  TSY_ON(cmdOk, Click, cmdOk_Click);
  TSY_ON(cmdCancel, Click, cmdCancel_Click);
  // Typing marks an edit only in the name and category boxes; the rows mark one through Add and
  // Remove.
  for (TextBox* box : {&txtName, &txtCat}) box->Change.Handle([this] { MarkEdited(); });
  // A left-button press (button 1) on the form itself hands the window to DragForm.
  MouseDown.Handle([this](int button, int, float, float) {
    if (button == 1) DragForm(hWnd());
  });
}

void FrmPluginEditorForm::Form_Load() {
  ApplyLanguage(*this);
  // The window takes the main window's skin, as its controls do.
  Form1().skn.ApplySkinObject(hWnd(), "Form");
  ApplySkinToControls(*this);
  // Sets the root box and Key/Value to their defaults and greys the file-name fields before the
  // plug-ins page refreshes its buttons.
  cmbPathRegistry.ListIndex(kDefaultRoot);
  cmbRegistry.ListIndex(0);
  optFilePattern_Click();
  Form1().extraPluginsPage.RefreshPluginButtons();
}

void FrmPluginEditorForm::Form_Unload(int& Cancel) {
  // Setting Cancel turns closing into hiding, so the form and its lists survive for the next
  // NewPlugin or ShowPlugin.
  Cancel = 1;
  Hide();
}

void FrmPluginEditorForm::AllowStoreWork(bool allowed) {
  storeWorkAllowed_ = allowed;
  // Turning store work off also disables OK; Apply needs both this permission and an unsaved edit.
  cmdOk.Enabled(allowed);
  RefreshApply();
}

void FrmPluginEditorForm::MarkEdited() {
  // ResetAll and ShowPlugin set filling_ while they fill the boxes, so their text changes are not
  // counted as edits.
  if (filling_) return;
  edited_ = true;
  RefreshApply();
}

void FrmPluginEditorForm::RefreshApply() { cmdApply.Enabled(edited_ && storeWorkAllowed_); }

ListBox& FrmPluginEditorForm::ShownRegistryList() {
  // Any index other than 0 or 1, including -1 when nothing is chosen, maps to the remove list.
  switch (cmbRegisterySel.ListIndex()) {
    case kDetectList: return lstRegistryDetect;
    case kAppList: return lstRegistryApp;
    default: return lstRegistry;
  }
}

void FrmPluginEditorForm::cmbRegisterySel_Click() {
  ListBox& shown = ShownRegistryList();
  // Exactly the list that matches the key type is shown, and the other two are hidden.
  for (ListBox* list : {&lstRegistryDetect, &lstRegistryApp, &lstRegistry}) list->Visible(list == &shown);
}

// Swaps the frames and moves each button by kRaise, so the shown frame's button sits higher and is
// disabled. The handler is reached only while the other frame shows, because the shown frame's
// button is disabled and ResetAll checks before calling it.
void FrmPluginEditorForm::cmdRegistry_Click() {
  FrameRegistry.Visible(true);
  FrameFilesFolders.Visible(false);
  cmdRegistry.Enabled(false);
  cmdFilesFolders.Enabled(true);
  cmdRegistry.Top(cmdRegistry.Top() - kRaise);
  cmdFilesFolders.Top(cmdFilesFolders.Top() + kRaise);
}

void FrmPluginEditorForm::cmdFilesFolders_Click() {
  FrameFilesFolders.Visible(true);
  FrameRegistry.Visible(false);
  cmdFilesFolders.Enabled(false);
  cmdRegistry.Enabled(true);
  cmdFilesFolders.Top(cmdFilesFolders.Top() - kRaise);
  cmdRegistry.Top(cmdRegistry.Top() + kRaise);
}

void FrmPluginEditorForm::cmdRegistryAdd_Click() {
  // MarkEdited comes first, so Apply lights up even when a field check below refuses the row.
  MarkEdited();
  if (Trim(txtPath.Text()).empty()) return Message("Path cannot be empty", txtPath);
  if (Trim(txtKeyValue.Text()).empty()) return Message("Key/Value cannot be empty", txtKeyValue);
  const std::string root = cmbPathRegistry.Text();
  switch (cmbRegisterySel.ListIndex()) {
    case kDetectList:
    case kAppList: {
      // The key test opens the key itself; the path value is always a value.
      ListBox& list = ShownRegistryList();
      bool detect = &list == &lstRegistryDetect;
      // The detect and app lists hold a single row: the list is emptied and the new row becomes
      // its only entry, at index 0.
      list.Clear();
      list.AddItem(detect ? DetectRow(root, txtPath.Text(), txtKeyValue.Text())
                          : ValueRow(root, txtPath.Text(), txtKeyValue.Text()));
      list.ListIndex(0);
      break;
    }
    default:
      // In the remove list, Value (index 1) builds a value row and anything else a key row;
      // PlaceRow then overwrites the selected row or appends it.
      PlaceRow(lstRegistry, cmbRegistry.ListIndex() == 1 ? ValueRow(root, txtPath.Text(), txtKeyValue.Text())
                                                         : KeyRow(root, txtPath.Text(), txtKeyValue.Text()));
  }
}

// New clears the entry boxes and resets root and Key/Value without marking an edit; a blank row
// counts only once Add fills it.
void FrmPluginEditorForm::cmdRegNew_Click() {
  ListBox& list = ShownRegistryList();
  if (&list != &lstRegistry) {
    // The single-row lists go back to one empty row.
    list.Clear();
    list.AddItem("");
  } else {
    if (list.ListIndex() >= 0 && Trim(list.List(list.ListIndex())).empty()) list.Clear();
    list.AddItem("");
    list.ListIndex(list.NewIndex());
  }
  txtPath.Text("");
  txtKeyValue.Text("");
  cmbPathRegistry.ListIndex(kDefaultRoot);
  cmbRegistry.ListIndex(0);
}

void FrmPluginEditorForm::cmdRegRemove_Click() {
  // Acts on lstRegistry whichever list is shown; with no selection, nothing is removed or marked
  // as edited.
  if (lstRegistry.ListIndex() < 0) return;
  RemoveSelectedRow(lstRegistry);
  MarkEdited();
}

void FrmPluginEditorForm::lstRegistry_Click(ListBox& list) {
  if (list.ListIndex() < 0) return;
  // Copies the clicked row back into the boxes so it can be changed and re-added over itself; the
  // value flag picks Value (1) or Key (0).
  RegistryFields fields = ParseRegistryRow(list.List(list.ListIndex()));
  cmbPathRegistry.ListIndex(fields.root);
  txtPath.Text(fields.path);
  txtKeyValue.Text(fields.name);
  cmbRegistry.ListIndex(fields.value ? 1 : 0);
}

void FrmPluginEditorForm::cmdAddFF_Click() {
  // As with the registry rows, Apply lights up before the checks that may refuse the row.
  MarkEdited();
  if (Trim(txtPathFF.Text()).empty()) return Message("Path cannot be empty", txtPathFF);
  // The option that is set decides both which box must be filled and which kind of row is built.
  bool fileRow = optFileName.Value();
  if (fileRow && Trim(txtFileName.Text()).empty()) return Message("Filename cannot be empty", txtFileName);
  if (!fileRow && Trim(txtFilePattern.Text()).empty()) return Message("File pattern cannot be empty", txtFilePattern);
  PlaceRow(lstFileFolder, fileRow ? FileRow(txtPathFF.Text(), txtFileName.Text())
                                  : PatternRow(txtPathFF.Text(), txtFilePattern.Text()));
}

void FrmPluginEditorForm::cmdFFNew_Click() {
  ListBox& list = lstFileFolder;
  // When row 0 holds the placeholder text, in any letter case, it is blanked and selected instead
  // of a new row being added.
  if (list.ListCount() > 0 && platform::ToUpper(Trim(list.List(0))) == kPlaceholderRow) {
    list.List(0, "");
    list.ListIndex(0);
    return;
  }
  if (list.ListIndex() >= 0 && Trim(list.List(list.ListIndex())).empty()) list.Clear();
  list.AddItem("");
  list.ListIndex(list.NewIndex());
}

void FrmPluginEditorForm::cmdFFRemove_Click() {
  if (lstFileFolder.ListIndex() < 0) return;
  RemoveSelectedRow(lstFileFolder);
  MarkEdited();
}

void FrmPluginEditorForm::lstFileFolder_Click() {
  if (lstFileFolder.ListIndex() < 0) return;
  FolderFields fields = ParseFolderRow(lstFileFolder.List(lstFileFolder.ListIndex()));
  // A pattern row switches to pattern mode, and a row with a folder or file name switches to name
  // mode. A row with neither keeps the current mode, but its empty fields still overwrite the
  // boxes.
  if (fields.pattern) {
    optFilePattern.Value(true);
    optFilePattern_Click();
  } else if (!fields.folder.empty() || !fields.fileName.empty()) {
    optFileName.Value(true);
    optFileName_Click();
  }
  txtPathFF.Text(fields.folder);
  txtFileName.Text(fields.fileName);
  txtFilePattern.Text(fields.filePattern);
  chkSubfolders.Value(fields.subfolders ? vbChecked : vbUnchecked);
}

void FrmPluginEditorForm::optFileName_Click() {
  EnableTextBox(txtFileName, true);
  cmdBrowseFile.Enabled(true);
  EnableTextBox(txtFilePattern, false);
  chkSubfolders.Enabled(false);
}

void FrmPluginEditorForm::optFilePattern_Click() {
  EnableTextBox(txtFileName, false);
  cmdBrowseFile.Enabled(false);
  EnableTextBox(txtFilePattern, true);
  chkSubfolders.Enabled(true);
}

// After the first click the name box takes no typing; cmdBrowseFile_Click can still set its text.
void FrmPluginEditorForm::txtFileName_Click() { txtFileName.Locked(true); }

void FrmPluginEditorForm::cmdPathBrowse_Click() {
  CFolderBrowse picker;
  picker.Prompt("Find the Folder");
  picker.Browse();
  // An empty path leaves the box as it was.
  if (!picker.path().empty()) txtPathFF.Text(picker.path());
}

// The chosen file's folder goes into the path box and its name into the
// name box, so the row names the file once.
void FrmPluginEditorForm::cmdBrowseFile_Click() {
  dlgFile.FileName = "";
  dlgFile.ShowOpen();
  const std::string chosen = dlgFile.FileName;
  // A name with no backslash has no folder to split off, and this includes the empty name left
  // when the dialog returns nothing, so the boxes are left unchanged.
  if (chosen.find('\\') == std::string::npos) return;
  txtPathFF.Text(platform::windows_path::Parent(chosen));
  txtFileName.Text(platform::windows_path::FileName(chosen));
}

void FrmPluginEditorForm::cmdApply_Click() {
  // Save shows its own messages; the editor stays open, and the plug-ins frame is brought forward
  // either way.
  Save();
  Form1().ShowThatFrame(Form1().extraPluginsPage.Frame_EPI);
}

void FrmPluginEditorForm::cmdOk_Click() {
  // Save returns false once the section is written, so the window hides only after a save that
  // went through; a refused save leaves the fields as they were.
  if (cmdApply.Enabled() && !Save()) Hide();
  Form1().ShowThatFrame(Form1().extraPluginsPage.Frame_EPI);
}

void FrmPluginEditorForm::cmdCancel_Click() {
  // Edits are not undone here; they stay in the hidden form until ResetAll runs on the next
  // NewPlugin or ShowPlugin.
  Hide();
  Form1().ShowThatFrame(Form1().extraPluginsPage.Frame_EPI);
}
