/*
 * Tests the drive, folder and file list controls of a small form against a temporary machine with
 * a fixed set of drives, folders and files. The fixture resets the forms runtime before building
 * the machine and again on teardown. It then sets attributes on four files so the file list's
 * attribute filters have something to tell apart. Each test reaches its lists through the form's
 * default instance, which loads on first use; its Change handlers append to a log that the tests
 * compare with expected event sequences.
 */
#include <gtest/gtest.h>

#include "platform/files/kernel32_files.h"
#include "platform/forms/forms.h"
#include "fixtures/error_capture.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;

// A form whose drive and folder lists log each Change with the new value, so tests can count
// Change events and see what each one reported.
class ListsForm : public Form {
 public:
  ListsForm() : Form("frmLists") {
    TSY_ON(drvList, Change, drvList_Change);
    TSY_ON(dirList, Change, dirList_Change);
  }
  TSY_CONTROL(DriveListBox, drvList);
  TSY_CONTROL(DirListBox, dirList);
  TSY_CONTROL(FileListBox, fileList);
  std::vector<std::string> log;
  void drvList_Change() { log.push_back("drvList_Change " + drvList.Drive()); }
  void dirList_Change() { log.push_back("dirList_Change " + dirList.Path()); }
};
// Each call returns the same default instance until the runtime is reset, so every test shares one
// form.
ListsForm& frmLists() { return DefaultInstance<ListsForm>(); }

// Gives each drive an 8 MiB capacity, with media present and no share unless given, so only drives
// that differ need extra arguments.
platform::DriveDescription Drive(char letter, platform::DriveType type, std::string label = "", bool media = true,
                                 std::string share = "") {
  platform::DriveDescription d;
  d.letter = letter;
  d.type = type;
  d.label = std::move(label);
  d.capacity = 8 * 1024 * 1024;
  d.mediaPresent = media;
  d.share = std::move(share);
  return d;
}

// C: (the system drive, "SYSTEM"), A: removable without media, D: CD-ROM,
// E: fixed without a label, F: RAM disk, N: network, R: fixed without media.
platform::MachineBuilder Drives() {
  // Only E:, F:, N: and R: are added here; the A:, C: and D: drives in the list come from the base
  // machine that TestMachine builds. The folder Sub.chk matches *.chk but must not appear in file
  // lists.
  return TestMachine(platform::OsKind::WinXP)
      .drive(Drive('E', platform::DriveType::Fixed))
      .drive(Drive('F', platform::DriveType::RamDisk, "RAMDISK"))
      .drive(Drive('N', platform::DriveType::Remote, "", true, "\\\\server\\share"))
      .drive(Drive('R', platform::DriveType::Fixed, "GONE", false))
      .file("C:\\Files\\b.chk", "1")
      .file("C:\\Files\\A.CHK", "1")
      .file("C:\\Files\\hidden.chk", "1")
      .file("C:\\Files\\system.chk", "1")
      .file("C:\\Files\\readonly.chk", "1")
      .file("C:\\Files\\plain.chk", "1")
      .file("C:\\Files\\other.txt", "1")
      .file("C:\\Files\\Long Name File.chk", "1")
      .folder("C:\\Files\\Sub.chk")
      .folder("C:\\Files\\zeta")
      .folder("C:\\Files\\Alpha");
}

