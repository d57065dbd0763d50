// The shredder page: lists of files and folders shredded through the
// engine, and a drive shredded whole (with the offer to format it) or in
// its free space only. One shred at a time: a stop click only raises the
// stop request, and the closing steps run once, when the running loop
// returns.
#include "mainwindow/pages/shredder_page.h"

#include <algorithm>
#include <vector>

#include "mainwindow/Form1.h"
#include "mainwindow/chosen_files.h"
#include "mainwindow/free_space_fill.h"
#include "mainwindow/page_texts.h"
#include "mainwindow/pages/page_grid.h"
#include "platform/base/runtime_error.h"
#include "platform/base/windows_path.h"
#include "platform/files/kernel32_files.h"
#include "platform/files/runtime_files.h"
#include "platform/machine/sysinfo.h"
#include "platform/shell/shell32.h"
#include "support/folder_browse.h"

using namespace platform::forms;

namespace {

// Mouse-pointer codes for the window, progress-bar styles for the two kinds of list shred, and the
// GetDriveTypeA results Drv_Change accepts.
constexpr int kHourglass = 11, kDefaultPointer = 0;
constexpr std::int32_t kFileStyle = 0, kFolderStyle = 3;
constexpr UINT kRemovableDrive = 2, kFixedDrive = 3;

// Any readable attributes count, so this is true of a folder as well as a file. Folder shreds use
// it to tell whether the folder is still there.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A listed file that is gone counts 0 bytes.
std::uint64_t LengthOf(const std::string& path) {
  try {
    return static_cast<std::uint64_t>(platform::vb::FileLen(path));
  } catch (const platform::RuntimeError&) {
    return 0;
  }
}

// The message tail naming what could not be shredded.
std::string FailureNote(int failed) {
  // FailureNote(0) is empty, so a full success adds no tail, while FailureNote(1) gives "\r\n1
  // Item Could Not Be Shredded".
  if (failed == 0) return "";
  return "\r\n" + std::to_string(failed) + (failed == 1 ? " Item" : " Items") + " Could Not Be Shredded";
}

std::string SavingText(double bytes) { return "\r\nSaving " + SingleText(bytes) + " Bytes"; }

// The whole row text must match exactly, so the same path typed in a different letter case is
// listed twice.
bool ListHolds(const ListBox& list, const std::string& text) {
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.List(i) == text) return true;
  return false;
}

void RemoveSelectedRows(ListBox& list) {
  // The walk runs from the bottom up, so removing a row never shifts a row still to be visited.
  for (int row = list.ListCount() - 1; row >= 0; --row)
    if (list.Selected(row)) list.RemoveItem(row);
}

