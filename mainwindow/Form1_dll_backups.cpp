// The DLL backup archives: made from the checked search results, listed,
// restored to the paths they recorded, and deleted. A failed backup says so
// and tells its caller, so nothing is deleted after it; a restore that
// could not write some files names them.
#include "mainwindow/Form1.h"
#include "platform/runtime/dates.h"

using namespace platform::forms;

namespace {

// Cursor codes passed to MousePointer while the archive tools work.
constexpr int kHourglass = 11, kDefaultPointer = 0;

// The files a restore left out, one a line, so the user knows which
// DLLs are still missing; the others were put back.
std::string NotRestoredList(const std::vector<std::string>& paths) {
  // Gives an empty string when every file came back, so the failure message gets no extra lines.
  if (paths.empty()) return "";
  std::string text = "\r\nThese files were not restored:";
  for (const std::string& path : paths) text += "\r\n" + path;
  return text;
}

}  // namespace

void Form1Form::WireDllBackups() {
  cmdRestoreBackUps.Caption("Restore");
  cmdDeleteBackUps.Caption("Delete");
  cmdDeleteAllBackUps.Caption("Delete All");
  drBackups.Visible(false);
  TSY_ON(Command8, Click, Command8_Click);
  TSY_ON(cmdRestoreBackUps, Click, cmdRestoreBackUps_Click);
  TSY_ON(cmdViewBackUps, Click, cmdViewBackUps_Click);
  TSY_ON(cmdDeleteBackUps, Click, cmdDeleteBackUps_Click);
  TSY_ON(cmdDeleteAllBackUps, Click, cmdDeleteAllBackUps_Click);
}

// The same folder that CreateProgramFolders makes at start-up.
std::string Form1Form::BackUpsFolder() const { return App.Path() + "\\BackUps"; }

bool Form1Form::SaveBackUps() {
  std::string typed = InputBox("Enter Backup file Name", "Backup File Name");
  // The archive name is built from the typed name and the current time.
  std::string name = tools_->ArchiveName(typed, Now());
  MousePointer(kHourglass);
  std::vector<std::string> paths;
  // List items are numbered from 1; sub-item 3 of each checked row holds the file path.
  for (int i = 1; i <= lstDlls.Count(); ++i)
    if (lstDlls.Item(i).Checked) paths.push_back(lstDlls.Item(i).SubItems(3));
  bool saved = false;
  OnErrorResumeNext guard;
  // saved becomes true only when SaveBackUp returns true. The result goes back to the caller, so
  // CmdDeleteDlls_Click can stop before deleting.
  guard([&] { saved = tools_->SaveBackUp(xMain, xBackupJob, xFileSelection, BackUpsFolder(), name, paths); });
  MousePointer(kDefaultPointer);
  MsgBox(saved ? "The backup has been created successfully." : "Backup can't created!", vbInformation);
  return saved;
}

void Form1Form::RestoreBackUps() {
  int selected = lstDllBackUps.ListIndex();
  // An empty list or no selection returns with no message.
  if (lstDllBackUps.ListCount() == 0 || selected < 0) return;
  MousePointer(kHourglass);
  // Starts as "no archive", so a restore call that never completes is reported as a failure.
  std::int32_t code = platform::activex::kBackupNoArchive;
  OnErrorResumeNext guard;
  guard([&] {
    code = tools_->RestoreBackUp(xMain, xRestoreJob, xFileSelection, BackUpsFolder(), lstDllBackUps.List(selected));
  });
  MousePointer(kDefaultPointer);
  // Three outcomes are shown. Only kBackupUnwritable appends the list of files that were not
  // restored.
  if (code == platform::activex::kBackupCorrupted)
    MsgBox("Backup may be corrupted!!", vbOKOnly);
  else if (code != platform::activex::kBackupSuccess)
    MsgBox("Backup can't restored!" +
               (code == platform::activex::kBackupUnwritable ? NotRestoredList(xMain.NotRestored()) : ""),
           vbInformation);
  else
    MsgBox("The backup has been restored successfully.", vbInformation);
}

void Form1Form::LoadBackUps() {
  OnErrorResumeNext guard;
  guard([&] { tools_->LoadBackUps(drBackups, lstDllBackUps, BackUpsFolder()); });
}

void Form1Form::SetResultButtons(bool enabled) {
  Command8.Enabled(enabled);
  CmdDeleteDlls.Enabled(enabled);
  chkDLLSelectAll.Enabled(enabled);
  // The option buttons are numbered from 0, unlike the list items.
  for (int i = 0; i < optDll.Count(); ++i) optDll(i).Enabled(enabled);
}

void Form1Form::SetArchiveButtons(bool enabled) {
  for (CommandButton* button : {&cmdDeleteBackUps, &cmdDeleteAllBackUps, &Command9, &cmdRestoreBackUps})
    button->Enabled(enabled);
}

void Form1Form::Command8_Click() {
  bool anyChecked = false;
  for (int i = 1; i <= lstDlls.Count(); ++i) anyChecked = anyChecked || lstDlls.Item(i).Checked;
  if (!anyChecked) {
    MsgBox("No DLLs selected!!", vbOKOnly);
    return;
  }
  // Lowering StopBackNow marks a backup as running. The result buttons stay disabled until
  // SaveBackUps returns, whatever its result.
  StopBackNow = false;
  SetResultButtons(false);
  HideAllFrames();
  SaveBackUps();
  StopBackNow = true;
  SetResultButtons(true);
  ShowThatFrame2(Frame2_OPTIMIZATION);
}

void Form1Form::cmdRestoreBackUps_Click() {
  SetArchiveButtons(false);
  // Same busy pattern as the backup: the archive buttons are disabled and StopBackNow is lowered
  // for the whole restore.
  StopBackNow = false;
  HideAllFrames();
  RestoreBackUps();
  SetArchiveButtons(true);
  StopBackNow = true;
  ShowThatFrame2(Frame2_OPTIMIZATION);
}

void Form1Form::cmdViewBackUps_Click() {
  LoadBackUps();
  ShowThatFrame(dllBackupsPage.Frame_DLLBackUps);
}

void Form1Form::cmdDeleteBackUps_Click() {
  int selected = lstDllBackUps.ListIndex();
  if (lstDllBackUps.ListCount() == 0 || selected < 0) return;
  OnErrorResumeNext guard;
  guard([&] { tools_->DeleteBackUp(BackUpsFolder(), lstDllBackUps.List(selected)); });
  // The entry leaves the list even when the delete call fails.
  lstDllBackUps.RemoveItem(selected);
}

// A selection is asked for here too, as on the other two buttons.
void Form1Form::cmdDeleteAllBackUps_Click() {
  if (lstDllBackUps.ListCount() == 0 || lstDllBackUps.ListIndex() < 0) return;
  OnErrorResumeNext guard;
  for (int i = 0; i < lstDllBackUps.ListCount(); ++i)
    guard([&] { tools_->DeleteBackUp(BackUpsFolder(), lstDllBackUps.List(i)); });
  // The list is cleared even if some deletes failed, so they disappear from view until the next
  // LoadBackUps.
  lstDllBackUps.Clear();
}