class FileSystemLists : public ::testing::Test {
 protected:
  // The comma operator runs ResetFormsRuntime before Drives() builds the machine, so machine_
  // starts against a fresh runtime; the attribute calls below then act on that machine.
  FileSystemLists() : machine_((ResetFormsRuntime(), Drives())) {
    SetFileAttributesA("C:\\Files\\hidden.chk", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    SetFileAttributesA("C:\\Files\\system.chk", FILE_ATTRIBUTE_SYSTEM);
    SetFileAttributesA("C:\\Files\\readonly.chk", FILE_ATTRIBUTE_READONLY);
    SetFileAttributesA("C:\\Files\\plain.chk", FILE_ATTRIBUTE_NORMAL);
  }
  ~FileSystemLists() override { ResetFormsRuntime(); }
  TempMachine machine_;
};

TEST_F(FileSystemLists, DriveListShowsEachDriveAsTheRuntimeDoes) {
  DriveListBox& drives = frmLists().drvList;
  // Each entry is the lowercase letter, followed by the label or a network drive's share in
  // brackets. E: has no label, and R: has no media despite its label, so both show the letter
  // alone.
  EXPECT_EQ(drives.Items(), (std::vector<std::string>{"a:", "c: [SYSTEM]", "d:", "e:", "f: [RAMDISK]",
                                                      "n: [\\\\server\\share]", "r:"}));
  EXPECT_EQ(drives.Drive(), "c: [SYSTEM]");  // the current drive
  frmLists().log.clear();
  // "E" and "e:" name the same drive, so only the first raises Change; the full displayed text of
  // N: is accepted as well.
  drives.Drive("E");
  drives.Drive("e:");  // the same drive: no Change
  drives.Drive("n: [\\\\server\\share]");
  EXPECT_EQ(frmLists().log, (std::vector<std::string>{"drvList_Change e:", "drvList_Change n: [\\\\server\\share]"}));
  // An unknown letter and a string with no drive letter both give error 68, and the selection
  // stays on N:.
  EXPECT_EQ(ErrorOf([&] { drives.Drive("q:"); }), 68);
  EXPECT_EQ(ErrorOf([&] { drives.Drive("?"); }), 68);
  EXPECT_EQ(drives.Drive(), "n: [\\\\server\\share]");
}

TEST_F(FileSystemLists, FileListFiltersByPatternAndAttributes) {
  FileListBox& files = frmLists().fileList;
  files.Pattern("*.chk");
  // The trailing backslash is dropped from the stored path.
  files.Path("C:\\Files\\");
  EXPECT_EQ(files.Path(), "C:\\Files");
  // Sorted ignoring case; no folders (Sub.chk); hidden and system left out.
  EXPECT_EQ(files.Items(),
            (std::vector<std::string>{"A.CHK", "b.chk", "Long Name File.chk", "plain.chk", "readonly.chk"}));
  // With hidden and system on and read-only and normal off, readonly.chk and plain.chk drop out.
  // The three files whose attributes were never set stay listed.
  files.Hidden(true);
  files.System(true);
  files.ReadOnly(false);
  files.Normal(false);
  EXPECT_EQ(files.Items(),
            (std::vector<std::string>{"A.CHK", "b.chk", "hidden.chk", "Long Name File.chk", "system.chk"}));
  files.Normal(true);
  // Several masks can be joined with ';'; "a*" matches A.CHK regardless of case, and the folder
  // Alpha is still left out.
  files.Pattern("*.txt;a*");
  EXPECT_EQ(files.Items(), (std::vector<std::string>{"A.CHK", "other.txt"}));
  // The alias matches too: "Long Name File.chk" is "LONGNA~1.CHK".
  files.Pattern("LONGNA~1.*");
  EXPECT_EQ(files.Items(), (std::vector<std::string>{"Long Name File.chk"}));
  // An empty pattern reads back as "*.*". ReadOnly is still off, so every file but readonly.chk
  // counts, giving 7.
  files.Pattern("");
  EXPECT_EQ(files.Pattern(), "*.*");
  EXPECT_EQ(files.ListCount(), 7);
}

TEST_F(FileSystemLists, FileListReReadsOnlyWhenAskedAndKeepsItsListOnErrors) {
  FileListBox& files = frmLists().fileList;
  files.Pattern("*.txt");
  files.Path("c:\\files");
  ASSERT_EQ(files.ListCount(), 1);
  CreateDirectoryA("C:\\Empty", nullptr);
  HANDLE h = CreateFileA("C:\\Files\\new.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  CloseHandle(h);
  // The list is a snapshot: new.txt appears only after Refresh, and the empty folder created above
  // does not affect it.
  EXPECT_EQ(files.ListCount(), 1);
  files.Refresh();
  EXPECT_EQ(files.ListCount(), 2);
  struct {
    const char* path;
    int error;
  } cases[] = {{"C:\\Missing", 76}, {"C:\\Files\\other.txt", 76}, {"Q:\\", 68}, {"R:\\", 71}, {"D:\\", 71}};
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf([&] { files.Path(c.path); }), c.error) << c.path;
    EXPECT_EQ(files.Path(), "c:\\files") << c.path;
    EXPECT_EQ(files.ListCount(), 2) << c.path;
  }
  files.Path("C:\\Empty");
  EXPECT_EQ(files.ListCount(), 0);
  // A bare drive reads back as that drive's root with a backslash.
  files.Path("E:");
  EXPECT_EQ(files.Path(), "E:\\");
}

