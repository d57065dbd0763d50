// The unreferenced-DLL scan of one drive, and the deletion of the copies it
// finds (each copied into backup_dll first when asked).
#include "mainwindow/pages/dll_scan_page.h"

#include <algorithm>

#include "mainwindow/Form1.h"
#include "mainwindow/pages/page_grid.h"
#include "platform/files/file_system_object.h"
#include "support/find_files.h"
#include "support/system_folders.h"

using namespace platform::forms;

namespace {

// These pointer shapes are set around the drive walk. The default is set again after the guard as
// well, so a fault inside the walk never leaves the hourglass showing.
constexpr int kHourglass = 11, kDefaultPointer = 0;

// The count captions.
constexpr float kCountLabel = 1500;

// ListView items are numbered from 1 to Count. An empty list returns false, which keeps Delete
// disabled.
bool AnyChecked(ListView& list) {
  for (int i = 1; i <= list.Count(); ++i)
    if (list.Item(i).Checked) return true;
  return false;
}

// A count label lowered by `removed`.
void Lower(platform::activex::SkinLabel& label, int removed) {
  // Val reads the caption as a number, and the result is clamped at zero. For example, a caption
  // of "3" with 5 removed becomes "0", not "-2".
  label.Caption(std::to_string(std::max(0, static_cast<int>(platform::vb::Val(label.Caption())) - removed)));
}

}  // namespace

// list1, list2 and ltemp take the same grid rows, stacked on one another; only list2 is left
// visible.
void DllScanPage::Design() {
  using namespace page_grid;
  lblRegisteredCount.Caption("Registered:");
  lblUnreferencedCount.Caption("Unreferenced:");
  Place({
      // The drive and Scan under the Back button, the copies found, the
      // counts, the backup box and Delete.
      {&cmdScanBack, 0, kInset, kBackWidth},
      {&Drive1, 1, kInset, 2400},
      {&SkinLabel28, 1, kInset + 2520, kButtonColumn - 2 * kInset - 2520},
      {&Command2, 1, kButtonColumn, kButtonWidth},
      {&list2, 2, kInset, kFull, 8},
      {&list1, 2, kInset, kFull, 8},
      {&ltemp, 2, kInset, kFull, 8},
      {&lblRegisteredCount, 10, kInset, kCountLabel},
      {&SkinLabel27, 10, kInset + kCountLabel + 60, kColumnWidth - kCountLabel - 60},
      {&lblUnreferencedCount, 10, kRightHalf, kCountLabel},
      {&SkinLabel25, 10, kRightHalf + kCountLabel + 60, kColumnWidth - kCountLabel - 60},
      {&chk_dllbackup, 11, kInset, kButtonColumn - 2 * kInset},
      {&Command3, 11, kButtonColumn, kButtonWidth},
  });

  Frame_DllScan.Caption("Unreferenced DLLs");
  cmdScanBack.Caption("Back");
  Command2.Caption("Scan");
  Command3.Caption("Delete");
  Command3.Enabled(false);
  chk_dllbackup.Caption("Copy to backup_dll first");
  SkinLabel28.Caption("Scanning...");
  SkinLabel28.Visible(false);
  list1.Visible(false);
  ltemp.Visible(false);
  // Both lists show report view with a Path column first. list1 also gets Class and Registered
  // columns.
  for (ListView* list : {&list1, &list2}) {
    list->View(3);
    list->FullRowSelect(true);
    list->AddColumn(std::nullopt, "", "Path", 5200);
  }
  list1.AddColumn(std::nullopt, "", "Class", 1500);
  list1.AddColumn(std::nullopt, "", "Registered", 3000);
  list2.Checkboxes(true);
  TSY_ON(Command2, Click, Command2_Click);
  TSY_ON(Command3, Click, Command3_Click);
  // Both ticking and clicking a row recompute whether Delete is enabled.
  list2.ItemCheck.Handle([this](ListItem&) { list2_Click(); });
  list2.ItemClick.Handle([this](ListItem&) { list2_Click(); });
}

