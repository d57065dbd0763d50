/*
 * Checks the kernel32 file calls on machines built from the drive table. It covers the Win32 error
 * each delete, move, copy, folder and open call sets, along with attributes on copies and writes,
 * handle reads, seeks and truncation, and delete-on-close on both OS families. It also covers
 * current-directory and relative paths, the temp path for each family, drive and volume queries,
 * and calls made with no machine bound. Most outcomes pass through Code, so a case can be written
 * as a pair of error codes, with ERROR_SUCCESS meaning the call worked.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/files/file_content.h"
#include "platform/files/file_seams.h"
#include "platform/files/kernel32_files.h"
#include "fixtures/temp_machine.h"

namespace {

using tessaly::testing::DriveTableMachine;
using tessaly::testing::TempMachine;

// GetLastError is read only when the call fails, so a success yields ERROR_SUCCESS whatever was
// left over from earlier.
DWORD Code(BOOL ok) { return ok ? ERROR_SUCCESS : GetLastError(); }

TEST(FileOperations, DeleteMoveCopyAndFolderErrors) {
  TempMachine m(DriveTableMachine());
  m.Put("a.txt", "a");
  m.Put("b.txt", "b");
  m.Put("Full/x.txt", "x");
  std::filesystem::create_directories(m.drive() / "Empty");
  // Each got is worked out while the braced list is evaluated, in order, so every case sees the
  // changes made by the ones before it. For example, replace moves a.txt onto b.txt, and move
  // folder then places Full inside New Folder, which was made two cases earlier.
  struct Case {
    const char* what;
    DWORD got;
    DWORD expected;
  } cases[] = {
      {"delete missing", Code(DeleteFileA("C:\\none.txt")), ERROR_FILE_NOT_FOUND},
      {"delete in missing folder", Code(DeleteFileA("C:\\No\\none.txt")), ERROR_PATH_NOT_FOUND},
      {"delete folder", Code(DeleteFileA("C:\\Full")), ERROR_ACCESS_DENIED},
      {"mkdir existing", Code(CreateDirectoryA("C:\\Full", nullptr)), ERROR_ALREADY_EXISTS},
      {"mkdir missing parent", Code(CreateDirectoryA("C:\\No\\Sub", nullptr)), ERROR_PATH_NOT_FOUND},
      {"rmdir not empty", Code(RemoveDirectoryA("C:\\Full")), ERROR_DIR_NOT_EMPTY},
      {"rmdir root", Code(RemoveDirectoryA("C:\\")), ERROR_ACCESS_DENIED},
      {"rmdir missing", Code(RemoveDirectoryA("C:\\Nope")), ERROR_FILE_NOT_FOUND},
      {"move onto existing", Code(MoveFileA("C:\\a.txt", "C:\\b.txt")), ERROR_ALREADY_EXISTS},
      {"move missing", Code(MoveFileA("C:\\none.txt", "C:\\c.txt")), ERROR_FILE_NOT_FOUND},
      {"move folder into itself", Code(MoveFileA("C:\\Full", "C:\\Full\\Inner")), ERROR_ACCESS_DENIED},
      {"copy fail if exists", Code(CopyFileA("C:\\a.txt", "C:\\b.txt", TRUE)), ERROR_FILE_EXISTS},
      {"copy missing", Code(CopyFileA("C:\\none.txt", "C:\\c.txt", FALSE)), ERROR_FILE_NOT_FOUND},
      {"copy folder", Code(CopyFileA("C:\\Full", "C:\\c.txt", FALSE)), ERROR_ACCESS_DENIED},
      {"null path", Code(DeleteFileA(nullptr)), ERROR_INVALID_PARAMETER},
      {"rmdir empty", Code(RemoveDirectoryA("C:\\Empty")), ERROR_SUCCESS},
      {"mkdir", Code(CreateDirectoryA("C:\\New Folder", nullptr)), ERROR_SUCCESS},
      {"replace", Code(MoveFileExA("C:\\a.txt", "C:\\b.txt", MOVEFILE_REPLACE_EXISTING)), ERROR_SUCCESS},
      {"move folder", Code(MoveFileA("C:\\Full", "C:\\New Folder\\Moved")), ERROR_SUCCESS},
      {"move across drives", Code(MoveFileA("C:\\b.txt", "E:\\b.txt")), ERROR_WRITE_PROTECT},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  // b.txt holds a's bytes because of the replace case, and the moved folder took x.txt along.
  EXPECT_EQ(m.HostContent("b.txt"), "a");
  EXPECT_EQ(m.HostContent("New Folder/Moved/x.txt"), "x");
  EXPECT_EQ(GetFileAttributesA("C:\\a.txt"), INVALID_FILE_ATTRIBUTES);

  // Copy keeps R/H/S and sets A; a read-only destination refuses.
  ASSERT_EQ(SetFileAttributesA("C:\\b.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), TRUE);
  // The copy keeps HIDDEN|READONLY from b.txt and gains ARCHIVE.
  ASSERT_EQ(CopyFileA("C:\\b.txt", "C:\\copy.txt", TRUE), TRUE);
  EXPECT_EQ(GetFileAttributesA("C:\\copy.txt"),
            FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  // copy.txt is now read-only, so overwriting it is refused and its content stays a.
  EXPECT_EQ(Code(CopyFileA("C:\\New Folder\\Moved\\x.txt", "C:\\copy.txt", FALSE)), ERROR_ACCESS_DENIED);
  EXPECT_EQ(m.HostContent("copy.txt"), "a");
  // A change of case only is a rename.
  ASSERT_EQ(MoveFileA("C:\\copy.txt", "C:\\COPY.TXT"), TRUE);
  // The search uses the old lower-case name and still finds the file, but reports the case now
  // stored.
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA("C:\\copy.txt", &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(data.cFileName, "COPY.TXT");
  FindClose(h);
}

// On WinMe, MoveFileExA fails as not implemented whatever the flags or a null target, while
// MoveFileA still moves the file.
TEST(FileOperations, MoveFileExIsNtOnly) {
  TempMachine m(DriveTableMachine(platform::OsKind::WinMe));
  m.Put("a.txt", "a");
  EXPECT_EQ(Code(MoveFileExA("C:\\a.txt", "C:\\b.txt", 0)), ERROR_CALL_NOT_IMPLEMENTED);
  EXPECT_EQ(Code(MoveFileExA("C:\\a.txt", nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)), ERROR_CALL_NOT_IMPLEMENTED);
  EXPECT_EQ(Code(MoveFileA("C:\\a.txt", "C:\\b.txt")), ERROR_SUCCESS);
}

TEST(FileOperations, HandlesReadWriteSeekAndTruncate) {
  TempMachine m(DriveTableMachine());
  HANDLE h =
      CreateFileA("C:\\f.bin", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  ASSERT_EQ(WriteFile(h, "hello world", 11, &n, nullptr), TRUE);
  EXPECT_EQ(n, 11u);
  // 11 bytes written, 5 back from the end gives 6, the start of world.
  EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
  char buffer[16] = {};
  ASSERT_EQ(ReadFile(h, buffer, sizeof buffer, &n, nullptr), TRUE);
  EXPECT_EQ(std::string(buffer, n), "world");
  // A read at the end succeeds and returns zero bytes.
  ASSERT_EQ(ReadFile(h, buffer, sizeof buffer, &n, nullptr), TRUE);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(SetFilePointer(h, 5, nullptr, FILE_BEGIN), 5u);
  // Truncating at position 5 leaves hello on the host.
  ASSERT_EQ(SetEndOfFile(h), TRUE);
  // high starts at 7 so the check sees that GetFileSize wrote 0 over it.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(h, &high), 5u);
  EXPECT_EQ(high, 0u);
  // 5 minus 10 falls before the start, so the call fails and sets ERROR_INVALID_PARAMETER.
  EXPECT_EQ(SetFilePointer(h, -10, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  ASSERT_EQ(CloseHandle(h), TRUE);
  // The handle is already closed, so both a second close and a read fail with
  // ERROR_INVALID_HANDLE.
  EXPECT_EQ(CloseHandle(h), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(ReadFile(h, buffer, 1, &n, nullptr), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(m.HostContent("f.bin"), "hello");
  // The HIDDEN asked for at creation is kept, with ARCHIVE added.
  EXPECT_EQ(GetFileAttributesA("C:\\f.bin"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);

  // Every case must fail: creating an existing file, opening a missing one, a missing parent
  // folder, opening the root folder as a file, and disposition 9, which is none of the defined
  // ones.
  struct Case {
    const char* path;
    DWORD access, disposition, error;
  } cases[] = {
      {"C:\\f.bin", GENERIC_READ, CREATE_NEW, ERROR_FILE_EXISTS},
      {"C:\\missing.bin", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {"C:\\No\\missing.bin", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
      {"C:\\", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {"C:\\f.bin", GENERIC_READ, 9, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CreateFileA(c.path, c.access, 0, nullptr, c.disposition, 0, nullptr), INVALID_HANDLE_VALUE) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
  }
  // CREATE_ALWAYS on an existing file succeeds, but sets ERROR_ALREADY_EXISTS and empties the
  // file.
  h = CreateFileA("C:\\f.bin", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(GetFileSize(h, nullptr), 0u);
  // The handle was opened for writing only, so a read is denied.
  EXPECT_EQ(ReadFile(h, buffer, 1, &n, nullptr), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CloseHandle(h);
}

// FILE_FLAG_DELETE_ON_CLOSE: the file goes when its last handle closes,
// with its space, whatever became of the drive meanwhile (the right to
// delete it was checked at the open); an open that could not delete the
// file is refused at once. The same on both families.
TEST(FileOperations, AFileOpenedToBeDeletedOnCloseGoesWithItsLastHandle) {
  // The same checks run on an NT-family machine and a 9x-family one.
  for (auto os : {platform::OsKind::WinXP, platform::OsKind::Win98}) {
    TempMachine m(tessaly::testing::SmallDriveMachine(os));
    auto exists = [](const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; };
    auto freeBytes = [] {
      ULARGE_INTEGER available{}, total{}, free{};
      GetDiskFreeSpaceExA("F:\\", &available, &total, &free);
      return free.QuadPart;
    };
    // The total free figure is compared, so after the delete it must come back to this value
    // exactly.
    const std::uint64_t freeAtStart = freeBytes();
    constexpr DWORD kAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE fill =
        CreateFileA("F:\\fill.tmp", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(fill, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(fill, std::string(9000, 'z').data(), 9000, &written, nullptr));
    EXPECT_TRUE(exists("F:\\fill.tmp"));
    EXPECT_LT(freeBytes(), freeAtStart);
    // Write-protected after the open: still removed at the close.
    ASSERT_TRUE(platform::files::ChangeDrive('F', true, true));
    // The code is set beforehand so the check sees the one WriteFile set, not one left from an
    // earlier call.
    SetLastError(0xdeadbeef);
    EXPECT_FALSE(WriteFile(fill, "x", 1, &written, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_PROTECT));
    EXPECT_TRUE(CloseHandle(fill));
    // The drive is made writable again before the checks. The file is gone both through the layer
    // and on the host, and its 9000 bytes are free again.
    ASSERT_TRUE(platform::files::ChangeDrive('F', true, false));
    EXPECT_FALSE(exists("F:\\fill.tmp"));
    EXPECT_FALSE(std::filesystem::exists(m.hostPath("F:\\fill.tmp")));
    EXPECT_EQ(freeBytes(), freeAtStart);

    // An existing file: the last of two handles takes it along.
    m.Put("shared.txt", "shared", 'F');
    // Both opens share read, write and delete, so the second may carry the delete-on-close flag.
    // Closing it leaves the file in place while first is still open.
    HANDLE first = CreateFileA("F:\\shared.txt", GENERIC_READ, kAll, nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE second =
        CreateFileA("F:\\shared.txt", GENERIC_READ, kAll, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    ASSERT_NE(second, INVALID_HANDLE_VALUE);
    CloseHandle(second);
    EXPECT_TRUE(exists("F:\\shared.txt"));
    CloseHandle(first);
    EXPECT_FALSE(exists("F:\\shared.txt"));

    // Opens that could not delete the file fail before anything happens.
    m.Put("held.txt", "held", 'F');
    m.Put("locked.txt", "locked", 'F');
    ASSERT_TRUE(SetFileAttributesA("F:\\locked.txt", FILE_ATTRIBUTE_READONLY));
    // holder shares read only, not delete, so an open that would delete held.txt is a sharing
    // violation. locked.txt is read-only, so deleting it would be denied.
    HANDLE holder = CreateFileA("F:\\held.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const std::pair<const char*, DWORD> refused[] = {{"F:\\held.txt", ERROR_SHARING_VIOLATION},
                                                     {"F:\\locked.txt", ERROR_ACCESS_DENIED}};
    for (const auto& [path, error] : refused) {
      SetLastError(0xdeadbeef);
      EXPECT_EQ(CreateFileA(path, GENERIC_READ, kAll, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr),
                INVALID_HANDLE_VALUE)
          << path;
      EXPECT_EQ(GetLastError(), error) << path;
      EXPECT_TRUE(exists(path)) << path;
    }
    // holder never asked to delete its file, so closing it leaves held.txt in place.
    CloseHandle(holder);
    EXPECT_TRUE(exists("F:\\held.txt"));
  }
}

TEST(FileOperations, CurrentDirectoryAndRelativePaths) {
  TempMachine m(DriveTableMachine());
  m.Put("Program Files/Tessaly/lang.txt", "en");
  m.Put("Work/w.txt", "w");
  char buffer[MAX_PATH];
  // C:\Program Files\Tessaly is 24 characters, and the return leaves out the NUL.
  EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), 24u);
  EXPECT_STREQ(buffer, "C:\\Program Files\\Tessaly");
  char tiny[4] = "abc";
  // When the buffer is too small the return is the size needed including the NUL, 25, and tiny
  // keeps its old bytes.
  EXPECT_EQ(GetCurrentDirectoryA(sizeof tiny, tiny), 25u);
  EXPECT_STREQ(tiny, "abc");
  std::string bytes;
  EXPECT_EQ(platform::files::ReadFileContent("lang.txt", bytes), ERROR_SUCCESS);
  EXPECT_EQ(bytes, "en");
  // A leading backslash starts at the current drive's root. The stored case, Work, is kept and the
  // trailing backslash goes.
  ASSERT_EQ(SetCurrentDirectoryA("\\work\\"), TRUE);
  EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), 7u);
  EXPECT_STREQ(buffer, "C:\\Work");
  // C:w.txt is read relative to drive C's current folder, now C:\Work, and the path after it
  // climbs out of that folder with two dots.
  EXPECT_EQ(platform::files::ReadFileContent("C:w.txt", bytes), ERROR_SUCCESS);
  EXPECT_EQ(platform::files::ReadFileContent("..\\Program Files\\Tessaly\\lang.txt", bytes), ERROR_SUCCESS);
  // A missing last part gives file-not-found, while a missing parent gives path-not-found.
  EXPECT_EQ(Code(SetCurrentDirectoryA("C:\\Nope")), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Code(SetCurrentDirectoryA("C:\\Nope\\Deeper")), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(Code(SetCurrentDirectoryA("E:")), ERROR_SUCCESS);
  EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), 3u);
  EXPECT_STREQ(buffer, "E:\\");
}

TEST(FileOperations, TempPathByFamily) {
  using Environment = std::vector<std::pair<std::string, std::string>>;
  auto withEnvironment = [](const Environment& environment, platform::OsKind os = platform::OsKind::WinXP) {
    auto builder = DriveTableMachine(os);
    builder.description().environment = environment;
    return builder;
  };
  char buffer[MAX_PATH];
  {
    TempMachine m(withEnvironment({{"TMP", ""}, {"TEMP", "C:\\Temp"}}));  // "" removes a variable
    // C:\Temp plus the added trailing backslash is 8 characters.
    EXPECT_EQ(GetTempPathA(sizeof buffer, buffer), 8u);
    EXPECT_STREQ(buffer, "C:\\Temp\\");
    char tiny[3] = "ab";
    // The size needed, with the NUL, is 9, and tiny stays untouched.
    EXPECT_EQ(GetTempPathA(sizeof tiny, tiny), 9u);
    EXPECT_STREQ(tiny, "ab");
  }
  {
    // With TMP and TEMP both gone, the NT family falls back to the user's profile folder.
    TempMachine m(withEnvironment({{"TMP", ""}, {"TEMP", ""}}));
    GetTempPathA(sizeof buffer, buffer);
    EXPECT_STREQ(buffer, "C:\\Documents and Settings\\User\\");
  }
  const Environment none = {{"TMP", ""}, {"TEMP", ""}, {"USERPROFILE", ""}};
  {
    // With USERPROFILE gone as well, the path is the Windows folder.
    TempMachine m(withEnvironment(none));
    GetTempPathA(sizeof buffer, buffer);
    EXPECT_STREQ(buffer, "C:\\WINDOWS\\");
  }
  // On Win98 with none of them set, the path is the folder the machine starts in as current.
  TempMachine m(withEnvironment(none, platform::OsKind::Win98));
  GetTempPathA(sizeof buffer, buffer);
  EXPECT_STREQ(buffer, "C:\\Program Files\\Tessaly\\");
}

TEST(FileOperations, DrivesFromTheTable) {
  TempMachine m(DriveTableMachine());
  EXPECT_EQ(GetDriveTypeA("C:\\"), 3u);
  EXPECT_EQ(GetDriveTypeA("c:"), 3u);
  EXPECT_EQ(GetDriveTypeA("d:\\"), 5u);
  // A null root means the current drive, here C.
  EXPECT_EQ(GetDriveTypeA(nullptr), 3u);
  // A missing drive gives DRIVE_NO_ROOT_DIR, while a path that is not a drive root, or no path at
  // all, gives DRIVE_UNKNOWN.
  EXPECT_EQ(GetDriveTypeA("Q:\\"), DRIVE_NO_ROOT_DIR);
  EXPECT_EQ(GetDriveTypeA("C:\\Windows"), DRIVE_UNKNOWN);
  EXPECT_EQ(GetDriveTypeA("nonsense"), DRIVE_UNKNOWN);
  // Bit 0 is A, so bits 2, 3 and 4 are C, D and E.
  EXPECT_EQ(GetLogicalDrives(), (1u << 2) | (1u << 3) | (1u << 4));
  char buffer[32];
  // The x fill lets the check see exactly which bytes were written.
  std::memset(buffer, 'x', sizeof buffer);
  // Three entries of 3 characters plus a NUL each make 12, and the return leaves out the closing
  // NUL. Comparing 13 bytes checks that the closing NUL was written too.
  EXPECT_EQ(GetLogicalDriveStringsA(sizeof buffer, buffer), 12u);
  EXPECT_EQ(std::string(buffer, 13), std::string("C:\\\0D:\\\0E:\\\0\0", 13));
  // 12 bytes cannot hold all 13, so the return is the size that would be needed.
  EXPECT_EQ(GetLogicalDriveStringsA(12, buffer), 13u);

  char label[32], fs[16];
  DWORD serial = 0, maxComponent = 0, flags = 0;
  ASSERT_EQ(GetVolumeInformationA("C:\\", label, sizeof label, &serial, &maxComponent, &flags, fs, sizeof fs), TRUE);
  EXPECT_STREQ(label, "SYSTEM");
  EXPECT_STREQ(fs, "NTFS");
  EXPECT_EQ(serial, 0x1234ABCDu);
  EXPECT_EQ(maxComponent, 255u);
  EXPECT_EQ(flags, FILE_CASE_PRESERVED_NAMES);
  // Drive D is in the table but answers not ready, while Q is not in it at all.
  EXPECT_EQ(Code(GetVolumeInformationA("D:\\", label, sizeof label, nullptr, nullptr, nullptr, fs, sizeof fs)),
            ERROR_NOT_READY);
  EXPECT_EQ(Code(GetVolumeInformationA("Q:\\", label, sizeof label, nullptr, nullptr, nullptr, fs, sizeof fs)),
            ERROR_PATH_NOT_FOUND);
}

TEST(FileOperations, NoMachineBoundFailsCleanly) {
  // No TempMachine exists here, so no machine is bound. Each call fails, and GetLogicalDrives
  // reports no drives.
  EXPECT_EQ(GetFileAttributesA("C:\\x"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(DeleteFileA("C:\\x"), FALSE);
  WIN32_FIND_DATAA data;
  EXPECT_EQ(FindFirstFileA("C:\\*", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLogicalDrives(), 0u);
  std::string bytes;
  EXPECT_NE(platform::files::ReadFileContent("C:\\x", bytes), ERROR_SUCCESS);
}

}  // namespace
