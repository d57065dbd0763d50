/*
 * Drives the shredder page of the main window over the real engine on a temporary machine. Files
 * and folders reach the lists through scripted Open dialogs, are shredded bottom row first, and
 * can be stopped by clicks queued at a yield. Free space and whole drives are wiped, and each test
 * then reads the host folders, the message prompts and the page's controls. ShredMachine gives
 * drives of known kinds and files of known sizes, so each "Saving N Bytes" sum can be checked.
 * Hooks such as AtYield, SetTurnObserver, ChangeDrive, SetWriteBudget and SetHostRoom change the
 * machine while a run is going.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "mainwindow/Form1.h"
#include "mainwindow/run/program_link.h"
#include "platform/files/file_seams.h"
#include "platform/files/kernel32_files.h"
#include "platform/forms/forms.h"
#include "platform/forms/window_messages.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;
namespace fs = std::filesystem;

constexpr std::uint64_t kDataDrive = 8ull * 1024 * 1024;
// The fill drive is the larger one, so its free space stays above the 20,000,000 bytes the fill
// test needs.
constexpr std::uint64_t kFillDrive = 24ull * 1024 * 1024;

// Fills a drive table entry; readOnly keeps its default unless ReadOnly is applied.
platform::DriveDescription Drive(char letter, platform::DriveType type, std::uint64_t capacity, const char* label) {
  platform::DriveDescription drive;
  drive.letter = letter;
  drive.type = type;
  drive.capacity = capacity;
  drive.label = label;
  return drive;
}

platform::DriveDescription ReadOnly(platform::DriveDescription drive) {
  drive.readOnly = true;
  return drive;
}

// E is the data drive with three files in a tree. F is the fill drive. G is a network drive, H is
// read-only, and C holds the system file that must survive. The list files are 1000, 2000, 4000
// and 8000 bytes, so every subset has its own sum. F:\TmpShred.1 carries a fill-file name but is
// not written by a wipe, so a wipe must leave it alone.
platform::MachineBuilder ShredMachine() {
  return TestMachine()
      .drive(Drive('E', platform::DriveType::Fixed, kDataDrive, "DATA"))
      .drive(Drive('F', platform::DriveType::Fixed, kFillDrive, "FILL"))
      .drive(Drive('G', platform::DriveType::Remote, kDataDrive, ""))
      .drive(ReadOnly(Drive('H', platform::DriveType::Fixed, kDataDrive, "LOCKED")))
      .file("C:\\keep\\system.txt", "system data")
      .file("E:\\a.txt", std::string(5000, 'a'))
      .file("E:\\docs\\b.txt", std::string(3000, 'b'))
      .file("E:\\docs\\deep\\c.txt", std::string(100, 'c'))
      .file("F:\\keep.txt", "kept")
      .file("F:\\TmpShred.1", "not ours")
      .file("C:\\list\\one.txt", std::string(1000, '1'))
      .file("C:\\list\\two.txt", std::string(2000, '2'))
      .file("C:\\list\\three.txt", std::string(4000, '3'))
      .file("C:\\list\\four.txt", std::string(8000, '4'))
      .file("C:\\folders\\x\\x1.txt", std::string(700, 'x'))
      .file("C:\\folders\\y\\y1.txt", std::string(300, 'y'));
}

// The main window over the real engine's shredding primitives.
class ShredderPageTest : public ::testing::Test {
 protected:
  ShredderPageTest() = default;
  // Resets the forms runtime and uninstalls the engine and plugin runner so no test's state
  // reaches the next.
  ~ShredderPageTest() override {
    ResetFormsRuntime();
    InstallCleaningEngine(nullptr);
    InstallBuiltInPluginRunner(nullptr);
  }

  // Takes a machine path and checks its host copy.
  bool Exists(const std::string& path) { return fs::exists(machine_.hostPath(path)); }
  // Only message-box prompts; file dialogs and other requests are skipped.
  std::vector<std::string> Prompts() {
    std::vector<std::string> prompts;
    for (const auto& record : Answers().records())
      if (record.request.kind == AskKind::MessageBox) prompts.push_back(record.request.prompt);
    return prompts;
  }
  // Each path answers one Open dialog with OK, so each path is a separate add.
  void AddFiles(const std::vector<std::string>& paths) {
    for (const auto& path : paths) {
      Answers().Script("OK", path);
      form_.shredderPage.cmdShredFileAdd_Click();
    }
  }
  // Returns the drive's total free bytes, not the part available to the caller.
  std::uint64_t FreeBytes(const char* root) {
    ULARGE_INTEGER available{}, total{}, free{};
    EXPECT_TRUE(GetDiskFreeSpaceExA(root, &available, &total, &free));
    return free.QuadPart;
  }

  // Declaration order matters here: machine, then the engine connect, then Form1, then the
  // shredder frame. The window must load over the real engine and on the built machine.
  TempMachine machine_{ShredMachine()};
  // The real engine is installed before the main window first loads.
  bool connected_ = (ResetFormsRuntime(), ConnectProgram(), true);
  Form1Form& form_ = Form1();
  // The user works on the shredder page: its buttons take clicks only there.
  bool onShredderPage_ = (form_.ShowThatFrame(form_.shredderPage.Frame_Shred), true);
};

// Adding one.txt again as a single file gives no new row. One, two and three go, four stays, and
// the sum is 1000 + 2000 + 4000 = 7000. Afterwards the button caption is restored, Shred Files is
// disabled for the empty list, and the hidden bar's last value is 100.
TEST_F(ShredderPageTest, FilesShredBottomUpAndTheMessageGivesTheSum) {
  AddFiles({"C:\\list\\one.txt", "C:\\list\\two.txt", "C:\\list\\three.txt"});
  AddFiles({"C:\\list\\one.txt"});  // the same single file again: one row
  ASSERT_EQ(form_.shredderPage.lstShredFiles.ListCount(), 3);
  EXPECT_TRUE(form_.shredderPage.cmdShredFiles.Enabled());
  std::vector<std::vector<std::string>> rowsSeen;
  // A snapshot is taken only when the rows differ from the last one, so rowsSeen shows the order
  // in which rows leave.
  SetTurnObserver([&] {
    if (rowsSeen.empty() || rowsSeen.back() != form_.shredderPage.lstShredFiles.Items())
      rowsSeen.push_back(form_.shredderPage.lstShredFiles.Items());
  });
  form_.shredderPage.cmdShredFiles_Click();
  SetTurnObserver(nullptr);
  EXPECT_EQ(form_.shredderPage.lstShredFiles.ListCount(), 0);
  for (const char* name : {"one", "two", "three"}) EXPECT_FALSE(Exists(std::string("C:\\list\\") + name + ".txt"));
  EXPECT_TRUE(Exists("C:\\list\\four.txt"));
  // The bottom row goes first, each row as its file goes.
  EXPECT_EQ(rowsSeen,
            (std::vector<std::vector<std::string>>{{"C:\\list\\one.txt", "C:\\list\\two.txt", "C:\\list\\three.txt"},
                                                   {"C:\\list\\one.txt", "C:\\list\\two.txt"},
                                                   {"C:\\list\\one.txt"}}));
  EXPECT_EQ(Prompts().back(), "Shredding Files Is Successfully Finished!\r\nSaving 7000 Bytes");
  EXPECT_EQ(form_.shredderPage.cmdShredFiles.Caption(), "Shred Files");
  EXPECT_FALSE(form_.shredderPage.cmdShredFiles.Enabled());
  EXPECT_TRUE(form_.shredderPage.cmdShredDrive.Enabled());
  EXPECT_TRUE(form_.StopShredNow);
  EXPECT_FALSE(form_.shredderPage.shredRunning());
  EXPECT_FALSE(form_.shredderPage.ShredProg.Visible());
  EXPECT_EQ(form_.shredderPage.ShredProg.history().back(), 100.0f);
  EXPECT_EQ(form_.MousePointer(), 0);
  EXPECT_TRUE(form_.Frame2_OPTIMIZATION.Visible());
}

TEST_F(ShredderPageTest, AStopFinishesTheFileInHandAndASecondClickStartsNoNestedRun) {
  // The first yield belongs to four.txt, the bottom row. The stop lets that file finish, so only
  // its 8000 bytes are saved and the three rows above stay. The second queued click starts
  // nothing, and no queued event is left over.
  AddFiles({"C:\\list\\one.txt", "C:\\list\\two.txt", "C:\\list\\three.txt", "C:\\list\\four.txt"});
  // Two clicks taken at the first file's first yield: under the old toggle the
  // second would have started a run inside the running one.
  AtYield(YieldCount() + 1, [&] {
    EXPECT_EQ(form_.shredderPage.cmdShredFiles.Caption(), "Stop Shred");
    EXPECT_FALSE(form_.shredderPage.cmdShredFileAdd.Enabled());
    EXPECT_TRUE(form_.shredderPage.cmdShredFiles.Enabled());
    QueueClick(form_.shredderPage.cmdShredFiles);
    QueueClick(form_.shredderPage.cmdShredFiles);
  });
  form_.shredderPage.cmdShredFiles_Click();
  EXPECT_FALSE(Exists("C:\\list\\four.txt"));
  EXPECT_EQ(form_.shredderPage.lstShredFiles.Items(),
            (std::vector<std::string>{"C:\\list\\one.txt", "C:\\list\\two.txt", "C:\\list\\three.txt"}));
  for (const char* name : {"one", "two", "three"}) EXPECT_TRUE(Exists(std::string("C:\\list\\") + name + ".txt"));
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"Shredding Files Is Stopped!\r\nSaving 8000 Bytes"}));
  EXPECT_EQ(form_.shredderPage.cmdShredFiles.Caption(), "Shred Files");
  EXPECT_TRUE(form_.shredderPage.cmdShredFiles.Enabled());
  EXPECT_TRUE(form_.shredderPage.cmdShredFileAdd.Enabled());
  EXPECT_TRUE(form_.StopShredNow);
  EXPECT_FALSE(form_.shredderPage.shredRunning());
  EXPECT_EQ(QueuedEventCount(), 0u);
}

// A row whose file cannot be shredded, or that names no file the layer
// shows (gone, a ".." that stops at the root, a host link leading out of
// the machine), is no success: it stays listed and is counted, and nothing
// outside the listed files changes.
TEST_F(ShredderPageTest, AFileThatCannotBeShreddedOrIsNotThereStaysListedAndIsReported) {
  // two.txt is made read-only so its shred fails, and link.txt points outside the machine.
  ASSERT_TRUE(SetFileAttributesA("C:\\list\\two.txt", FILE_ATTRIBUTE_READONLY));
  fs::create_symlink(machine_.outside() / "sentinel.txt", machine_.hostPath("C:\\list\\link.txt"));
  // Four refusals: read-only, missing, a ".." path that stops at the root, and a link leaving the
  // machine. Each stays listed and is counted in the "4 Items" line.
  const std::vector<std::string> refused = {"C:\\list\\two.txt", "C:\\list\\missing.txt", "C:\\..\\..\\x.txt",
                                            "C:\\list\\link.txt"};
  AddFiles({"C:\\list\\one.txt"});
  AddFiles(refused);
  form_.shredderPage.cmdShredFiles_Click();
  EXPECT_EQ(form_.shredderPage.lstShredFiles.Items(), refused);
  EXPECT_FALSE(Exists("C:\\list\\one.txt"));
  std::ifstream kept(machine_.hostPath("C:\\list\\two.txt"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), std::string(2000, '2'));
  std::ifstream sentinel(machine_.outside() / "sentinel.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(sentinel), {}), "sentinel");
  EXPECT_TRUE(fs::is_symlink(machine_.hostPath("C:\\list\\link.txt")));
  // The run still reports success: only one.txt's 1000 bytes are saved.
  EXPECT_EQ(Prompts().back(),
            "Shredding Files Is Successfully Finished!\r\nSaving 1000 Bytes\r\n4 Items Could Not Be Shredded");
  EXPECT_TRUE(form_.shredderPage.cmdShredFiles.Enabled());
}

// A multiple selection appends every name each time, duplicates included, unlike a single file
// added again. Deleting rows 0 and 3 leaves the middle two, and Cancel adds nothing.
TEST_F(ShredderPageTest, AMultipleSelectionAppendsEveryFileEachTime) {
  for (int round = 0; round < 2; ++round) {
    Answers().Script("OK", "C:\\list\\one.txt|C:\\list\\two.txt");
    form_.shredderPage.cmdShredFileAdd_Click();
  }
  EXPECT_EQ(
      form_.shredderPage.lstShredFiles.Items(),
      (std::vector<std::string>{"C:\\list\\one.txt", "C:\\list\\two.txt", "C:\\list\\one.txt", "C:\\list\\two.txt"}));
  EXPECT_EQ(form_.cmdg.Flags, 0x80200);
  form_.shredderPage.lstShredFiles.Selected(0, true);
  form_.shredderPage.lstShredFiles.Selected(3, true);
  form_.shredderPage.cmdShredFileDelete_Click();
  EXPECT_EQ(form_.shredderPage.lstShredFiles.Items(),
            (std::vector<std::string>{"C:\\list\\two.txt", "C:\\list\\one.txt"}));
  Answers().Script("Cancel");
  form_.shredderPage.cmdShredFileAdd_Click();
  EXPECT_EQ(form_.shredderPage.lstShredFiles.ListCount(), 2);
}

TEST_F(ShredderPageTest, FoldersShredAndAStopLeavesTheRestListed) {
  // Folder x is offered twice but listed once.
  for (const char* folder : {"C:\\folders\\x", "C:\\folders\\y", "C:\\folders\\x"}) {
    Answers().Script("OK", folder);
    form_.shredderPage.cmdShredFolderAdd_Click();
  }
  ASSERT_EQ(form_.shredderPage.lstShredFolders.Items(), (std::vector<std::string>{"C:\\folders\\x", "C:\\folders\\y"}));
  // A stop queued at the first yield lets the bottom folder y finish (300 bytes) and leaves x
  // listed and whole.
  AtYield(YieldCount() + 1, [&] { QueueClick(form_.shredderPage.cmdShredFolders); });
  form_.shredderPage.cmdShredFolders_Click();
  EXPECT_FALSE(Exists("C:\\folders\\y"));
  EXPECT_TRUE(Exists("C:\\folders\\x\\x1.txt"));
  EXPECT_EQ(form_.shredderPage.lstShredFolders.Items(), (std::vector<std::string>{"C:\\folders\\x"}));
  EXPECT_EQ(Prompts().back(), "Shredding Folders Is Stopped!\r\nSaving 300 Bytes");
  EXPECT_EQ(form_.shredderPage.ShredProg.Style(), 3);

  // A second run shreds the remaining x (700 bytes); with the list empty, the button is disabled.
  form_.shredderPage.cmdShredFolders_Click();
  EXPECT_FALSE(Exists("C:\\folders\\x"));
  EXPECT_EQ(Prompts().back(), "Shredding Folders Is Successfully Finished!\r\nSaving 700 Bytes");
  EXPECT_FALSE(form_.shredderPage.cmdShredFolders.Enabled());
  EXPECT_EQ(form_.shredderPage.cmdShredFolders.Caption(), "Shred Folders");
}

TEST_F(ShredderPageTest, FreeSpaceIsFilledToTheLastClusterAndEveryFillFileGoes) {
  // The budget is above the drive's 24 MiB, so the drive filling up is what ends the write.
  platform::files::SetWriteBudget(64ull * 1024 * 1024);
  form_.shredderPage.Drv.Drive("f");
  form_.shredderPage.chkShredFreeSpace.Value(vbChecked);
  const std::uint64_t freeBefore = FreeBytes("F:\\");
  ASSERT_GT(freeBefore, 20'000'000u);  // two numbered files and the rest
  platform::files::ResetPeakUsedBytes('F');
  Answers().Script("Yes");
  form_.shredderPage.cmdShredDrive_Click();
  // The peak equals the whole capacity, so at one point every free cluster was used. Free space
  // then returns to what it was before.
  EXPECT_EQ(platform::files::PeakUsedBytes('F'), kFillDrive);  // every free cluster was written
  EXPECT_EQ(FreeBytes("F:\\"), freeBefore);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(machine_.hostPath("F:\\")))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // Only the two files that were there before remain; the real TmpShred.1 keeps its "not ours"
  // content.
  EXPECT_EQ(names, (std::vector<std::string>{"TmpShred.1", "keep.txt"}));
  std::ifstream before(machine_.hostPath("F:\\TmpShred.1"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(before), {}), "not ours");
  EXPECT_EQ(Prompts().back(), "Shred Free Space Is Successfully Finished!");
  EXPECT_TRUE(form_.StopShredNow);
  EXPECT_TRUE(form_.shredderPage.Drv.Enabled());
  EXPECT_FALSE(form_.shredderPage.ShredProg.Visible());
  // A free-space wipe never offers to format.
  EXPECT_TRUE(platform::TheJournal().Of("SHFormatDrive").empty());
}

// Fill files written before the budget ran out are deleted all the same, and free space returns to
// its earlier value.
TEST_F(ShredderPageTest, AFillCutShortStillDeletesItsFiles) {
  // The write budget ends the fill early, as a full drive would.
  platform::files::SetWriteBudget(12'000'000);
  form_.shredderPage.Drv.Drive("f");
  form_.shredderPage.chkShredFreeSpace.Value(vbChecked);
  const std::uint64_t freeBefore = FreeBytes("F:\\");
  Answers().Script("Yes");
  form_.shredderPage.cmdShredDrive_Click();
  EXPECT_EQ(FreeBytes("F:\\"), freeBefore);
  EXPECT_FALSE(Exists("F:\\TmpShred.2"));
  EXPECT_FALSE(Exists("F:\\TmpShred.x"));
  EXPECT_TRUE(Exists("F:\\TmpShred.1"));
}

TEST_F(ShredderPageTest, AFillThatCannotWriteSaysSo) {
  // The message repeats the drive letter as the box holds it, lower case "h:".
  form_.shredderPage.Drv.Drive("h");  // read-only
  form_.shredderPage.chkShredFreeSpace.Value(vbChecked);
  Answers().Script("Yes");
  form_.shredderPage.cmdShredDrive_Click();
  EXPECT_EQ(Prompts().back(), "Shred Free Space Is Not Finished!\r\nThe free space of h: could not be filled");
  EXPECT_TRUE(form_.StopShredNow);
}

// The names on F:'s host folder, sorted.
std::vector<std::string> HostNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The disk under F: fills (ENOSPC) long before the 24 MB the drive table
// gives it: the wipe still finishes, as a full drive does, and says so.
TEST_F(ShredderPageTest, AWipeWhoseHostFillsBeforeTheDriveFinishesAndLeavesNoFillFile) {
  form_.shredderPage.Drv.Drive("f");
  form_.shredderPage.chkShredFreeSpace.Value(vbChecked);
  // The host under F has room for 15,000,000 bytes, less than the drive's free space.
  platform::files::SetHostRoom('F', 15'000'000);
  const std::uint64_t freeBefore = FreeBytes("F:\\");
  platform::files::ResetPeakUsedBytes('F');
  Answers().Script("Yes");
  form_.shredderPage.cmdShredDrive_Click();
  EXPECT_EQ(Prompts().back(), "Shred Free Space Is Successfully Finished!");
  // Every byte the host had was written: the peak stands at what the drive
  // held before plus the host's room, to the cluster.
  EXPECT_GE(platform::files::PeakUsedBytes('F'), kFillDrive - freeBefore + 15'000'000 - 4096);
  EXPECT_EQ(HostNames(machine_.hostPath("F:\\")), (std::vector<std::string>{"TmpShred.1", "keep.txt"}));
  EXPECT_EQ(FreeBytes("F:\\"), freeBefore);
  // Restores unlimited host room for later tests on the machine.
  platform::files::SetHostRoom('F', std::nullopt);
}

// Half way through, the drive is taken out or write-protected: the wipe
// says it is not finished, and no fill file stays behind on the drive.
TEST_F(ShredderPageTest, ADriveTakenOutOrWriteProtectedDuringAWipeKeepsNoFillFile) {
  struct Change {
    bool mediaPresent, readOnly;
  };
  // Two rounds: the media is taken out, or the drive turns read-only.
  for (Change change : {Change{false, false}, Change{true, true}}) {
    form_.shredderPage.Drv.Drive("f");
    form_.shredderPage.chkShredFreeSpace.Value(vbChecked);
    // Changed at the first yield after a fill file of ours was written.
    bool changed = false;
    SetTurnObserver([&] {
      // The change happens at the first turn after our second-numbered fill file exists, so a fill
      // file is on the drive when writes start failing.
      if (!changed && Exists("F:\\TmpShred.2"))
        changed = platform::files::ChangeDrive('F', change.mediaPresent, change.readOnly);
    });
    Answers().Script("Yes");
    form_.shredderPage.cmdShredDrive_Click();
    SetTurnObserver(nullptr);
    ASSERT_TRUE(changed);
    // The drive is made whole again before its folder is read, and so the second round starts on a
    // normal drive.
    ASSERT_TRUE(platform::files::ChangeDrive('F', true, false));
    EXPECT_EQ(Prompts().back(), "Shred Free Space Is Not Finished!\r\nThe free space of f: could not be filled");
    EXPECT_EQ(HostNames(machine_.hostPath("F:\\")), (std::vector<std::string>{"TmpShred.1", "keep.txt"}))
        << "media " << change.mediaPresent << ", read-only " << change.readOnly;
    EXPECT_TRUE(form_.StopShredNow);
  }
}

// The drive goes (or turns read-only) after the first file of a shred: the
// files not yet shredded stay listed and untouched, and are counted.
TEST_F(ShredderPageTest, ADriveTakenOutOrWriteProtectedDuringAShredLeavesTheRestListedAndWhole) {
  // Two rounds: the media is taken out, or the drive turns read-only.
  struct Change {
    bool mediaPresent, readOnly;
  };
  for (Change change : {Change{false, false}, Change{true, true}}) {
    const std::vector<std::string> rows = {"E:\\a.txt", "E:\\docs\\b.txt", "E:\\docs\\deep\\c.txt"};
    for (const auto& row : rows) form_.shredderPage.lstShredFiles.AddItem(row);
    bool changed = false;
    // Rows go bottom first, so this fires once c.txt alone is shredded. a.txt and b.txt then fail:
    // they stay listed with their bytes whole, and only c.txt's 100 bytes are saved.
    SetTurnObserver([&] {
      if (!changed && !Exists(rows.back()))
        changed = platform::files::ChangeDrive('E', change.mediaPresent, change.readOnly);
    });
    form_.shredderPage.cmdShredFiles_Click();
    SetTurnObserver(nullptr);
    ASSERT_TRUE(changed);
    ASSERT_TRUE(platform::files::ChangeDrive('E', true, false));
    EXPECT_EQ(form_.shredderPage.lstShredFiles.Items(), (std::vector<std::string>{rows[0], rows[1]}));
    EXPECT_EQ(ReadHostFile(machine_.hostPath(rows[0])), std::string(5000, 'a'));
    EXPECT_EQ(ReadHostFile(machine_.hostPath(rows[1])), std::string(3000, 'b'));
    EXPECT_EQ(Prompts().back(),
              "Shredding Files Is Successfully Finished!\r\nSaving 100 Bytes\r\n2 Items Could Not Be Shredded");
    // Clears the rows and puts c.txt back so the next round starts from the same three files.
    form_.shredderPage.lstShredFiles.Clear();
    machine_.Put("docs/deep/c.txt", std::string(100, 'c'), 'E');
  }
}

// However many files a folder holds, shredding them one by one from the
// list reads it from the host the same number of times: a look-up that
// finds no file (each row is asked after its shred) reads no listing.
TEST_F(ShredderPageTest, ShreddingAFolderOfFilesReadsItNoMoreOftenForFourTimesTheFiles) {
  // Creates count one-byte files in a new folder, lists them all, shreds them and returns how many
  // folder reads the run took.
  auto readsToShred = [&](int count) {
    const std::string folder = "C:\\many" + std::to_string(count);
    for (int i = 0; i < count; ++i)
      machine_.Put("many" + std::to_string(count) + "/File " + std::to_string(i) + ".dat", "d");
    for (int i = 0; i < count; ++i)
      form_.shredderPage.lstShredFiles.AddItem(folder + "\\File " + std::to_string(i) + ".dat");
    std::uint64_t before = platform::files::FolderReads();
    form_.shredderPage.cmdShredFiles_Click();
    EXPECT_EQ(form_.shredderPage.lstShredFiles.ListCount(), 0);
    EXPECT_TRUE(fs::is_empty(machine_.hostPath(folder)));
    return platform::files::FolderReads() - before;
  };
  std::uint64_t few = readsToShred(20);
  // Four times the files takes no more reads, and at most three in all.
  EXPECT_EQ(readsToShred(80), few);
  EXPECT_LE(few, 3u);
}

// The Open dialog can return 32,767 characters of names: 2,000 files of a
// folder fit and are 2,000 rows; a choice longer than that is refused in a
// box, not cut short, and adds nothing.
TEST_F(ShredderPageTest, EveryChosenFileIsARowAndAChoiceTooLongForTheDialogIsRefusedInABox) {
  // Builds one Open-dialog answer of count pipe-separated paths.
  auto choose = [&](int count, const std::string& stem) {
    std::string answer;
    for (int i = 0; i < count; ++i) answer += (i ? "|C:\\many\\" : "C:\\many\\") + stem + std::to_string(i) + ".txt";
    Answers().Script("OK", answer);
    form_.shredderPage.cmdShredFileAdd_Click();
  };
  choose(2000, "f");
  ASSERT_EQ(form_.shredderPage.lstShredFiles.ListCount(), 2000);
  EXPECT_EQ(form_.shredderPage.lstShredFiles.List(0), "C:\\many\\f0.txt");
  EXPECT_EQ(form_.shredderPage.lstShredFiles.List(1999), "C:\\many\\f1999.txt");
  EXPECT_TRUE(Prompts().empty());

  // The longer names make the answer too long. A box saying nothing was added is shown, and the
  // 2000 rows stay as they were.
  choose(3000, "a rather longer file name ");
  EXPECT_EQ(form_.shredderPage.lstShredFiles.ListCount(), 2000);
  ASSERT_EQ(Prompts().size(), 1u);
  EXPECT_NE(Prompts()[0].find("Nothing was added"), std::string::npos);
}

struct DriveShredCase {
  // formatted says whether SHFormatDrive should be journaled for that answer.
  const char* formatAnswer;  // the message-box answer to the format offer
  bool formatted;
};

class WholeDriveShredTest : public ShredderPageTest, public ::testing::WithParamInterface<DriveShredCase> {};

TEST_P(WholeDriveShredTest, TheDataDriveIsEmptiedAndOnlyItIsTouched) {
  form_.shredderPage.Drv.Drive("e");
  // Answers are used in order: the confirm question, then the format offer, then "Format" for the
  // format dialog.
  Answers().Script(ScriptedAnswer{"Yes", std::nullopt, "All data on the selected drive will be lost. Continue?"});
  Answers().Script(GetParam().formatAnswer);
  Answers().Script("Format");
  form_.shredderPage.cmdShredDrive_Click();
  // E is emptied while C's system file and F's kept file stay.
  EXPECT_TRUE(fs::is_empty(machine_.hostPath("E:\\")));
  EXPECT_TRUE(Exists("C:\\keep\\system.txt"));
  EXPECT_TRUE(Exists("F:\\keep.txt"));
  EXPECT_EQ(Prompts().back(),
            "Shred Drive Is Successfully Finished!\r\n\r\nDo you want to format this drive?\r\n"
            "[Formatting is recommended to delete the system files].");
  auto formats = platform::TheJournal().Of("SHFormatDrive");
  if (GetParam().formatted) {
    ASSERT_EQ(formats.size(), 1u);
    // The first argument is the window handle in hex; the other three are compared as the page
    // passes them.
    EXPECT_EQ(formats[0].args,
              (std::vector<std::string>{HexText(static_cast<std::uint32_t>(form_.hWnd())), "4", "0", "1"}));
  } else {
    EXPECT_TRUE(formats.empty());
    // With "No", the scripted "Format" answer is never used, so the queue is emptied here.
    Answers().Reset();
  }
  EXPECT_TRUE(form_.StopShredNow);
  EXPECT_EQ(form_.shredderPage.ShredProg.Value(), 0.0f);
  EXPECT_TRUE(form_.shredderPage.cmdShredFiles.Enabled());
}

INSTANTIATE_TEST_SUITE_P(FormatOffer, WholeDriveShredTest,
                         ::testing::Values(DriveShredCase{"Yes", true}, DriveShredCase{"No", false}));

// C: is refused before any question: only one prompt is shown and the system file stays.
TEST_F(ShredderPageTest, TheSystemDriveIsRefusedAndNoToTheQuestionChangesNothing) {
  form_.shredderPage.Drv.Drive("c");
  form_.shredderPage.cmdShredDrive_Click();
  ASSERT_EQ(Prompts().size(), 1u);
  EXPECT_NE(Prompts()[0].find("holds Windows or this program"), std::string::npos);
  EXPECT_TRUE(Exists("C:\\keep\\system.txt"));

  form_.shredderPage.Drv.Drive("e");
  // Answering "No" to the confirm shreds nothing and leaves the button enabled and no run going.
  Answers().Script("No");
  form_.shredderPage.cmdShredDrive_Click();
  EXPECT_TRUE(Exists("E:\\a.txt"));
  EXPECT_TRUE(form_.shredderPage.cmdShredDrive.Enabled());
  EXPECT_FALSE(form_.shredderPage.shredRunning());
}

TEST_F(ShredderPageTest, ADriveBoxEntryThatIsNeitherFixedNorRemovableWalksBack) {
  // The drive type is the same with or without the trailing backslash.
  EXPECT_EQ(GetDriveTypeA("c:"), GetDriveTypeA("c:\\"));
  form_.shredderPage.Drv.Drive("g");  // network
  // Only fixed and removable drives are accepted. The network G steps back to f:, and the CD-ROM D
  // steps back to c:.
  EXPECT_EQ(form_.shredderPage.Drv.Drive().substr(0, 2), "f:");
  form_.shredderPage.Drv.Drive("d");  // CD-ROM, after the fixed C:
  EXPECT_EQ(form_.shredderPage.Drv.Drive().substr(0, 2), "c:");
}

TEST_F(ShredderPageTest, MyDelFileShredsATreeWithItsHiddenFiles) {
  // The hidden b.txt must be shredded like any other file.
  ASSERT_TRUE(SetFileAttributesA("E:\\docs\\b.txt", FILE_ATTRIBUTE_HIDDEN));
  form_.ShredBytesDone = 0;
  form_.shredderPage.MyDelFile("E:\\docs");
  EXPECT_FALSE(Exists("E:\\docs"));
  EXPECT_TRUE(Exists("E:\\a.txt"));
  // The 3100 part is b.txt's 3000 bytes plus c.txt's 100; a.txt, outside the tree, adds nothing.
  EXPECT_EQ(form_.ShredBytesDone, 3100.0 + 2 * 100000.0);
}

}  // namespace
}  // namespace tessaly::testing
