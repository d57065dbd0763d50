/*
 * Drives the scripting FileSystemObject over a temporary machine and checks both its results and
 * the error numbers it raises. Files are placed from the host with Put, or through the object and
 * the Win32 calls that share its machine, and are read back from the host with HostContent.
 * ErrorOf runs a call and yields the number it raised, so each table pairs a call with the number
 * it expects. Several checks depend on order: partial deletions are inspected after a failure, and
 * free space is read before any file is placed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/file_seams.h"
#include "platform/files/file_system_object.h"
#include "platform/files/kernel32_files.h"
#include "platform/files/stand_in.h"
#include "fixtures/error_capture.h"
#include "fixtures/temp_machine.h"

namespace {

using namespace platform::scripting;
using tessaly::testing::DriveTableMachine;
using tessaly::testing::ErrorOf;
using tessaly::testing::SmallDriveMachine;
using tessaly::testing::TempMachine;
namespace fs = std::filesystem;

TEST(FileSystemObject, ExistsTestsAndDrives) {
  TempMachine m(DriveTableMachine());
  FileSystemObject fso;
  // Read before any file is placed, so this is the image's own free space and the baseline for the
  // cluster arithmetic below.
  std::uint64_t imageFree = fso.GetDrive("C").FreeSpace();
  m.Put("a.txt", std::string(5000, 'a'));
  m.Put("Dir/x.txt", "x");
  m.Reopen();  // the next start sees the files placed from outside
  struct Case {
    const char* path;
    bool file, folder;
  } cases[] = {
      {"C:\\a.txt", true, false},     {"c:\\A.TXT", true, false},
      {"C:\\a.txt\\", false, false},  {"", false, false},
      {"C:\\*.txt", false, false},    {"C:\\Dir", false, true},
      {"C:\\Dir\\", false, true},     {"C:\\", false, true},
      {"C:\\D?r", false, false},      {"Q:\\a.txt", false, false},
      {"Q:\\", false, false},         {"D:\\x", false, false},
      {"C:\\none.txt", false, false}, {"C:\\No\\x", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fso.FileExists(c.path), c.file) << c.path;
    EXPECT_EQ(fso.FolderExists(c.path), c.folder) << c.path;
  }
  // A letter alone, with a colon or with a root separator all count; a second letter, a folder
  // path, a digit or the empty string do not.
  for (const char* d : {"c", "C:", "c:\\", "D", "e:"}) EXPECT_TRUE(fso.DriveExists(d)) << d;
  for (const char* d : {"q", "Q:\\", "", "cc", "C:\\Dir", "1"}) EXPECT_FALSE(fso.DriveExists(d)) << d;

  Drive c = fso.GetDrive("c:\\");
  EXPECT_EQ(c.DriveLetter(), "C");
  EXPECT_EQ(c.Path(), "C:");
  EXPECT_EQ(c.DriveType(), DriveKind::Fixed);
  EXPECT_TRUE(c.IsReady());
  EXPECT_EQ(c.VolumeName(), "SYSTEM");
  EXPECT_EQ(c.FileSystem(), "NTFS");
  EXPECT_EQ(c.TotalSize(), 16ull << 20);
  // 5000 bytes fill two 4096-byte clusters (8192), and the 1-byte x.txt still takes one whole
  // cluster (4096).
  std::uint64_t free = imageFree - 8192 - 4096;  // a.txt: 2 clusters, x.txt: 1
  EXPECT_EQ(c.FreeSpace(), free);
  EXPECT_EQ(c.AvailableSpace(), free);

  Drive d = fso.GetDrive("D");
  EXPECT_EQ(d.DriveType(), DriveKind::CdRom);
  // D is a CD drive that is not ready, so its type is known but every volume query raises the same
  // number.
  EXPECT_FALSE(d.IsReady());
  EXPECT_EQ(ErrorOf([&] { d.VolumeName(); }), 71);
  EXPECT_EQ(ErrorOf([&] { d.FileSystem(); }), 71);
  EXPECT_EQ(ErrorOf([&] { d.TotalSize(); }), 71);
  EXPECT_EQ(ErrorOf([&] { d.FreeSpace(); }), 71);
  EXPECT_EQ(ErrorOf([&] { d.AvailableSpace(); }), 71);
  EXPECT_EQ(ErrorOf([&] { fso.GetDrive("q:"); }), 68);
  // A folder path is rejected with its own number, unlike an unmapped letter.
  EXPECT_EQ(ErrorOf([&] { fso.GetDrive("C:\\Dir"); }), 5);
}

TEST(FileSystemObject, FilesFoldersAndVersions) {
  auto builder = DriveTableMachine();
  // The zero bias keeps the exact date text checked below from shifting by a time zone.
  builder.description().timeZoneBias = 0;
  TempMachine m(builder);
  FileSystemObject fso;
  fso.CreateFolder("C:\\Data");
  fso.CreateTextFile("C:\\Data\\Notes.txt").Write("12345");
  m.Put("Data/Sub/more.bin", std::string(100, 'm'));
  m.Put("standin.dll", platform::files::StandInLine({{"version", "5.1.2600.2180"}, {"module", "x"}}) + "pad");
  m.Put("noversion.dll", platform::files::StandInLine({{"module", "x"}}));
  m.Put("plain.dll", "MZ\x90");

  File file = fso.GetFile("c:\\data\\NOTES.TXT");
  EXPECT_EQ(file.Name(), "Notes.txt");
  EXPECT_EQ(file.Path(), "C:\\Data\\Notes.txt");
  // Path and Name come back in the stored case although the lookup spelled them otherwise.
  EXPECT_EQ(file.Size(), 5u);
  EXPECT_EQ(file.Attributes(), FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(platform::forms::DateText(file.DateLastModified()), "6/15/2006 12:00:00 PM");
  Folder folder = fso.GetFolder("c:\\DATA\\");
  EXPECT_EQ(folder.Name(), "Data");
  EXPECT_EQ(folder.Path(), "C:\\Data");
  // 105 is Notes.txt (5 bytes) plus Sub/more.bin (100 bytes), so a folder's size includes its
  // subfolders.
  EXPECT_EQ(folder.Size(), 105u);
  EXPECT_EQ(folder.Attributes() & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  // The drive root has an empty name.
  EXPECT_EQ(fso.GetFolder("C:\\").Name(), "");

  EXPECT_EQ(fso.GetFileVersion("C:\\standin.dll"), "5.1.2600.2180");
  EXPECT_EQ(fso.GetFileVersion("C:\\noversion.dll"), "");
  EXPECT_EQ(fso.GetFileVersion("C:\\plain.dll"), "");
  // A copy keeps its identity: it is in the content.
  fso.CopyFile("C:\\standin.dll", "C:\\Data\\");
  EXPECT_EQ(fso.GetFileVersion("C:\\Data\\standin.dll"), "5.1.2600.2180");

  struct Case {
    const char* what;
    std::function<void()> call;
    int expected;
  } cases[] = {
      {"file missing", [&] { fso.GetFile("C:\\none.txt"); }, 53},
      {"file is a folder", [&] { fso.GetFile("C:\\Data"); }, 53},
      {"folder missing", [&] { fso.GetFolder("C:\\None"); }, 76},
      {"folder is a file", [&] { fso.GetFolder("C:\\plain.dll"); }, 76},
      {"file unmapped", [&] { fso.GetFile("Q:\\x"); }, 68},
      {"version missing", [&] { fso.GetFileVersion("C:\\none.dll"); }, 53},
      {"version missing folder", [&] { fso.GetFileVersion("C:\\No\\none.dll"); }, 53},
      {"create folder exists", [&] { fso.CreateFolder("C:\\Data"); }, 58},
      {"create folder parent missing", [&] { fso.CreateFolder("C:\\No\\Sub"); }, 76},
      {"create folder write-protected", [&] { fso.CreateFolder("E:\\New"); }, 70},
      {"entry gone since",
       [&] {
         // The File object is taken while the file exists and is then deleted behind it, so Size
         // must ask again and fail the same way as a missing file.
         File gone = fso.GetFile("C:\\plain.dll");
         DeleteFileA("C:\\plain.dll");
         gone.Size();
       },
       53},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.call), c.expected) << c.what;
}

TEST(FileSystemObject, DeleteFileAndCopyFile) {
  TempMachine m(DriveTableMachine());
  FileSystemObject fso;
  m.Put("K/a.tmp", "a");
  m.Put("K/b.tmp", "b");
  m.Put("K/c.tmp", "c");
  m.Put("K/keep.txt", "k");
  fs::create_directories(m.drive() / "K" / "dir.tmp");
  // Read-only b.tmp sorts between a.tmp and c.tmp, which is why a.tmp is gone and c.tmp is not
  // after the failure.
  SetFileAttributesA("C:\\K\\b.tmp", FILE_ATTRIBUTE_READONLY);
  // Stops at the read-only file; what was deleted stays deleted.
  EXPECT_EQ(ErrorOf([&] { fso.DeleteFile("C:\\K\\*.tmp"); }), 70);
  EXPECT_FALSE(fs::exists(m.drive() / "K" / "a.tmp"));
  EXPECT_TRUE(fs::exists(m.drive() / "K" / "b.tmp"));
  EXPECT_TRUE(fs::exists(m.drive() / "K" / "c.tmp"));
  // Force gets past the read-only attribute, yet a folder whose name matches the wildcard is left
  // alone.
  fso.DeleteFile("C:\\K\\*.tmp", true);
  EXPECT_FALSE(fs::exists(m.drive() / "K" / "b.tmp"));
  EXPECT_FALSE(fs::exists(m.drive() / "K" / "c.tmp"));
  EXPECT_TRUE(fs::is_directory(m.drive() / "K" / "dir.tmp"));
  EXPECT_TRUE(fs::exists(m.drive() / "K" / "keep.txt"));

  m.Put("held.txt", "h");
  m.Put("image.dll", "i");
  m.Put("ro.txt", "r");
  SetFileAttributesA("C:\\ro.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
  platform::files::HoldFileByOtherProcess("C:\\held.txt", platform::files::HoldMode::DenyWrite);
  platform::files::MarkFileInUse("C:\\image.dll");
  m.Put("Dst/exists.txt", "old");
  struct Case {
    const char* what;
    std::function<void()> call;
    int expected;
  } cases[] = {
      {"delete nothing matched", [&] { fso.DeleteFile("C:\\K\\*.none"); }, 53},
      {"delete a folder", [&] { fso.DeleteFile("C:\\K\\dir.tmp"); }, 53},
      {"delete in missing folder", [&] { fso.DeleteFile("C:\\No\\*.*"); }, 76},
      {"delete unmapped", [&] { fso.DeleteFile("Q:\\*.*"); }, 68},
      {"delete held", [&] { fso.DeleteFile("C:\\held.txt"); }, 70},
      {"delete held forced", [&] { fso.DeleteFile("C:\\held.txt", true); }, 70},
      {"delete in-use image", [&] { fso.DeleteFile("C:\\image.dll"); }, 70},
      {"copy exists no overwrite", [&] { fso.CopyFile("C:\\K\\keep.txt", "C:\\Dst\\exists.txt", false); }, 58},
      {"copy onto read-only", [&] { fso.CopyFile("C:\\K\\keep.txt", "C:\\ro.txt"); }, 70},
      {"copy missing", [&] { fso.CopyFile("C:\\none.txt", "C:\\Dst\\"); }, 53},
      {"copy to missing folder", [&] { fso.CopyFile("C:\\K\\keep.txt", "C:\\No\\"); }, 76},
      {"copy unmapped", [&] { fso.CopyFile("C:\\K\\keep.txt", "Q:\\x.txt"); }, 68},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.call), c.expected) << c.what;
  // A failed forced delete keeps the attributes.
  SetFileAttributesA("C:\\held.txt", FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(ErrorOf([&] { fso.DeleteFile("C:\\held.txt", true); }), 70);
  // The read-only attribute is still in place after the forced attempt fails.
  EXPECT_EQ(GetFileAttributesA("C:\\held.txt"), FILE_ATTRIBUTE_READONLY);
  // Read-only together with hidden is no obstacle once force is given.
  fso.DeleteFile("C:\\ro.txt", true);
  EXPECT_FALSE(fs::exists(m.drive() / "ro.txt"));

  // A destination ending in a separator copies into that folder under the source's name; without
  // the false flag an existing destination is overwritten.
  fso.CopyFile("C:\\K\\keep.txt", "C:\\Dst\\");
  EXPECT_EQ(m.HostContent("Dst/keep.txt"), "k");
  fso.CopyFile("C:\\K\\keep.txt", "C:\\Dst\\exists.txt");
  EXPECT_EQ(m.HostContent("Dst/exists.txt"), "k");
  m.Put("W/1.log", "1");
  m.Put("W/2.log", "2");
  // A wildcard source copies every match into the existing folder even without a trailing
  // separator.
  fso.CopyFile("C:\\W\\*.log", "C:\\Dst");
  EXPECT_EQ(m.HostContent("Dst/1.log"), "1");
  EXPECT_EQ(m.HostContent("Dst/2.log"), "2");
}

TEST(FileSystemObject, DeleteFolderStopsAtAReadOnlyItem) {
  TempMachine m(DriveTableMachine());
  FileSystemObject fso;
  m.Put("T/a.txt", "a");
  m.Put("T/b.txt", "b");
  m.Put("T/c.txt", "c");
  m.Put("T/Sub/d.txt", "d");
  SetFileAttributesA("C:\\T\\b.txt", FILE_ATTRIBUTE_READONLY);
  // Deletion stops at read-only b.txt: a.txt, met first, is gone, while c.txt and Sub, after it,
  // remain.
  EXPECT_EQ(ErrorOf([&] { fso.DeleteFolder("C:\\T"); }), 70);
  EXPECT_FALSE(fs::exists(m.drive() / "T" / "a.txt"));  // deleted before the failure: stays deleted
  EXPECT_TRUE(fs::exists(m.drive() / "T" / "b.txt"));
  EXPECT_TRUE(fs::exists(m.drive() / "T" / "c.txt"));
  EXPECT_TRUE(fs::exists(m.drive() / "T" / "Sub" / "d.txt"));
  fso.DeleteFolder("C:\\T", true);
  EXPECT_FALSE(fs::exists(m.drive() / "T"));

  // A read-only folder needs force too.
  m.Put("R/x.txt", "x");
  SetFileAttributesA("C:\\R", FILE_ATTRIBUTE_READONLY);
  // Without force the folder's contents go, but the read-only folder itself stays and the call
  // still raises.
  EXPECT_EQ(ErrorOf([&] { fso.DeleteFolder("C:\\R"); }), 70);
  EXPECT_FALSE(fs::exists(m.drive() / "R" / "x.txt"));
  EXPECT_TRUE(fs::exists(m.drive() / "R"));
  fso.DeleteFolder("C:\\R", true);
  EXPECT_FALSE(fs::exists(m.drive() / "R"));

  m.Put("keep.txt", "k");
  m.Put("W1/x", "x");
  m.Put("W2/y", "y");
  m.Put("Wfile", "f");
  m.Put("Other/z", "z");
  // Each spelling names the drive root (".." resolves back to it, and "\\" is the root of the
  // current drive), which is refused even with force.
  for (const char* root : {"C:\\", "c:/", "C:\\Other\\..", "\\"}) {
    EXPECT_EQ(ErrorOf([&] { fso.DeleteFolder(root); }), 70) << root;
    EXPECT_EQ(ErrorOf([&] { fso.DeleteFolder(root, true); }), 70) << root;
  }
  EXPECT_TRUE(fs::exists(m.drive() / "keep.txt"));
  // A trailing separator is not accepted here even though W1 exists, and neither a missing name
  // nor a file counts as a folder.
  EXPECT_EQ(ErrorOf([&] { fso.DeleteFolder("C:\\W1\\"); }), 76);
  EXPECT_EQ(ErrorOf([&] { fso.DeleteFolder("C:\\None"); }), 76);
  EXPECT_EQ(ErrorOf([&] { fso.DeleteFolder("C:\\Wfile"); }), 76);
  EXPECT_EQ(ErrorOf([&] { fso.DeleteFolder("Q:\\W1"); }), 68);
  // A wildcard in the last part deletes the matching folders only; the file Wfile matches but
  // survives.
  fso.DeleteFolder("C:\\W*");
  EXPECT_FALSE(fs::exists(m.drive() / "W1"));
  EXPECT_FALSE(fs::exists(m.drive() / "W2"));
  EXPECT_TRUE(fs::exists(m.drive() / "Wfile"));
  EXPECT_TRUE(fs::exists(m.drive() / "Other" / "z"));
}

TEST(FileSystemObject, TextStreamsAnsiAndUnicode) {
  TempMachine m(DriveTableMachine());
  FileSystemObject fso;
  m.Put("lines.txt", "one\r\ntwo\nthree\rstill\nlast");
  TextStream in = fso.OpenTextFile("C:\\lines.txt");
  std::vector<std::string> lines;
  while (!in.AtEndOfStream()) lines.push_back(in.ReadLine());
  // CR LF and a lone LF both end a line, while a lone CR stays inside the line.
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three\rstill", "last"}));
  // Once the end is reached, any further read raises.
  EXPECT_EQ(ErrorOf([&] { in.ReadLine(); }), 62);
  EXPECT_EQ(ErrorOf([&] { in.ReadAll(); }), 62);
  EXPECT_EQ(ErrorOf([&] { in.Read(1); }), 62);
  // A stream opened for reading refuses to write, and after Close every call raises that same
  // number.
  EXPECT_EQ(ErrorOf([&] { in.Write("x"); }), 54);
  in.Close();
  EXPECT_EQ(ErrorOf([&] { in.AtEndOfStream(); }), 54);

  TextStream again = fso.OpenTextFile("C:\\lines.txt", IOMode::ForReading);
  // Read counts raw characters, so the line end "\r\n" is part of the five.
  EXPECT_EQ(again.Read(5), "one\r\n");
  EXPECT_EQ(again.ReadAll(), "two\nthree\rstill\nlast");
  m.Put("empty.txt", "");
  // An empty file is already at its end, so the very first ReadAll raises.
  EXPECT_EQ(ErrorOf([&] { fso.OpenTextFile("C:\\empty.txt").ReadAll(); }), 62);

  // ANSI writes the program's bytes unchanged.
  TextStream ansi = fso.CreateTextFile("C:\\ansi.txt");
  ansi.Write("\x80\xE9\xFF");
  ansi.WriteLine("!");
  // The reverse also holds: a stream created for writing refuses to read.
  EXPECT_EQ(ErrorOf([&] { ansi.ReadLine(); }), 54);
  ansi.Close();
  // WriteLine ends each line with CR LF.
  EXPECT_EQ(m.HostContent("ansi.txt"), "\x80\xE9\xFF!\r\n");

  // Unicode: UTF-16LE with a byte-order mark, written once.
  TextStream wide = fso.CreateTextFile("C:\\wide.txt", true, true);
  wide.WriteLine("\xE9\x80");
  wide.Close();
  // Appending with Tristate::True writes after the existing mark instead of adding another.
  TextStream more = fso.OpenTextFile("C:\\wide.txt", IOMode::ForAppending, false, Tristate::True);
  more.Write("z");
  more.Close();
  // The length 12 is needed because the expected bytes hold NULs, at which a C-string constructor
  // would stop.
  EXPECT_EQ(m.HostContent("wide.txt"), std::string("\xFF\xFE\xE9\x00\xAC\x20\x0D\x00\x0A\x00z\x00", 12));
  TextStream back = fso.OpenTextFile("C:\\wide.txt", IOMode::ForReading, false, Tristate::True);
  // Reading in Unicode mode hands back the same program bytes that were written.
  EXPECT_EQ(back.ReadLine(), "\xE9\x80");
  EXPECT_EQ(back.ReadAll(), "z");
  EXPECT_TRUE(back.AtEndOfStream());

  // Writing mode truncates; appending continues; create makes a missing file.
  TextStream over = fso.OpenTextFile("C:\\ansi.txt", IOMode::ForWriting);
  over.Write("new");
  over.Close();
  EXPECT_EQ(m.HostContent("ansi.txt"), "new");
  // The third argument creates the missing file even for appending.
  fso.OpenTextFile("C:\\made.txt", IOMode::ForAppending, true).WriteLine("m");
  EXPECT_EQ(m.HostContent("made.txt"), "m\r\n");

  m.Put("held.txt", "h");
  platform::files::HoldFileByOtherProcess("C:\\held.txt", platform::files::HoldMode::DenyWrite);
  struct Case {
    const char* what;
    std::function<void()> call;
    int expected;
  } cases[] = {
      {"open missing", [&] { fso.OpenTextFile("C:\\none.txt"); }, 53},
      {"open missing for writing", [&] { fso.OpenTextFile("C:\\none.txt", IOMode::ForWriting); }, 53},
      {"open in missing folder", [&] { fso.OpenTextFile("C:\\No\\x.txt", IOMode::ForReading, true); }, 76},
      {"create exists", [&] { fso.CreateTextFile("C:\\ansi.txt", false); }, 58},
      {"create in missing folder", [&] { fso.CreateTextFile("C:\\No\\x.txt"); }, 76},
      {"create unmapped", [&] { fso.CreateTextFile("Q:\\x.txt"); }, 68},
      {"append held", [&] { fso.OpenTextFile("C:\\held.txt", IOMode::ForAppending); }, 70},
      {"create write-protected", [&] { fso.CreateTextFile("E:\\x.txt"); }, 70},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.call), c.expected) << c.what;
  // None of the failed calls left a file behind or changed one.
  EXPECT_FALSE(fs::exists(m.drive() / "none.txt"));
  EXPECT_EQ(m.HostContent("ansi.txt"), "new");
}

TEST(FileSystemObject, AFailedWriteRaisesAndTheStreamStaysOpen) {
  // F is a small drive, and keep.txt uses part of it so that the second write cannot fit.
  TempMachine m(SmallDriveMachine());
  m.Put("keep.txt", std::string(5000, 'k'), 'F');
  FileSystemObject fso;
  TextStream out = fso.CreateTextFile("F:\\big.txt");
  out.Write(std::string(40000, 'a'));
  // The failing write adds none of its bytes, since the final content holds no 'b'.
  EXPECT_EQ(ErrorOf([&] { out.Write(std::string(30000, 'b')); }), 61);
  // The stream is still open and usable after the failure.
  out.WriteLine("tail");
  out.Close();
  EXPECT_EQ(m.HostContent("big.txt", 'F'), std::string(40000, 'a') + "tail\r\n");
  // Space running out does not touch other files on the drive.
  EXPECT_EQ(m.HostContent("keep.txt", 'F'), std::string(5000, 'k'));
}

}  // namespace
