// The DLL backup archives: made from the checked search results, listed,
// restored to the paths they recorded, and deleted. A failed backup says so
// and tells its caller, so nothing is deleted after it; a restore that
// could not write some files names them.
#include "mainwindow/pages/dll_backups_page.h"

#include "mainwindow/Form1.h"
#include "mainwindow/pages/page_grid.h"
#include "platform/runtime/dates.h"

using namespace platform::forms;

namespace {

constexpr int kHourglass = 11, kDefaultPointer = 0;

// The files a restore left out, one a line, so the user knows which
// DLLs are still missing; the others were put back.
std::string NotRestoredList(const std::vector<std::string>& paths) {
  if (paths.empty()) return "";
  std::string text = "\r\nThese files were not restored:";
  for (const std::string& path : paths) text += "\r\n" + path;
  return text;
}

}  // namespace

void DllBackupsPage::Design() {
  using namespace page_grid;
  Place({
      // The archives under the Back button, their buttons beside them.
      {&Command9, 0, kInset, kBackWidth},
      {&lstDllBackUps, 1, kInset, kButtonColumn - 2 * kInset, 12},
      {&cmdRestoreBackUps, 1, kButtonColumn, kButtonWidth},
      {&cmdDeleteBackUps, 2, kButtonColumn, kButtonWidth},
      {&cmdDeleteAllBackUps, 3, kButtonColumn, kButtonWidth},
      {&drBackups, 5, kButtonColumn, kButtonWidth, 3},
  });

  Frame_DLLBackUps.Caption("DLL Backups");
  cmdRestoreBackUps.Caption("Restore");
  cmdDeleteBackUps.Caption("Delete");
  cmdDeleteAllBackUps.Caption("Delete All");
  drBackups.Visible(false);
  TSY_ON(cmdRestoreBackUps, Click, cmdRestoreBackUps_Click);
  TSY_ON(cmdDeleteBackUps, Click, cmdDeleteBackUps_Click);
  TSY_ON(cmdDeleteAllBackUps, Click, cmdDeleteAllBackUps_Click);
}

std::string DllBackupsPage::BackUpsFolder() const { return App.Path() + "\\BackUps"; }

bool DllBackupsPage::SaveBackUps() {
  Form1Form& form = window();
  std::string typed = InputBox("Enter Backup file Name", "Backup File Name");
  std::string name = form.tools().ArchiveName(typed, Now());
  form.MousePointer(kHourglass);
  std::vector<std::string> paths = form.dllResultPage.CheckedPaths();
  bool saved = false;
  OnErrorResumeNext guard;
  guard([&] { saved = form.tools().SaveBackUp(xMain, xBackupJob, xFileSelection, BackUpsFolder(), name, paths); });
  form.MousePointer(kDefaultPointer);
  MsgBox(saved ? "The backup has been created successfully." : "Backup can't created!", vbInformation);
  return saved;
}

void DllBackupsPage::RestoreBackUps() {
  int selected = lstDllBackUps.ListIndex();
  if (lstDllBackUps.ListCount() == 0 || selected < 0) return;
  Form1Form& form = window();
  form.MousePointer(kHourglass);
  std::int32_t code = platform::activex::kBackupNoArchive;
  OnErrorResumeNext guard;
  guard([&] {
    code =
        form.tools().RestoreBackUp(xMain, xRestoreJob, xFileSelection, BackUpsFolder(), lstDllBackUps.List(selected));
  });
  form.MousePointer(kDefaultPointer);
  if (code == platform::activex::kBackupCorrupted)
    MsgBox("Backup may be corrupted!!", vbOKOnly);
  else if (code != platform::activex::kBackupSuccess)
    MsgBox("Backup can't restored!" +
               (code == platform::activex::kBackupUnwritable ? NotRestoredList(xMain.NotRestored()) : ""),
           vbInformation);
  else
    MsgBox("The backup has been restored successfully.", vbInformation);
}

void DllBackupsPage::LoadBackUps() {
  OnErrorResumeNext guard;
  guard([&] { window().tools().LoadBackUps(drBackups, lstDllBackUps, BackUpsFolder()); });
}

void DllBackupsPage::SetArchiveButtons(bool enabled) {
  for (CommandButton* button : {&cmdDeleteBackUps, &cmdDeleteAllBackUps, &Command9, &cmdRestoreBackUps})
    button->Enabled(enabled);
}

void DllBackupsPage::cmdRestoreBackUps_Click() {
  Form1Form& form = window();
  SetArchiveButtons(false);
  form.StopBackNow = false;
  form.HideAllFrames();
  RestoreBackUps();
  SetArchiveButtons(true);
  form.StopBackNow = true;
  form.ShowThatFrame2(form.Frame2_OPTIMIZATION);
}

void DllBackupsPage::cmdDeleteBackUps_Click() {
  int selected = lstDllBackUps.ListIndex();
  if (lstDllBackUps.ListCount() == 0 || selected < 0) return;
  OnErrorResumeNext guard;
  guard([&] { window().tools().DeleteBackUp(BackUpsFolder(), lstDllBackUps.List(selected)); });
  lstDllBackUps.RemoveItem(selected);
}

// A selection is asked for here too, as on the other two buttons.
void DllBackupsPage::cmdDeleteAllBackUps_Click() {
  if (lstDllBackUps.ListCount() == 0 || lstDllBackUps.ListIndex() < 0) return;
  OnErrorResumeNext guard;
  for (int i = 0; i < lstDllBackUps.ListCount(); ++i)
    guard([&] { window().tools().DeleteBackUp(BackUpsFolder(), lstDllBackUps.List(i)); });
  lstDllBackUps.Clear();
}