std::string WindowsFolder() {
  char buffer[MAX_PATH] = {};
  UINT length = GetWindowsDirectoryA(buffer, sizeof buffer);
  // GetWindowsDirectoryA returns 0 on failure, or the size it needs when the buffer is too small;
  // both cases give an empty string.
  return length && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

// The drive of the running system or of the program itself.
bool HoldsSystemOrProgram(char letter) {
  return letter == platform::windows_path::UpperDriveOf(WindowsFolder()) ||
         letter == platform::windows_path::UpperDriveOf(App.Path());
}

// What is left directly in a folder.
int EntriesLeftIn(const std::string& root) {
  int count = 0;
  WIN32_FIND_DATAA found{};
  // The root ends in a separator, so "*" matches every entry directly in it. If the search cannot
  // start, this returns 0, the same as an empty root.
  HANDLE search = FindFirstFileA((root + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    std::string name = found.cFileName;
    if (name != "." && name != "..") ++count;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return count;
}

}  // namespace

void ShredderPage::Design() {
  using namespace page_grid;
  Place({
      // Files, and apart from them folders, each list with its buttons; a
      // whole drive; the progress bar.
      {&lstShredFiles, 0, kInset, kButtonColumn - 2 * kInset, 4},
      {&cmdShredFileAdd, 0, kButtonColumn, kButtonWidth},
      {&cmdShredFileDelete, 1, kButtonColumn, kButtonWidth},
      {&cmdShredFiles, 2, kButtonColumn, kButtonWidth},
      {&lstShredFolders, 5, kInset, kButtonColumn - 2 * kInset, 4},
      {&cmdShredFolderAdd, 5, kButtonColumn, kButtonWidth},
      {&cmdShredFolderDelete, 6, kButtonColumn, kButtonWidth},
      {&cmdShredFolders, 7, kButtonColumn, kButtonWidth},
      {&Drv, 10, kInset, kDriveTree},
      {&cmdShredDrive, 10, kButtonColumn, kButtonWidth},
      {&chkShredFreeSpace, 11, kInset, kButtonColumn - 2 * kInset},
      {&DirShred, 9, kInset, kColumnWidth, 3},
      {&FileShred, 9, kRightHalf, kColumnWidth, 3},
      {&ShredProg, 12, kInset, kFull},
  });

  Frame_Shred.Caption("Shred");
  for (CommandButton* add : {&cmdShredFileAdd, &cmdShredFolderAdd}) add->Caption("Add");
  for (CommandButton* remove : {&cmdShredFileDelete, &cmdShredFolderDelete}) remove->Caption("Delete");
  cmdShredFiles.Caption("Shred Files");
  cmdShredFolders.Caption("Shred Folders");
  chkShredFreeSpace.Caption("Shred Free Space Only");
  cmdShredDrive.Caption("Shred Drive");
  // Extended selection lets several rows be selected together, and RemoveSelectedRows drops every
  // one of them.
  lstShredFiles.MultiSelect(2);
  lstShredFolders.MultiSelect(2);
  // Both lists start empty. Each add or delete click re-enables its shred button only while rows
  // remain.
  cmdShredFiles.Enabled(false);
  cmdShredFolders.Enabled(false);
  ShredProg.Visible(false);
  // The hidden directory and file lists serve only MyDelFile, which points them at each folder it
  // walks.
  DirShred.Visible(false);
  FileShred.Visible(false);
  // Hidden and system files are shredded too, not left for the folder removal.
  FileShred.Hidden(true);
  FileShred.System(true);

  TSY_ON(cmdShredFileAdd, Click, cmdShredFileAdd_Click);
  TSY_ON(cmdShredFileDelete, Click, cmdShredFileDelete_Click);
  TSY_ON(cmdShredFiles, Click, cmdShredFiles_Click);
  TSY_ON(cmdShredFolderAdd, Click, cmdShredFolderAdd_Click);
  TSY_ON(cmdShredFolderDelete, Click, cmdShredFolderDelete_Click);
  TSY_ON(cmdShredFolders, Click, cmdShredFolders_Click);
  TSY_ON(cmdShredDrive, Click, cmdShredDrive_Click);
  TSY_ON(Drv, Change, Drv_Change);
}

// --- the lists ---

void ShredderPage::cmdShredFileAdd_Click() {
  std::vector<std::string> files = ChooseFilesToOpen(window().cmdg);
  if (files.empty()) return;
  // FileName holds a '\0' only when several files were picked. Only a single pick is checked
  // against the list; files from a multiple pick are added even if already listed.
  bool single = window().cmdg.FileName.find('\0') == std::string::npos;
  if (single && ListHolds(lstShredFiles, files[0])) return;
  for (const std::string& file : files) lstShredFiles.AddItem(file);
  cmdShredFiles.Enabled(lstShredFiles.ListCount() > 0);
}

void ShredderPage::cmdShredFileDelete_Click() {
  RemoveSelectedRows(lstShredFiles);
  cmdShredFiles.Enabled(lstShredFiles.ListCount() > 0);
}

void ShredderPage::cmdShredFolderAdd_Click() {
  std::string folder = BrowseForFolderPath(window().hWnd());
  if (folder.empty() || ListHolds(lstShredFolders, folder)) return;
  lstShredFolders.AddItem(folder);
  cmdShredFolders.Enabled(lstShredFolders.ListCount() > 0);
}

void ShredderPage::cmdShredFolderDelete_Click() {
  RemoveSelectedRows(lstShredFolders);
  cmdShredFolders.Enabled(lstShredFolders.ListCount() > 0);
}

// --- shared steps of every shred ---

void ShredderPage::SetShredControls(bool enabled, CommandButton* except) {
  // The running shred's own button is skipped, so it stays enabled as its Stop button.
  for (Control* control :
       std::initializer_list<Control*>{&cmdShredFolders, &cmdShredFiles, &cmdShredFolderAdd, &cmdShredFolderDelete,
                                       &cmdShredFileAdd, &cmdShredFileDelete, &cmdShredDrive, &Drv, &chkShredFreeSpace})
    if (control != except) control->Enabled(enabled);
}

void ShredderPage::SetShredProgress(double done, double total) {
  // Nothing to shred leaves the bar as it is.
  if (total != 0) ShredProg.Value(static_cast<float>(100 * done / total));
}

void ShredderPage::BeginShred(CommandButton* toggle) {
  shredRunning_ = true;
  shredToggle_ = toggle;
  if (toggle) {
    toggle->Caption("Stop Shred");
    toggle->Refresh();
  }
  ShredProg.Value(0);
  ShredProg.Visible(true);
  SetShredControls(false, toggle);
  // The flag is lowered before the loop starts. If it stayed raised from the last EndShred, the
  // first check would stop the new shred at once.
  window().StopShredNow = false;
  window().MousePointer(kHourglass);
  window().HideAllFrames();
}

void ShredderPage::EndShred(CommandButton* toggle, const char* caption) {
  if (toggle) {
    toggle->Caption(caption);
    toggle->Refresh();
  }
  window().MousePointer(kDefaultPointer);
  // The flag stays raised between shreds; only BeginShred lowers it.
  window().StopShredNow = true;
  window().ShowThatFrame2(window().Frame2_OPTIMIZATION);
  SetShredControls(true, toggle);
  ShredProg.Visible(false);
  shredToggle_ = nullptr;
  shredRunning_ = false;
}

// --- files and folders ---

void ShredderPage::cmdShredFiles_Click() {
  // A click while a shred runs never starts another one. Only the running shred's own button
  // raises the stop flag, and the loop reads it before the next row.
  if (shredRunning_) {
    if (shredToggle_ == &cmdShredFiles) window().StopShredNow = true;
    return;
  }
  BeginShred(&cmdShredFiles);
  ShredProg.Style(kFileStyle);
  window().ShredBytesTotal = 0;
  // All lengths are summed first, so the bar measures bytes. For files of 700 and 300 bytes,
  // finishing the bottom row of 700 bytes shows 70.
  for (int row = lstShredFiles.ListCount() - 1; row >= 0; --row)
    window().ShredBytesTotal += static_cast<double>(LengthOf(lstShredFiles.List(row)));
  window().ShredBytesDone = 0;
  double saved = 0;
  int failed = 0;
  bool stopped = false;
  OnErrorResumeNext guard;
  // Rows are walked from the bottom up so that removing a shredded row leaves the indexes of the
  // rows above it valid.
  for (int row = lstShredFiles.ListCount() - 1; row >= 0; --row) {
    if (window().StopShredNow) {
      stopped = true;
      break;
    }
    // DoEvents lets a Stop click reach cmdShredFiles_Click while the loop runs.
    DoEvents();
    std::string path = lstShredFiles.List(row);
    std::uint64_t length = LengthOf(path);
    // The length is counted as done even for a row that fails, so the bar reaches 100 once every
    // row has been visited.
    window().ShredBytesDone += static_cast<double>(length);
    // A row the file layer finds no file for (gone, or refused: a link
    // leading out of the machine) has nothing shredded: it stays listed.
    bool found = Exists(path);
    std::int64_t bytes = 0;
    // The guard swallows a failure of the engine; bytes then stays 0.
    if (found) guard([&] { bytes = window().engine().ShredFile(path); });
    // Success is judged only by the file being gone afterwards, whatever the engine returned.
    if (!found || Exists(path)) {
      ++failed;
    } else {
      saved += static_cast<double>(bytes);
      lstShredFiles.RemoveItem(row);
    }
    SetShredProgress(window().ShredBytesDone, window().ShredBytesTotal);
  }
  if (stopped) {
    MsgBox("Shredding Files Is Stopped!" + SavingText(saved) + FailureNote(failed), vbOKOnly);
  } else {
    // A stopped run leaves the bar where it stopped.
    ShredProg.Value(100);
    MsgBox("Shredding Files Is Successfully Finished!" + SavingText(saved) + FailureNote(failed), vbOKOnly);
  }
  // EndShred skips its own button, so the enabled state set here is the one that stays.
  cmdShredFiles.Enabled(lstShredFiles.ListCount() > 0);
  EndShred(&cmdShredFiles, "Shred Files");
}

void ShredderPage::cmdShredFolders_Click() {
  if (shredRunning_) {
    if (shredToggle_ == &cmdShredFolders) window().StopShredNow = true;
    return;
  }
  BeginShred(&cmdShredFolders);
  ShredProg.Style(kFolderStyle);
  // The walker's bar has nothing to measure against in a folder shred.
  window().ShredBytesTotal = window().ShredBytesDone = 0;
  double saved = 0;
  int failed = 0;
  bool stopped = false;
  OnErrorResumeNext guard;
  // Rows are walked from the bottom up, as in the file shred, so removals keep the indexes valid.
  for (int row = lstShredFolders.ListCount() - 1; row >= 0; --row) {
    if (window().StopShredNow) {
      stopped = true;
      break;
    }
    DoEvents();
    std::string folder = lstShredFolders.List(row);
    std::int64_t bytes = 0;
    guard([&] { bytes = window().engine().ShredFolder(folder); });
    // Bytes are added even when the folder survives, so a partly shredded folder still counts
    // toward the saving.
    saved += static_cast<double>(bytes);
    if (Exists(folder))
      ++failed;
    else
      lstShredFolders.RemoveItem(row);
  }
  if (stopped) {
    MsgBox("Shredding Folders Is Stopped!" + SavingText(saved) + FailureNote(failed), vbOKOnly);
  } else {
    MsgBox("Shredding Folders Is Successfully Finished!" + SavingText(saved) + FailureNote(failed), vbOKOnly);
  }
  cmdShredFolders.Enabled(lstShredFolders.ListCount() > 0);
  // The bar is set to 100 whether the run finished or stopped, just before EndShred hides it.
  ShredProg.Value(100);
  EndShred(&cmdShredFolders, "Shred Folders");
}

// --- a drive ---

namespace {

// Filling the free space loses no file: the question says what happens.
constexpr const char* kFreeSpaceQuestion =
    "The free space of the selected drive will be overwritten; its files are kept. Continue?";

}  // namespace

void ShredderPage::cmdShredDrive_Click() {
  // A drive shred has no Stop button, so a click on this button while any shred runs is simply
  // ignored.
  if (shredRunning_) return;
  std::string entry = Drv.Drive();
  if (entry.size() < 2) return;
  // A drive entry such as "c: [label]" gives the root "c:\". An entry shorter than two characters
  // does nothing.
  std::string root = entry.substr(0, 2) + "\\";
  bool freeSpaceOnly = chkShredFreeSpace.Value() == vbChecked;
  // Only a whole-drive shred is refused on these drives; filling the free space of the system
  // drive is still allowed.
  if (!freeSpaceOnly && HoldsSystemOrProgram(platform::windows_path::UpperDriveOf(root))) {
    MsgBox("The drive " + root.substr(0, 2) +
               " holds Windows or this program and cannot be shredded.\r\nOnly its free space can be shredded.",
           vbOKOnly);
    return;
  }
  // A slip of the Enter key must not wipe a drive: No is the default.
  const char* question = freeSpaceOnly ? kFreeSpaceQuestion : "All data on the selected drive will be lost. Continue?";
  if (MsgBox(question, vbYesNo | vbDefaultButton2) != vbYes) return;
  BeginShred(nullptr);
  ShredProg.Style(kFileStyle);
  // A failure in either path is swallowed, so EndShred always runs and the page's controls come
  // back.
  OnErrorResumeNext guard;
  if (freeSpaceOnly)
    guard([&] { ShredDriveFreeSpace(root); });
  else
    guard([&] { ShredWholeDrive(root); });
  ShredProg.Value(0);
  EndShred(nullptr, nullptr);
}

void ShredderPage::ShredDriveFreeSpace(const std::string& root) {
  FreeSpaceFill fill(root);
  // DoEvents keeps the window painting during the fill, and each reported percent goes straight to
  // the bar.
  fill.Run([this](double percent) {
    DoEvents();
    ShredProg.Value(static_cast<float>(percent));
  });
  ShredProg.Value(100);
  if (fill.Succeeded()) {
    MsgBox("Shred Free Space Is Successfully Finished!", vbOKOnly);
  } else {
    // FailureNote adds the count of files the fill left undeleted; a count of 0 adds nothing.
    MsgBox("Shred Free Space Is Not Finished!\r\nThe free space of " + root.substr(0, 2) + " could not be filled" +
               FailureNote(fill.UndeletedFiles()),
           vbOKOnly);
  }
}

void ShredderPage::ShredWholeDrive(const std::string& root) {
  ULARGE_INTEGER available{}, total{}, free{};
  // The used space is total minus free: for a total of 1000 and free space of 400 this gives 600.
  // If the query fails, the total is 0 and SetShredProgress leaves the bar alone.
  window().ShredBytesTotal = GetDiskFreeSpaceExA(root.c_str(), &available, &total, &free)
                                 ? static_cast<float>(total.QuadPart - free.QuadPart)
                                 : 0;
  window().ShredBytesDone = 0;
  window().engine().ShredDriveRoot(root);
  ShredProg.Value(0);
  ShredProg.Visible(false);
  // Whatever remains directly in the root counts as failed; for example, 2 entries left adds "2
  // Items Could Not Be Shredded".
  int left = EntriesLeftIn(root);
  std::string outcome =
      left == 0 ? "Shred Drive Is Successfully Finished!" : "Shred Drive Is Finished!" + FailureNote(left);
  int answer = MsgBox(outcome +
                          "\r\n\r\nDo you want to format this drive?\r\n"
                          "[Formatting is recommended to delete the system files].",
                      vbYesNo | vbDefaultButton2);
  // The drive is passed as a number counted from A, so 'C' - 'A' gives 2. No is the default
  // answer, so Enter never starts a format.
  if (answer == vbYes)
    SHFormatDrive(window().hWnd(), static_cast<UINT>(platform::windows_path::UpperDriveOf(root) - 'A'), 0, 1);
}

void ShredderPage::Drv_Change() {
  auto fixedOrRemovable = [&](int index) {
    std::string entry = Drv.List(index).substr(0, 2);
    UINT type = GetDriveTypeA(entry.c_str());
    return type == kFixedDrive || type == kRemovableDrive;
  };
  int current = Drv.ListIndex();
  // With no selection, or with an entry that is already fixed or removable, nothing changes. For
  // the list a:, c: and a CD drive d:, choosing d: moves back to c:.
  if (current < 0 || fixedOrRemovable(current)) return;
  // Back to the nearest fixed or removable entry before; none: left as is.
  for (int index = current - 1; index >= 0; --index) {
    if (fixedOrRemovable(index)) {
      Drv.Drive(Drv.List(index));
      return;
    }
  }
}

// --- the folder shred over the hidden lists ---

void ShredderPage::MakeItNormal(const std::string& path) { SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL); }

// This walk is depth-first. The subfolders go into subfolders and the files are shredded before
// the folder itself is removed.
void ShredderPage::MyDelFile(const std::string& path) {
  OnErrorResumeNext guard;
  // A folder the lists cannot show is left alone: their old rows belong
  // to another folder.
  try {
    DirShred.Path(path);
  } catch (const platform::RuntimeError&) {
    return;
  }
  std::vector<std::string> subfolders;
  // The rows are copied before recursing because each nested call re-points DirShred at another
  // folder. DirShred rows serve as full paths, while FileShred rows are names joined to path.
  for (int i = 0; i < DirShred.ListCount(); ++i) subfolders.push_back(DirShred.List(i));
  for (auto folder = subfolders.rbegin(); folder != subfolders.rend(); ++folder) MyDelFile(*folder);
  try {
    FileShred.Path(path);
  } catch (const platform::RuntimeError&) {
    return;
  }
  for (int i = FileShred.ListCount() - 1; i >= 0; --i) {
    std::string file = path + "\\" + FileShred.List(i);
    MakeItNormal(file);
    // A file the engine fails on adds nothing and is skipped, but the bar is still updated.
    guard([&] { window().ShredBytesDone += static_cast<double>(window().engine().ShredFile(file)); });
    SetShredProgress(window().ShredBytesDone, window().ShredBytesTotal);
  }
  // Attributes are cleared before removal. RemoveDirectoryA only removes an empty folder, so one
  // with anything left in it stays, and its result is not checked.
  MakeItNormal(path);
  RemoveDirectoryA(path.c_str());
  // The fixed amount is added whether or not the folder was removed.
  window().ShredBytesDone += 100000;
}
