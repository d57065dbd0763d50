/*
 * Builds the cookie keep-list dialog for the browser profiles under AppData and runs the cleaning
 * steps over them. ScanProfilesNS6 fills two parallel combos: cmbProfile with profile names and
 * the hidden cmbSelect with each ".slt" folder holding a readable Cookies.txt. Choosing an entry
 * loads that folder's cookie lines into lstCookies, with their site fields in lstDelete, and ticks
 * the rows its keep-list names. filling_ marks changes made by code so ItemCheck leaves dirty_
 * alone, and dirty_ decides whether the ticks are saved on a profile switch or before a run.
 * CleanNS6 holds runActive_ while CleanFolder works through every folder, then reloads the profile
 * on display.
 */
#include "cleaning/frmNSCookieKeep.h"

#include "cleaning/Delete.h"
#include "cleaning/cookie_dialog_messages.h"
#include "cleaning/RegistryHelper.h"
#include "cleaning/file_actions.h"
#include "cleaning/frmClean.h"
#include "cleaning/protected_folders.h"
#include "cleaning/run_host.h"
#include "platform/base/save_and_restore.h"
#include "platform/base/windows_path.h"
#include "platform/files/runtime_files.h"
#include "support/language_packs.h"
#include "support/main_window_link.h"
#include "support/skins.h"

#include <optional>
#include <set>

using namespace platform::forms;
namespace vb = platform::vb;

