// A drive whose host folder is another file system than the machine's state
// (a disk mounted there): a file written whole, new or over an old one, and
// a copy onto it land as on any drive, although their scratch file cannot be
// renamed across file systems; nothing of the scratch file is left beside
// the target or in the state folder. Needs a loop-mounted disk (root).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_content.h"
#include "platform/files/kernel32_files.h"
#include "fixtures/loop_mount.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  if (fs::exists(folder))
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OtherFileSystem, WholeFileWritesAndCopiesLandOnADriveMountedFromAnotherDisk) {
  TempMachine machine(BigDriveMachine());
  LoopMount mount(machine.drive('F'), 16ull << 20);
  if (!mount.mounted()) GTEST_SKIP() << "no loop-mounted disk: " << mount.whyNot();
  fs::remove_all(machine.drive('F') / "lost+found");
  machine.WriteContent("C:\\source.txt", "copied across");

  EXPECT_EQ(platform::files::WriteFileContent("F:\\settings.ini", "[a]\r\nk=1\r\n"), 0u);
  EXPECT_EQ(platform::files::WriteFileContent("F:\\settings.ini", "[a]\r\nk=2\r\n"), 0u);
  EXPECT_TRUE(CopyFileA("C:\\source.txt", "F:\\copy.txt", FALSE));
  EXPECT_TRUE(CopyFileA("C:\\source.txt", "F:\\copy.txt", FALSE));

  EXPECT_EQ(machine.ReadContent("F:\\settings.ini"), std::optional<std::string>("[a]\r\nk=2\r\n"));
  EXPECT_EQ(machine.ReadContent("F:\\copy.txt"), std::optional<std::string>("copied across"));
  EXPECT_EQ(NamesIn(machine.drive('F')), (std::vector<std::string>{"copy.txt", "settings.ini"}));
  EXPECT_EQ(NamesIn(machine.machineFolder() / "state" / "tmp"), std::vector<std::string>{});
}

}  // namespace
}  // namespace tessaly::testing