TEST_F(FileSystemLists, DirListShowsSubfoldersAndAncestors) {
  DirListBox& dirs = frmLists().dirList;
  frmLists().log.clear();
  dirs.Path("C:\\Files");
  // The comparison ignores case and a trailing backslash, so this second call raises no Change.
  dirs.Path("c:\\FILES\\");  // the same folder: no Change
  EXPECT_EQ(frmLists().log, (std::vector<std::string>{"dirList_Change C:\\Files"}));
  // Items holds the current folder's subfolders as full paths, sorted ignoring case.
  EXPECT_EQ(dirs.Items(), (std::vector<std::string>{"C:\\Files\\Alpha", "C:\\Files\\Sub.chk", "C:\\Files\\zeta"}));
  // Negative indexes walk up the tree: -1 is the current folder and -2 its parent; anything past
  // the root, or past the last subfolder, reads as "".
  EXPECT_EQ(dirs.List(-1), "C:\\Files");
  EXPECT_EQ(dirs.List(-2), "C:\\");
  EXPECT_EQ(dirs.List(-3), "");
  EXPECT_EQ(dirs.List(3), "");
  EXPECT_EQ(ErrorOf([&] { dirs.Path("C:\\Files\\Nothing"); }), 76);
  // At the root, -2 is already empty, and C:\Files is now listed as a subfolder.
  dirs.Path("C:\\");
  EXPECT_EQ(dirs.List(-2), "");
  EXPECT_NE(std::find(dirs.Items().begin(), dirs.Items().end(), "C:\\Files"), dirs.Items().end());
}

TEST_F(FileSystemLists, DriveListSeesNewDrivesOnlyAfterRefresh) {
  DriveListBox& drives = frmLists().drvList;
  drives.Drive("f");
  // A drive mapped while the program runs: the machine is opened afresh
  // with one more drive; the form and its list stay.
  machine_.Reconfigure([](platform::MachineDescription& description) {
    // Reconfigure reopens the machine with an extra fixed drive G:. GetDriveTypeA returns 3
    // (DRIVE_FIXED) once the machine sees it.
    description.drives.push_back(Drive('G', platform::DriveType::Fixed, "NEW"));
  });
  ASSERT_EQ(GetDriveTypeA("G:\\"), 3u);
  // Until Refresh, the list keeps its 7 entries and rejects "g" with 68.
  EXPECT_EQ(drives.ListCount(), 7);
  EXPECT_EQ(ErrorOf([&] { drives.Drive("g"); }), 68);
  drives.Refresh();
  // After Refresh, a: c: d: e: f: take indexes 0 to 4, so G: lands at 5, before n:.
  EXPECT_EQ(drives.List(5), "g: [NEW]");
  EXPECT_EQ(drives.Drive(), "f: [RAMDISK]");  // the selection follows its drive
}

}  // namespace
}  // namespace tessaly::testing
