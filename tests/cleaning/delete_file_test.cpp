/*
 * Tests for deleting single files, shredding them, and scheduling locked files for deletion at
 * restart, run on the EngineTest fixture's simulated machine. Each test seeds files with Put,
 * calls a Delete() method, then checks the byte count it returns, the result log, whether files
 * exist and, for locked files, the pending-rename registry value or WININIT.INI. Overwrite passes
 * are watched through an observer that each test installs and clears around a single call. Restart
 * on the machine carries out whatever deletion was scheduled.
 */
#include <gtest/gtest.h>

#include "cleaning/delete_at_restart.h"
#include "cleaning/overwrite.h"
#include "engine_fixture.h"
#include "platform/files/file_seams.h"
#include "platform/registry/advapi32.h"
#include "fixtures/registry_calls.h"

namespace tessaly::testing {
namespace {

using platform::OsKind;

constexpr const char* kDir = "C:\\Work";

// Lines go to Form1's result page, never to frmClean's own text box. AddItem strips the leading
// tab from the caller's string "\tB" while the log keeps it. The caret ends one character before
// the end of the log, with nothing selected.
TEST_F(EngineTest, AddItemAppendsLinesAndDropsTheCallersTab) {
  std::string first = "A", second = "\tB";
  frmClean().AddItem(first);
  frmClean().AddItem(second);
  EXPECT_EQ(Log(), "A\r\n\tB\r\n");
  EXPECT_EQ(Form1().resultPage.txtResult.SelStart(), static_cast<int>(Log().size()) - 1);
  EXPECT_EQ(Form1().resultPage.txtResult.SelLength(), 0);
  EXPECT_EQ(first, "A");
  EXPECT_EQ(second, "B");
  frmClean().AddItem("\r\n\r\nTSY has cleaned X , with the following results:");
  EXPECT_EQ(Log(), "A\r\n\tB\r\n\r\n\r\nTSY has cleaned X , with the following results:\r\n");
  EXPECT_EQ(frmClean().txtResult.Text(), "");
}

// A 123-byte file returns 123 and is logged by its 8.3 short name. Missing or all-blank paths
// return 0 and add no line.
TEST_F(EngineTest, DeleteFileLogsTheShortNameAndReturnsTheLength) {
  Put("C:\\Work\\Long File Name.txt", std::string(123, 'a'));
  EXPECT_EQ(Delete().DeleteFile("C:\\Work\\Long File Name.txt"), 123);
  EXPECT_EQ(Log(), "\tDeleting file LONGFI~1.TXT\r\n");
  EXPECT_FALSE(Exists("C:\\Work\\Long File Name.txt"));
  // Missing and blank paths: nothing, silently.
  EXPECT_EQ(Delete().DeleteFile("C:\\Work\\missing.txt"), 0);
  EXPECT_EQ(Delete().DeleteFile("   "), 0);
  EXPECT_EQ(Log(), "\tDeleting file LONGFI~1.TXT\r\n");
}

// A folder given as a file returns 0, keeps its system and read-only attributes, and adds no log
// line.
TEST_F(EngineTest, DeleteFileLeavesAFolderAlone) {
  MakeFolders("C:\\Work\\Folder");
  SetFileAttributesA("C:\\Work\\Folder", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(Delete().DeleteFile("C:\\Work\\Folder"), 0);
  EXPECT_EQ(GetFileAttributesA("C:\\Work\\Folder"),
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(Log(), "");
}

// With chkBleach on and cmbShredder at 3, the observer snapshots the file after each pass and sees
// three passes of 70 NUL bytes. A shredded deletion writes no "Deleting file" line.
TEST_F(EngineTest, DeleteFileWithShreddingOverwritesEachPassAndLogsNothing) {
  Put("C:\\Work\\secret.txt", std::string(70, 's'));
  Form1().optionsPage.chkBleach.Value(1);
  Form1().optionsPage.cmbShredder.Text("3");
  std::vector<std::string> passes;
  cleaning::SetOverwritePassObserver([&](const std::string& path, int) { passes.push_back(Content(path)); });
  EXPECT_EQ(Delete().DeleteFile("C:\\Work\\secret.txt"), 70);
  cleaning::SetOverwritePassObserver(nullptr);
  EXPECT_EQ(passes, std::vector<std::string>(3, std::string(70, '\0')));
  EXPECT_EQ(Log(), "");
  EXPECT_FALSE(Exists("C:\\Work\\secret.txt"));
}

struct ShredCase {
  std::size_t size;
};

// The parameter is the file size in bytes.
class ShredReadBack : public EngineTest, public ::testing::WithParamInterface<std::size_t> {};

// The pattern repeated over exactly `size` bytes.
std::string Repeated(const std::string& pattern, std::size_t size) {
  // Whole copies of the pattern are appended until the text is long enough, then it is cut. For
  // example, "\x00\xFF" at size 5 gives 00 FF 00 FF 00.
  std::string out;
  while (out.size() < size) out += pattern;
  out.resize(size);
  return out;
}

// Both shredders run at each size. Passes one and two hold the pair pattern and pass three the
// fill, each cut to the file's length so the file never grows. The pattern strings are read after
// the call, once it has prepared them.
TEST_P(ShredReadBack, EveryPassCoversEveryByteWithoutGrowingTheFile) {
  const std::size_t size = GetParam();
  for (bool longBlocks : {false, true}) {
    SCOPED_TRACE(longBlocks ? "xShredDrive" : "xShredFile");
    Put("C:\\Work\\f.bin", std::string(size, 'D'));
    std::vector<std::string> passes;
    cleaning::SetOverwritePassObserver([&](const std::string& path, int) { passes.push_back(Content(path)); });
    std::int32_t result = longBlocks ? Delete().xShredDrive("C:\\Work\\f.bin") : Delete().xShredFile("C:\\Work\\f.bin");
    cleaning::SetOverwritePassObserver(nullptr);
    EXPECT_EQ(result, static_cast<std::int32_t>(size));
    const std::string& pair = longBlocks ? Delete().longPair() : Delete().shortPair();
    const std::string& fill = longBlocks ? Delete().longFill() : Delete().shortFill();
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0], Repeated(pair, size));
    EXPECT_EQ(passes[1], Repeated(pair, size));
    EXPECT_EQ(passes[2], Repeated(fill, size));
    EXPECT_FALSE(Exists("C:\\Work\\f.bin"));
  }
}

// The sizes fall below, at and between multiples of the 32-byte short pattern, with 0 as the empty
// case. 3*4096+17 covers three whole long blocks and then 17 bytes.
INSTANTIATE_TEST_SUITE_P(Sizes, ShredReadBack, ::testing::Values(0, 1, 15, 16, 40, 50, 100, 3 * 4096 + 17));

// The short patterns are 32 bytes and the long ones 4096. A pair alternates 00 and FF, and a fill
// is AA throughout.
TEST_F(EngineTest, PatternsAreThePairAndFillBytes) {
  Delete().PrepareShredStr();
  EXPECT_EQ(Delete().shortPair(), Repeated(std::string("\x00\xFF", 2), 32));
  EXPECT_EQ(Delete().shortFill(), std::string(32, '\xAA'));
  EXPECT_EQ(Delete().longPair(), Repeated(std::string("\x00\xFF", 2), 4096));
  EXPECT_EQ(Delete().longFill(), std::string(4096, '\xAA'));
}

// A read-only file, a file held against writing, a missing file and an empty path each return 0.
// The read-only file keeps its content.
TEST_F(EngineTest, ShreddersCountNothingWhenTheyFail) {
  Put("C:\\Work\\ro.txt", "keep me");
  SetFileAttributesA("C:\\Work\\ro.txt", FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(Delete().xShredFile("C:\\Work\\ro.txt"), 0);
  EXPECT_EQ(Content("C:\\Work\\ro.txt"), "keep me");
  Put("C:\\Work\\held.txt", "held");
  platform::files::HoldFileByOtherProcess("C:\\Work\\held.txt", platform::files::HoldMode::DenyWrite);
  EXPECT_EQ(Delete().xShredFile("C:\\Work\\held.txt"), 0);
  EXPECT_EQ(Delete().xShredFile("C:\\Work\\missing.txt"), 0);
  EXPECT_EQ(Delete().xShredFile(""), 0);
}

// The raw REG_MULTI_SZ data of PendingFileRenameOperations ("" when unset).
std::string PendingOperations() {
  // A key that cannot be opened (any non-zero result) yields "".
  HKEY key = 0;
  std::string data;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager", 0, KEY_READ, &key))
    return data;
  // With a 4096-byte buffer, any failed query, a larger value included, clears the data to "".
  DWORD size = 4096, type = 0;
  data.assign(size, '\0');
  if (RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                       &size) == ERROR_SUCCESS)
    data.resize(size);
  else
    data.clear();
  RegCloseKey(key);
  return data;
}

// Both refusal lines name the short path and are each followed by a blank line.
const char* const kLockedLines =
    "\tDelete locked file: The file C:\\Work\\LOCKED~1.TXT you are trying to delete is locked.You need to restart "
    "your computer to delete this file\r\n\r\n"
    "\tPermission denied The file C:\\Work\\LOCKED~1.TXT is locked or is on a read only drive/network\r\n\r\n";

// The loop runs with chkSkipMessages at 0 and at 1. The two boxes are recorded only at 1. The log
// and the answer records are cleared each round, so a round checks only its own output.
TEST_F(EngineTest, LockedFileOnNtIsScheduledAndReported) {
  for (int popups : {0, 1}) {
    SCOPED_TRACE(popups);
    Form1().resultPage.txtResult.Text("");
    platform::forms::Answers().ClearRecords();
    Form1().optionsPage.chkSkipMessages.Value(popups);
    Put("C:\\Work\\Locked File.txt", "data");
    SetFileAttributesA("C:\\Work\\Locked File.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    platform::files::HoldFileByOtherProcess("C:\\Work\\Locked File.txt", platform::files::HoldMode::DenyWrite);
    EXPECT_EQ(Delete().DeleteFile("C:\\Work\\Locked File.txt"), 0);
    EXPECT_EQ(Log(), std::string("\tDeleting file LOCKED~1.TXT\r\n") + kLockedLines);
    // A deletion: the source and an empty destination.
    EXPECT_NE(PendingOperations().find(Bytes("\\??\\C:\\Work\\LOCKED~1.TXT\0\0")), std::string::npos);
    // The attributes the deletion cleared are back.
    EXPECT_EQ(GetFileAttributesA("C:\\Work\\Locked File.txt"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(BoxTitles(), (popups ? std::vector<std::string>{"Delete locked file", "Permission denied"}
                                   : std::vector<std::string>{}));
    // The hold is released so the next round can put the file again.
    platform::files::ReleaseHeldFile("C:\\Work\\Locked File.txt");
  }
  // The restart performs the deletion that was scheduled.
  machine_.machine().Restart();
  EXPECT_FALSE(Exists("C:\\Work\\Locked File.txt"));
}

class LimitedUserTest : public EngineTest {
 protected:
  // A limited user on XP.
  LimitedUserTest() : EngineTest(OsKind::WinXP, platform::UserKind::Limited) {}
};

// The file is held with DenyAll and cannot be scheduled. It is reported as "cannot be deleted"
// with a single Permission denied box, and the pending-operations value stays empty.
TEST_F(LimitedUserTest, LockedFileThatCannotBeScheduledIsReportedAsNotDeleted) {
  std::string folder = g_UserProfileDir + "\\Work";
  Put(folder + "\\locked.txt", "data");
  platform::files::HoldFileByOtherProcess(folder + "\\locked.txt", platform::files::HoldMode::DenyAll);
  Form1().optionsPage.chkSkipMessages.Value(1);
  EXPECT_EQ(Delete().DeleteFile(folder + "\\locked.txt"), 0);
  std::string shortPath = "C:\\DOCUME~1\\User\\Work\\locked.txt";
  EXPECT_EQ(Log(), "\tPermission denied The file " + shortPath + " cannot be deleted\r\n\r\n");
  EXPECT_EQ(BoxTitles(), std::vector<std::string>{"Permission denied"});
  EXPECT_EQ(PendingOperations(), "");
}

class Win9xTest : public EngineTest {
 protected:
  Win9xTest() : EngineTest(OsKind::Win98) {}
};

// On Win98 the locked file is queued as a NUL= line under [Rename] in WININIT.INI. The long path
// is written as given.
TEST_F(Win9xTest, LockedFileGoesIntoTheRenameSectionOfWinInit) {
  Put("C:\\Work\\a.txt", "a");
  platform::files::HoldFileByOtherProcess("C:\\Work\\a.txt", platform::files::HoldMode::DenyWrite);
  EXPECT_EQ(Delete().DeleteFile("C:\\Work\\a.txt"), 0);
  EXPECT_EQ(Content("C:\\WINDOWS\\WININIT.INI"), "[Rename]\r\nNUL=C:\\Work\\a.txt\r\n");
  EXPECT_NE(Log().find("you are trying to delete is locked"), std::string::npos);
  // An existing file with another section after [Rename]: the line goes inside.
  platform::files::WriteFileContent("C:\\WINDOWS\\WININIT.INI",
                                    "[rename]\r\nNUL=C:\\Work\\a.txt\r\n\r\n[Other]\r\nk=v\r\n");
  Put("C:\\Work\\b.txt", "b");
  platform::files::HoldFileByOtherProcess("C:\\Work\\b.txt", platform::files::HoldMode::DenyWrite);
  Delete().DeleteFile("C:\\Work\\b.txt");
  EXPECT_EQ(Content("C:\\WINDOWS\\WININIT.INI"),
            "[rename]\r\nNUL=C:\\Work\\a.txt\r\nNUL=C:\\Work\\b.txt\r\n\r\n[Other]\r\nk=v\r\n");
  platform::files::ReleaseHeldFile("C:\\Work\\a.txt");
  platform::files::ReleaseHeldFile("C:\\Work\\b.txt");
  machine_.machine().Restart();
  EXPECT_FALSE(Exists("C:\\Work\\a.txt"));
  EXPECT_FALSE(Exists("C:\\Work\\b.txt"));
}

// The cases cover an empty file, which gets the section, and a missing section, which is appended
// after a CRLF. They also cover a header in capitals and an insert before a trailing blank line.
// Everything from a NUL onward is dropped.
TEST(WithRenameLine, PlacesTheLineInsideTheRenameSection) {
  struct Case {
    std::string before;
    std::string after;
  } cases[] = {
      {"", "[Rename]\r\nNUL=P\r\n"},
      {"[Other]\r\nk=v", "[Other]\r\nk=v\r\n[Rename]\r\nNUL=P\r\n"},
      {"[Rename]\r\nNUL=A\r\n", "[Rename]\r\nNUL=A\r\nNUL=P\r\n"},
      {"[RENAME]\r\n\r\n[X]\r\n", "[RENAME]\r\nNUL=P\r\n\r\n[X]\r\n"},
      {std::string("[Rename]\r\n\0junk", 15), "[Rename]\r\nNUL=P\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    EXPECT_EQ(cleaning::WithRenameLine(c.before, "NUL=P"), c.after);
  }
}

}  // namespace
}  // namespace tessaly::testing