namespace {

constexpr const char* kAppDataEntry =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders+ Value`= AppData";
constexpr const char* kKeepCaption = "Cookies that are selected will not be deleted.";
constexpr const char* kNotFoundCaption = "Cannot find a copy of Netscape";

// Every name of folder\* but "." and "..", folders included, in listing order.
std::vector<std::string> ListWithFolders(const std::string& folder) {
  std::vector<std::string> names;
  try {
    for (std::string name = vb::Dir(folder + "\\*", vb::vbDirectory); !name.empty(); name = vb::Dir())
      if (name != "." && name != "..") names.push_back(name);
  } catch (const platform::RuntimeError&) {
  }
  return names;
}

// Lower-cased last four characters: "x.SLT" gives ".slt"; names of four or fewer come back whole.
std::string LastFour(const std::string& name) { return LCase(name.size() > 4 ? name.substr(name.size() - 4) : name); }

}  // namespace

FrmNSCookieKeepForm& frmNSCookieKeep() { return DefaultInstance<FrmNSCookieKeepForm>(); }

FrmNSCookieKeepForm::FrmNSCookieKeepForm() : Form("frmNSCookieKeep") {
  Caption("Netscape Cookie Manger");
  SkinLabel1.Caption("Select one of your Netscape profiles");
  cmbProfile.Style(vbComboDropdownList);
  cmbSelect.Style(vbComboDropdownList);
  cmbSelect.Visible(false);
  lstDelete.Style(1);
  lstCookies.Visible(false);
  lstChecked.Visible(false);
  txtKeep.MultiLine(true);
  lstDelete.ToolTipText(cleaning::kCookieListTip);
  txtKeep.ToolTipText(cleaning::kCookieTextTip);
  lblKeep.Caption(kKeepCaption);
  chkSelectAll.Caption("Select All");
  cmdOK.Caption("&OK");
  cmdRefresh.Caption("&Refresh");
  TSY_ON(cmbProfile, Click, cmbProfile_Click);
  TSY_ON(lstDelete, Click, lstDelete_Click);
  // Only ticks changed by the user mark changes to save; ShowRows and the restores set filling_
  // around their own ticks.
  lstDelete.ItemCheck.Handle([this](int) {
    if (!filling_) dirty_ = true;
  });
  TSY_ON(chkSelectAll, Click, chkSelectAll_Click);
  TSY_ON(cmdOK, Click, cmdOK_Click);
  TSY_ON(cmdRefresh, Click, cmdRefresh_Click);
  TSY_ON(*this, MouseMove, Form_MouseMove);
}

void FrmNSCookieKeepForm::Form_Load() {
  ApplyLanguage(*this);
  // Kept so ScanProfilesNS6 can restore the translated caption after ShowNotFound replaced it.
  keepCaption_ = lblKeep.Caption();
  MainWindow().SkinControl().ApplySkin(hWnd());
  ApplySkinToControls(*this);
  ScanProfilesNS6();
}

void FrmNSCookieKeepForm::Form_Unload(int& Cancel) {
  // Only hidden, so the rows and displayedFolder_ stay for CleanNS6.
  Cancel = 1;
  Hide();
}

void FrmNSCookieKeepForm::Form_MouseMove(int button, int, float, float) {
  if (button == 1) DragForm(hWnd());
}

void FrmNSCookieKeepForm::ShowNotFound() {
  NS6Exists = false;
  lblKeep.Caption(kNotFoundCaption);
  cmbProfile.Visible(false);
  // Empty rows clear both lists and reset the loaded flags and dirty_.
  ShowRows(cleaning::CookieRows{});
  displayedFolder_.clear();
}

void FrmNSCookieKeepForm::ScanProfilesNS6() {
  {
    // Clicks raised by clearing the combos return at once; the scope restores filling_ before the
    // scan.
    platform::SaveAndRestore filling(filling_, true);
    cmbSelect.Clear();
    cmbProfile.Clear();
  }
  const std::string appData = ReadTraceValue(kAppDataEntry);
  // Never the root of the current drive.
  if (Trim(appData).empty()) return ShowNotFound();
  const std::string base = appData + "\\Mozilla\\Profiles";
  for (const auto& name : ListWithFolders(base)) AddProfileNS6(name, base);
  // Profiles exist but none has a readable cookie file.
  if (cmbSelect.ListCount() == 0) return ShowNotFound();
  NS6Exists = true;
  // Falls back to the constant when Form_Load has not captured a caption.
  lblKeep.Caption(keepCaption_.empty() ? kKeepCaption : keepCaption_);
  cmbProfile.Visible(true);
  // filling_ is false again here, so a Click this raises loads the first folder.
  cmbProfile.ListIndex(0);
}

void FrmNSCookieKeepForm::AddProfileNS6(const std::string& name, const std::string& base) {
  const std::string profile = base + "\\" + name;
  for (const auto& entry : ListWithFolders(profile)) {
    if (LastFour(entry) != ".slt") continue;
    const std::string folder = profile + "\\" + entry;
    if (!CookiesExistNS6(folder)) continue;
    // Both combos grow together, so cmbSelect entry i is the folder of cmbProfile entry i; a
    // profile with several ".slt" folders appears once for each.
    cmbSelect.AddItem(folder);
    cmbProfile.AddItem(name);
  }
}

bool FrmNSCookieKeepForm::CookiesExistNS6(const std::string& folder) {
  try {
    // Opening for input proves the file exists and can be read; it is closed at once.
    int file = vb::Open(folder + "\\Cookies.txt", vb::OpenMode::Input);
    vb::Close(file);
    return true;
  } catch (const platform::RuntimeError&) {
    return false;
  }
}

cleaning::CookieRows FrmNSCookieKeepForm::DisplayedRows() const {
  cleaning::CookieRows rows;
  // Bounded by both lists, so a shorter list limits the rows.
  for (int i = 0; i < lstCookies.ListCount() && i < lstDelete.ListCount(); ++i) {
    rows.lines.push_back(lstCookies.List(i));
    rows.kept.push_back(lstDelete.Selected(i));
  }
  rows.loaded = displayedLoaded_;
  rows.keepListRead = displayedKeepListRead_;
  return rows;
}

void FrmNSCookieKeepForm::ShowRows(const cleaning::CookieRows& rows) {
  {
    platform::SaveAndRestore filling(filling_, true);
    lstDelete.Clear();
    lstCookies.Clear();
    for (std::size_t i = 0; i < rows.lines.size(); ++i) {
      lstDelete.AddItem(cleaning::DeriveCookieFields(rows.lines[i]).site);
      lstCookies.AddItem(rows.lines[i]);
      // The row index matches the line index, so tick i belongs to line i.
      if (rows.kept[i]) lstDelete.Selected(static_cast<int>(i), true);
    }
  }
  displayedLoaded_ = rows.loaded;
  displayedKeepListRead_ = rows.keepListRead;
  // A fresh fill has no unsaved changes.
  dirty_ = false;
}

void FrmNSCookieKeepForm::LoadCookiesNS6(const std::string& folder) {
  cleaning::CookieRows rows;
  cleaning::ReadCookieRows(folder, rows);
  ShowRows(rows);
  // Recorded after showing, so CleanCookieNS6 and SaveDisplayedChanges know which folder the rows
  // came from.
  displayedFolder_ = folder;
}

void FrmNSCookieKeepForm::SelectNS6(std::string& folder) {
  // The caller's string is changed in place to end with a separator.
  folder = platform::windows_path::WithTrailingSeparator(folder);
  lstChecked.Clear();
  cleaning::CookieRows rows = DisplayedRows();
  // The keep-list ticks are applied to a copy of the rows on display, which is then shown.
  cleaning::ApplyCookieKeepList(folder, rows);
  // Showing the keep-list's ticks is no edit of the user's: whether changes
  // wait to be saved stays as it was.
  platform::SaveAndRestore keepDirty(dirty_);
  ShowRows(rows);
}

void FrmNSCookieKeepForm::SaveNS6(std::string& folder) {
  folder = platform::windows_path::WithTrailingSeparator(folder);
  lstChecked.Clear();
  // Writes from the rows on display whatever folder is given; callers pass the displayed one.
  cleaning::WriteCookieKeepList(folder, DisplayedRows());
}

void FrmNSCookieKeepForm::CleanCookieNS6(std::string& folder) {
  folder = platform::windows_path::WithTrailingSeparator(folder);
  // Rows of another folder, or of an incomplete load, must not replace it.
  if (platform::windows_path::WithTrailingSeparator(displayedFolder_) != folder) return;
  cleaning::RewriteCookieFile(folder, DisplayedRows());
}

void FrmNSCookieKeepForm::SaveDisplayedChanges() {
  // Saves only when the user changed ticks on a displayed folder whose cookies and keep-list were
  // both read whole; otherwise the keep-list file is left as it is.
  if (!dirty_ || displayedFolder_.empty() || !displayedLoaded_ || !displayedKeepListRead_) return;
  std::string folder = displayedFolder_;
  SaveNS6(folder);
  dirty_ = false;
}

void FrmNSCookieKeepForm::cmbProfile_Click() {
  if (filling_) return;
  const int chosen = cmbProfile.ListIndex();
  if (runActive_) {
    // The run owns the folders; the display stays where it was.
    platform::SaveAndRestore filling(filling_, true);
    // cmbSelect still holds the displayed entry; setting it under filling_ makes the Click this
    // raises return.
    cmbProfile.ListIndex(cmbSelect.ListIndex());
    return;
  }
  // cmbSelect still indexes the profile being left, so its unsaved ticks are saved before the
  // switch.
  if (cmbSelect.ListIndex() != -1) SaveDisplayedChanges();
  txtKeep.Text("");
  if (chosen < 0) return;
  std::string folder = cmbSelect.List(chosen);
  LoadCookiesNS6(folder);
  // Set after the load so that cmbSelect follows the rows now shown.
  cmbSelect.ListIndex(chosen);
  SelectNS6(folder);
}

void FrmNSCookieKeepForm::lstDelete_Click() {
  const int row = lstDelete.ListIndex();
  // Guards against a row with no matching cookie line.
  if (row < 0 || row >= lstCookies.ListCount()) return;
  cleaning::CookieLineFields fields = cleaning::DeriveCookieFields(lstCookies.List(row));
  // Shows the cookie's name and value on two lines.
  txtKeep.Text(fields.name + "\r\n" + fields.value);
}

void FrmNSCookieKeepForm::chkSelectAll_Click() {
  const bool all = chkSelectAll.Value() == vbChecked;
  for (int i = 0; i < lstDelete.ListCount(); ++i) lstDelete.Selected(i, all);
}

void FrmNSCookieKeepForm::cmdOK_Click() {
  // Unlike the other keep-list dialog, OK during a run keeps no selection.
  if (runActive_) return cleaning::SayKeepListBusy();
  // Otherwise closing never saves; dirty_ stays set, so the ticks are saved at the next switch or
  // run.
  if (dirty_ && (!displayedLoaded_ || !displayedKeepListRead_)) return cleaning::SayKeepListIncomplete();
  Unload(*this);
}

void FrmNSCookieKeepForm::cmdRefresh_Click() {
  if (!runActive_) ScanProfilesNS6();
}

std::uint64_t FrmNSCookieKeepForm::CleanFolder(const std::string& folder) {
  // box is the run host's step number; kind chooses how the targets are deleted.
  struct Step {
    int box;
    enum { Files, Cookies, Trees, Trash } kind;
    std::vector<const char*> targets;
  };
  // The steps run in array order, and each ticked step reports done once.
  static const Step kSteps[] = {
      {1, Step::Files, {"\\history.dat", "\\history.mab"}},
      {5, Step::Cookies, {}},
      {3, Step::Trees, {"\\Cache", "\\NewCache"}},
      {0, Step::Trash, {"Trash.", "Trash.msf"}},
      {4, Step::Files, {"\\formhistory.dat"}},
      {2, Step::Files, {"\\url-data.txt"}},
  };
  std::uint64_t total = 0;
  for (const auto& step : kSteps) {
    if (!TheRunHost().BrowserStepTicked(Browser::Netscape, step.box)) continue;
    switch (step.kind) {
      case Step::Files:
        for (const char* target : step.targets)
          total += static_cast<std::uint64_t>(Delete().DeleteFile(folder + target));
        break;
      // The cookie step adds nothing to the byte total.
      case Step::Cookies: {
        frmClean().AddItem("\tRemoving cookies");
        // The run's own rows: what the dialog shows meanwhile does not matter.
        cleaning::CookieRows rows;
        cleaning::ReadCookieRows(folder, rows);
        cleaning::ApplyCookieKeepList(folder, rows);
        cleaning::RewriteCookieFile(folder, rows);
        break;
      }
      case Step::Trees:
        for (const char* target : step.targets) {
          std::string path = folder + target;
          // Each cache tree is emptied with the pattern "*.*".
          total += static_cast<std::uint64_t>(Delete().DeleteFolder(path, "*.*"));
        }
        break;
      case Step::Trash:
        for (const char* pattern : step.targets) {
          // The Trash targets are patterns inside folder\Mail, not paths below the profile.
          std::string path = folder + "\\Mail";
          total += static_cast<std::uint64_t>(Delete().DeleteFolder(path, pattern));
        }
        break;
    }
    // Reached for each ticked step; unticked steps skip it through continue.
    TheRunHost().BrowserStepDone(Browser::Netscape);
  }
  return total;
}

std::int32_t FrmNSCookieKeepForm::CleanNS6() {
  // Unsaved ticks are written first, so the cookie step reads the user's latest keep-list.
  if (cmbSelect.ListIndex() != -1) SaveDisplayedChanges();
  std::vector<std::string> folders;
  // Copied so the run's list of folders does not depend on the combo while it runs.
  for (int i = 0; i < cmbSelect.ListCount(); ++i) folders.push_back(cmbSelect.List(i));
  // The profiles lie below the AppData folder: a setting naming a guarded
  // folder is refused as a whole.
  if (!folders.empty() && !cleaning::MayEmptyFolder(ReadTraceValue(kAppDataEntry))) return 0;
  std::uint64_t total = 0;
  {
    // runActive_ returns to false when the block ends, even if CleanFolder throws.
    platform::SaveAndRestore running(runActive_, true);
    for (const auto& folder : folders) total += CleanFolder(folder);
  }
  // The profile on display again, as its files now are; nothing is saved.
  if (cmbSelect.ListIndex() != -1) {
    std::string folder = cmbSelect.List(cmbSelect.ListIndex());
    // Ticks the user changed while the run went on outlive the reload,
    // to be saved at the next profile switch or run.
    std::optional<std::set<std::string>> changed;
    if (dirty_) {
      cleaning::CookieRows shown = DisplayedRows();
      // Ticked lines are stored by keep-list entry, the key the restore below looks them up by.
      changed.emplace();
      for (std::size_t i = 0; i < shown.lines.size(); ++i)
        if (shown.kept[i]) changed->insert(cleaning::KeepListEntry(shown.lines[i]));
    }
    LoadCookiesNS6(folder);
    // The reload shows the file as the cookie step left it, ticks it from the keep-list and clears
    // dirty_.
    SelectNS6(folder);
    if (changed) {
      {
        platform::SaveAndRestore filling(filling_, true);
        for (int i = 0; i < lstCookies.ListCount(); ++i)
          lstDelete.Selected(i, changed->count(cleaning::KeepListEntry(lstCookies.List(i))) != 0);
      }
      // Marked unsaved so the next profile switch or run writes them.
      dirty_ = true;
    }
  }
  return ClampedBytes(total);
}
