// The names a folder holds are read from the host once: a look-up that
// finds no entry by its exact spelling (another case, an alias, or no such
// entry, as right after a deletion) costs the same in a folder of 200 and
// of 800 files. The layer's own creations, renames and deletions keep the
// names true; a change made on the host is seen once the folder's times
// show it.
#include <gtest/gtest.h>

#include <time.h>

#include <string>

#include "platform/files/file_seams.h"
#include "platform/files/kernel32_files.h"
#include "fixtures/temp_machine.h"

namespace {

using tessaly::testing::TempMachine;

std::string Name(int i) { return "Entry Number " + std::to_string(i) + ".dat"; }

// Deletes every file of a folder of `count`, asking after each whether it
// is gone, in another case, and by the name of one still there: the
// folder reads this took.
std::uint64_t ReadsToEmpty(TempMachine& m, int count) {
  const std::string folder = "C:\\Folder" + std::to_string(count) + "\\";
  for (int i = 0; i < count; ++i) m.Put("Folder" + std::to_string(count) + "/" + Name(i), "x");
  std::uint64_t before = platform::files::FolderReads();
  for (int i = 0; i < count; ++i) {
    std::string path = folder + Name(i);
    EXPECT_TRUE(DeleteFileA(path.c_str())) << path;
    SetLastError(0xdeadbeef);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    std::string upper = folder + "ENTRY NUMBER " + std::to_string(i) + ".DAT";
    EXPECT_EQ(GetFileAttributesA(upper.c_str()), INVALID_FILE_ATTRIBUTES);
    if (i + 1 < count) {
      std::string next = folder + "entry number " + std::to_string(i + 1) + ".DAT";
      EXPECT_NE(GetFileAttributesA(next.c_str()), INVALID_FILE_ATTRIBUTES) << next;
    }
  }
  return platform::files::FolderReads() - before;
}

TEST(FolderIndex, EmptyingAFolderReadsItNoMoreOftenForFourTimesTheFiles) {
  TempMachine m;
  std::uint64_t few = ReadsToEmpty(m, 200);
  EXPECT_EQ(ReadsToEmpty(m, 800), few);
  EXPECT_LE(few, 2u);
}

// Each change the layer makes is seen by the next look-up in another case;
// after the look-up that read the folder, only the first long name made in
// it reads it again (to give the entries met there their aliases).
TEST(FolderIndex, TheLayersOwnChangesKeepTheNamesTrue) {
  TempMachine m;
  m.Put("Kept/Old Name.txt", "old");
  auto found = [](const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; };
  ASSERT_FALSE(found("C:\\KEPT\\new.txt"));  // reads the folder
  std::uint64_t before = platform::files::FolderReads();

  HANDLE h = CreateFileA("C:\\Kept\\New.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_TRUE(found("C:\\KEPT\\NEW.TXT"));
  ASSERT_TRUE(CreateDirectoryA("C:\\Kept\\Sub Folder", nullptr));
  EXPECT_TRUE(found("C:\\kept\\SUB FOLDER"));
  ASSERT_TRUE(MoveFileA("C:\\Kept\\Old Name.txt", "C:\\Kept\\Renamed.txt"));
  EXPECT_FALSE(found("C:\\KEPT\\OLD NAME.TXT"));
  EXPECT_TRUE(found("C:\\KEPT\\RENAMED.TXT"));
  ASSERT_TRUE(MoveFileA("C:\\Kept\\Renamed.txt", "C:\\Kept\\RENAMED.txt"));  // case only
  EXPECT_TRUE(found("C:\\kept\\renamed.TXT"));
  ASSERT_TRUE(DeleteFileA("C:\\Kept\\new.TXT"));
  EXPECT_FALSE(found("C:\\KEPT\\NEW.TXT"));
  ASSERT_TRUE(RemoveDirectoryA("C:\\Kept\\sub folder"));
  EXPECT_FALSE(found("C:\\KEPT\\SUB FOLDER"));
  EXPECT_EQ(platform::files::FolderReads(), before + 1);
}

// Waits until the host's file times can differ from those of a moment ago.
void WaitForTheFileClockToMove() {
  timespec start{}, now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &start);
  do clock_gettime(CLOCK_REALTIME_COARSE, &now);
  while (now.tv_sec == start.tv_sec && now.tv_nsec == start.tv_nsec);
}

TEST(FolderIndex, AFolderChangedOnTheHostIsReadAgain) {
  TempMachine m;
  m.Put("Host/first.txt", "1");
  ASSERT_EQ(GetFileAttributesA("C:\\HOST\\LATE.TXT"), INVALID_FILE_ATTRIBUTES);
  WaitForTheFileClockToMove();
  m.Put("Host/Late.txt", "late");
  EXPECT_NE(GetFileAttributesA("C:\\HOST\\LATE.TXT"), INVALID_FILE_ATTRIBUTES);
  WaitForTheFileClockToMove();
  std::filesystem::remove(m.hostPath("C:\\Host\\Late.txt"));
  EXPECT_EQ(GetFileAttributesA("C:\\HOST\\LATE.TXT"), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
