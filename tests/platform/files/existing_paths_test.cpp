/*
 * Checks IsExistingFolder and IsExistingFile against one table of paths on the drive-table
 * machine, with each path naming at most one of the two.
 */
#include "platform/files/existing_paths.h"

#include <gtest/gtest.h>

#include "fixtures/temp_machine.h"

namespace platform::files {
namespace {

using tessaly::testing::DriveTableMachine;
using tessaly::testing::TempMachine;

TEST(ExistingPaths, FoldersAndFilesAreToldApartAndAnythingUnreadableIsNotThere) {
  TempMachine m(DriveTableMachine());
  m.Put("Data/notes.txt", "x");
  struct Case {
    const char* path;
    bool folder, file;
  } cases[] = {
      {"C:\\Data", true, false},
      {"c:\\DATA\\", true, false},
      {"C:\\", true, false},
      {"C:\\Data\\notes.txt", false, true},
      {"C:\\Data\\NOTES.TXT", false, true},
      {"C:\\Data\\missing.txt", false, false},
      {"C:\\Nowhere\\notes.txt", false, false},
      {"C:\\Data\\*.txt", false, false},
      {"Q:\\", false, false},
      {"", false, false},
  };
  // Case is ignored and a trailing separator or the drive root still names a folder, while a
  // wildcard, a missing parent, an unmapped drive or the empty path answers false to both.
  for (const auto& c : cases) {
    EXPECT_EQ(IsExistingFolder(c.path), c.folder) << c.path;
    EXPECT_EQ(IsExistingFile(c.path), c.file) << c.path;
  }
}

}  // namespace
}  // namespace platform::files