// Scan is disabled while it runs, so the scan cannot start again inside itself. A "kernel32.dll"
// search fills the form's found-folders list to detect a system on the chosen drive. FindDllFiles
// fills ltemp, and ListUnreferencedDlls sorts its entries into list1 and list2.
void DllScanPage::Command2_Click() {
  Form1Form& form = window();
  SkinLabel28.Visible(true);
  Command2.Enabled(false);
  OnErrorResumeNext guard;
  guard([&] {
    // The first two characters are the drive letter and colon; for example, "c: [label]" gives
    // "c:".
    std::string drive = Drive1.Drive().substr(0, 2);
    ListBox& found = form.FoundFoldersList();
    found.Clear();
    std::string folder = drive;
    std::int32_t listed = 0, seen = 0;
    FindFiles(folder, "kernel32.dll", listed, seen);
    // The letters are compared without case. A kernel32.dll found on "d:" while Windows lives on
    // "c:" asks for two confirmations.
    if (found.ListCount() > 0 && LCase(drive) != LCase(g_WindowsDir.substr(0, 2))) {
      // Returning leaves only the lambda. The lists keep their old rows, and the steps after the
      // guard still run.
      if (MsgBox("This drive seems to contain another operating system. continue?", vbYesNo) != vbYes) return;
      if (MsgBox("Deleting any system dll from the selected drive may cause the Operating System\r\n"
                 " installed on this drive to crash, Continue?",
                 vbYesNo) != vbYes)
        return;
    }
    list1.Clear();
    list2.Clear();
    ltemp.Clear();
    form.MousePointer(kHourglass);
    form.tools().FindDllFiles(drive + "\\", ltemp);
    form.MousePointer(kDefaultPointer);
    form.tools().ListUnreferencedDlls(ltemp, list1, list2, g_WindowsDir);
    SkinLabel27.Caption(std::to_string(list1.Count()));
    SkinLabel25.Caption(std::to_string(list2.Count()));
  });
  // These steps run after a finished, refused or faulted scan alike, so the page always returns to
  // its idle state.
  form.MousePointer(kDefaultPointer);
  list2_Click();
  Command2.Enabled(true);
  SkinLabel28.Visible(false);
}

void DllScanPage::Command3_Click() {
  if (!AnyChecked(list2)) return;
  if (MsgBox("ARE You Sure you want to delete the selected DLLs?", vbYesNo) != vbYes) return;
  Form1Form& form = window();
  std::string backupFolder;
  OnErrorResumeNext guard;
  // backupFolder stays empty unless the box is ticked. The backup message is shown only when
  // backupFolder is not empty.
  if (chk_dllbackup.Value() == vbChecked) {
    backupFolder = App.Path() + "\\backup_dll";
    guard([&] {
      if (!form.FileSystem().FolderExists(backupFolder)) form.FileSystem().CreateFolder(backupFolder);
    });
  }
  int notCopied = 0, removed = 0;
  // If the deletion faults, removed keeps whatever it held, starting from 0, so the counts are
  // never lowered by rows that were not counted.
  guard([&] { removed = form.tools().DeleteCheckedDllRows(list2, 0, backupFolder, notCopied); });
  if (!backupFolder.empty()) {
    std::string note =
        notCopied == 0 ? "" : "\r\n" + std::to_string(notCopied) + " file(s) could not be copied and were not deleted";
    MsgBox("Backup has been taken to \r\n" + App.Path() + "\\backup_dll" + note, vbOKOnly);
  }
  // Both counts are lowered by the same number of removed rows.
  Lower(SkinLabel25, removed);
  Lower(SkinLabel27, removed);
  list2_Click();
}

void DllScanPage::list2_Click() { Command3.Enabled(AnyChecked(list2)); }
