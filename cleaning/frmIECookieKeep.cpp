/*
 * Builds the cookie keep-list dialog for the Cookies folder named by the shell-folder registry
 * value, and fills it in LoadCookies. The folder's "*.txt" files go into lstTemp first. Each
 * index.dat record whose file part matches one of them moves that file into a row, and files left
 * unmatched become rows named by themselves. Each row lives in lstDelete (site and tick), lstFiles
 * and diskNames_ at the same index, so AddRow and ClearLists keep them in step. loadComplete_
 * gates both OK's write of TSYKeep.inf and KeptSnapshot.
 */
#include "cleaning/frmIECookieKeep.h"

#include "cleaning/RegistryHelper.h"
#include "cleaning/cookie_dialog_messages.h"
#include "cleaning/file_actions.h"
#include "cleaning/ie_cookie_index.h"
#include "platform/files/runtime_files.h"
#include "support/language_packs.h"
#include "support/main_window_link.h"
#include "support/skins.h"

using namespace platform::forms;
namespace vb = platform::vb;

namespace {

constexpr const char* kCookiesEntry =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders+ Value`= Cookies";
constexpr const char* kKeepListName = "TSYKeep.inf";

// Trimmed and upper-cased, so " a.txt" and "A.TXT" compare equal; every match between rows,
// records, keep-list lines and the pending selection goes through it.
std::string KeyOf(const std::string& text) { return UCase(Trim(text)); }

}  // namespace

FrmIECookieKeepForm& frmIECookieKeep() { return DefaultInstance<FrmIECookieKeepForm>(); }

FrmIECookieKeepForm::FrmIECookieKeepForm() : Form("frmIECookieKeep") {
  Caption("Internet Explorer Cookie Manger");
  // Style 1 is the check-box list, so a row's Selected state is its tick.
  lstDelete.Style(1);
  for (ListBox* hidden : {&lstFiles, &lstTemp, &lstChecked}) hidden->Visible(false);
  flList.Visible(false);
  flList.Pattern("*.txt");
  txtKeep.MultiLine(true);
  chkSelectAll.Caption("Select All");
  cmdOK.Caption("&OK");
  cmdRefresh.Caption("&Refresh");
  lblKeep.Caption("Cookies that are selected will not be deleted.");
  lstDelete.ToolTipText(cleaning::kCookieListTip);
  txtKeep.ToolTipText(cleaning::kCookieTextTip);
  TSY_ON(lstDelete, Click, lstDelete_Click);
  TSY_ON(chkSelectAll, Click, chkSelectAll_Click);
  TSY_ON(cmdOK, Click, cmdOK_Click);
  TSY_ON(cmdRefresh, Click, cmdRefresh_Click);
  TSY_ON(*this, MouseMove, Form_MouseMove);
}

void FrmIECookieKeepForm::Form_Load() {
  ApplyLanguage(*this);
  LoadCookies();
  // The whole window wears the skin, as the Netscape keep-list does: with
  // only its controls skinned, their light captions stood on the platform's
  // light grey, unreadable.
  MainWindow().SkinControl().ApplySkin(hWnd());
  ApplySkinToControls(*this);
}

void FrmIECookieKeepForm::Form_Unload(int& Cancel) {
  // Cancelling keeps the form alive and only hides it, so the rows and g_strPath stay for
  // KeptSnapshot after the dialog closes.
  Cancel = 1;
  Hide();
}

void FrmIECookieKeepForm::Form_MouseMove(int button, int, float, float) {
  if (button == 1) DragForm(hWnd());
}

void FrmIECookieKeepForm::ClearLists() {
  lstDelete.Clear();
  lstChecked.Clear();
  lstFiles.Clear();
  lstTemp.Clear();
  diskNames_.clear();
}

void FrmIECookieKeepForm::ListCookieFiles() {
  // A missing folder raises; the list then keeps nothing of another folder.
  flList.Path(g_strPath);
  flList.Refresh();
  for (int i = 0; i < flList.ListCount(); ++i) lstTemp.AddItem(flList.List(i));
}

void FrmIECookieKeepForm::AddRow(const std::string& site, const std::string& file, const std::string& diskName) {
  lstDelete.AddItem(site);
  lstFiles.AddItem(file);
  // diskNames_ index i belongs to lstDelete row i; lstDelete_Click and KeptSnapshot rely on that.
  diskNames_.push_back(diskName);
}

void FrmIECookieKeepForm::LoadCookies() {
  // Cleared first, so a fill that throws or stops early leaves OK and KeptSnapshot refusing its
  // rows.
  loadComplete_ = false;
  std::string cookies = ReadTraceValue(kCookiesEntry);
  // Only the check is trimmed; the value itself is kept and a backslash appended, e.g.
  // "C:\X\Cookies" becomes "C:\X\Cookies\".
  g_strPath = Trim(cookies).empty() ? "" : cookies + "\\";
  ClearLists();
  // Without a Cookies folder there is nothing to list; never another folder.
  if (g_strPath.empty()) return;
  try {
    ListCookieFiles();
    cleaning::ForEachCookieRecord(g_strPath + "index.dat", [&](const cleaning::CookieRecordParts& record) {
      // Once every file has been matched, the remaining records are skipped.
      if (lstTemp.ListCount() == 0) return;
      const std::string wanted = KeyOf(record.filePart);
      for (int i = 0; i < lstTemp.ListCount(); ++i) {
        // The listed name is upper-cased but not trimmed, while the record's file part is both.
        if (UCase(lstTemp.List(i)) != wanted) continue;
        std::string diskName = lstTemp.List(i);
        // Removing the match gives each disk file at most one row, even when several records name
        // it; the return leaves the loop before the shifted index is used.
        lstTemp.RemoveItem(i);
        AddRow(record.siteRow, record.filePart, diskName);
        return;
      }
    });
    // Files that no record named: site, file part and disk name are all the file name.
    for (int i = 0; i < lstTemp.ListCount(); ++i) AddRow(lstTemp.List(i), lstTemp.List(i), lstTemp.List(i));
  } catch (const platform::RuntimeError&) {
    // A failure while listing or reading the index leaves loadComplete_ false, with whatever rows
    // were added before it.
    return;
  }
  // A keep-list that exists but cannot be read also leaves the fill incomplete.
  loadComplete_ = ApplyKeepList();
  if (loadComplete_ && pendingSelection_) {
    // The selection an OK during the run could not save, on the new rows.
    for (int row = 0; row < lstDelete.ListCount(); ++row)
      lstDelete.Selected(row, pendingSelection_->count(KeyOf(lstDelete.List(row))) != 0);
    pendingSelection_.reset();
  }
}

bool FrmIECookieKeepForm::ApplyKeepList() {
  lstChecked.Clear();
  const std::string path = g_strPath + kKeepListName;
  if (!cleaning::FileExists(path)) return true;  // keeps nothing
  try {
    cleaning::FileNumber file(path, vb::OpenMode::Input);
    while (!vb::Eof(file.get())) lstChecked.AddItem(vb::LineInput(file.get()));
  } catch (const platform::RuntimeError&) {
    return false;
  }
  // Each keep-list line ticks every row with that site, so duplicate sites are all kept; ticks are
  // only added here, never cleared.
  for (int line = 0; line < lstChecked.ListCount(); ++line) {
    const std::string kept = KeyOf(lstChecked.List(line));
    for (int row = 0; row < lstDelete.ListCount(); ++row)
      if (KeyOf(lstDelete.List(row)) == kept) lstDelete.Selected(row, true);
  }
  return true;
}

std::vector<std::pair<std::string, bool>> FrmIECookieKeepForm::KeptSnapshot() const {
  std::vector<std::pair<std::string, bool>> rows;
  // An empty folder path or an incomplete fill gives an empty list rather than partial rows.
  if (!loadComplete_ || g_strPath.empty()) return rows;
  for (int i = 0; i < lstDelete.ListCount() && i < static_cast<int>(diskNames_.size()); ++i)
    rows.emplace_back(diskNames_[i], lstDelete.Selected(i));
  return rows;
}

void FrmIECookieKeepForm::lstDelete_Click() {
  txtKeep.Text("");
  const int row = lstDelete.ListIndex();
  // Rows past diskNames_ have no file to show.
  if (row < 0 || g_strPath.empty() || row >= static_cast<int>(diskNames_.size())) return;
  std::string shown, line;
  try {
    cleaning::FileNumber file(g_strPath + diskNames_[row], vb::OpenMode::Input);
    // The whole file is read as one string of its length.
    std::string content = vb::Input(vb::Lof(file.get()), file.get());
    for (char c : content) {
      // Lines split at "\n" only, so a "\r" before it stays, empty lines are dropped, and a last
      // piece without "\n" is not added: "a\n\nb" shows "a\r\n".
      if (c != '\n') {
        line += c;
        continue;
      }
      if (!line.empty()) shown += line + "\r\n";
      line.clear();
    }
  } catch (const platform::RuntimeError&) {
    return;
  }
  txtKeep.Text(shown);
}

void FrmIECookieKeepForm::chkSelectAll_Click() {
  const bool all = chkSelectAll.Value() == vbChecked;
  for (int i = 0; i < lstDelete.ListCount(); ++i) lstDelete.Selected(i, all);
}

void FrmIECookieKeepForm::cmdOK_Click() {
  if (runActive_) {
    // Replaces any set from an earlier OK.
    pendingSelection_.emplace();
    for (int i = 0; i < lstDelete.ListCount(); ++i)
      if (lstDelete.Selected(i)) pendingSelection_->insert(KeyOf(lstDelete.List(i)));
    // Nothing is written and the form stays open.
    return cleaning::SayKeepListBusy();
  }
  // Rows from an incomplete fill would shorten the user's keep-list.
  if (g_strPath.empty()) return Unload(*this);  // nothing listed, nothing to keep
  if (!loadComplete_) return cleaning::SayKeepListIncomplete();
  lstChecked.Clear();
  std::string text;
  for (int i = 0; i < lstDelete.ListCount(); ++i) {
    if (!lstDelete.Selected(i)) continue;
    // lstChecked mirrors the keep-list being written.
    lstChecked.AddItem(lstDelete.List(i));
    text += lstDelete.List(i) + "\r\n";
  }
  // An empty result means the file was replaced; otherwise the form stays open with the message.
  // With nothing ticked the file is written empty.
  if (std::string problem = cleaning::ReplaceWholeFile(g_strPath + kKeepListName, text); !problem.empty())
    return cleaning::SayKeepListNotSaved(problem);
  Unload(*this);
}

void FrmIECookieKeepForm::cmdRefresh_Click() {
  // During a run Refresh does nothing, so the rows the run reads are not replaced.
  if (!runActive_) LoadCookies();
}
