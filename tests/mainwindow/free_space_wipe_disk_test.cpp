// The free-space wipe on a real disk: F: is a small ext4 file system,
// loop-mounted, which fills long before the 1 GiB the drive table gives F:.
// What a file removed (by the host's own rm) before the wipe held is gone
// from the disk's blocks after it, every other file is as it was, no fill
// file stays, and the user is told the wipe finished. Skips where the host
// will not loop-mount (not root, no loop devices).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "mainwindow/Form1.h"
#include "mainwindow/run/program_link.h"
#include "platform/forms/forms.h"
#include "fixtures/loop_mount.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

namespace fs = std::filesystem;
using namespace platform::forms;

constexpr std::uint64_t kDisk = 48ull << 20;
// Found nowhere else: not in the program, the file system or the zeros.
const std::string kMarker = "tsy-marker:8f3a1c/wiped-or-not!\n";

// A host file written to the disk and flushed there.
void WriteFlushed(const fs::path& file, const std::string& content) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << file;
  ASSERT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
  ::fsync(fd);
  ::close(fd);
}

std::string Bytes(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 2654435761u + seed) >> 13);
  return bytes;
}

class FreeSpaceWipeOnDiskTest : public ::testing::Test {
 protected:
  ~FreeSpaceWipeOnDiskTest() override {
    ResetFormsRuntime();
    InstallCleaningEngine(nullptr);
    InstallBuiltInPluginRunner(nullptr);
  }

  TempMachine machine_{BigDriveMachine()};
  LoopMount disk_{machine_.drive('F'), kDisk};
};

TEST_F(FreeSpaceWipeOnDiskTest, ARemovedFilesDataIsGoneFromTheDiskAndEveryOtherFileIsKept) {
  if (!disk_.mounted()) GTEST_SKIP() << "no loop-mounted disk: " << disk_.whyNot();
  const fs::path root = machine_.drive('F');
  fs::create_directories(root / "keep");
  const std::string kept = Bytes(3 << 20, 7), small = "a small kept file";
  WriteFlushed(root / "keep" / "kept.bin", kept);
  WriteFlushed(root / "small.txt", small);
  std::string secret;
  while (secret.size() < (4u << 20)) secret += kMarker;
  WriteFlushed(root / "secret.bin", secret);
  fs::remove(root / "secret.bin");
  disk_.Sync();
  ASSERT_GT(disk_.CountInImage(kMarker), 0u) << "the removed file's data should still be on the disk";

  ResetFormsRuntime();
  ConnectProgram();
  Form1Form& form = Form1();
  form.ShowThatFrame(form.shredderPage.Frame_Shred);
  form.shredderPage.Drv.Drive("f");
  form.shredderPage.chkShredFreeSpace.Value(vbChecked);
  Answers().Script("Yes");
  form.shredderPage.cmdShredDrive_Click();

  std::vector<std::string> prompts;
  for (const auto& record : Answers().records())
    if (record.request.kind == AskKind::MessageBox) prompts.push_back(record.request.prompt);
  ASSERT_FALSE(prompts.empty());
  EXPECT_EQ(prompts.back(), "Shred Free Space Is Successfully Finished!");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(root)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"keep", "lost+found", "small.txt"}));
  EXPECT_EQ(ReadHostFile(root / "keep" / "kept.bin"), kept);
  EXPECT_EQ(ReadHostFile(root / "small.txt"), small);
  disk_.Sync();
  EXPECT_EQ(disk_.CountInImage(kMarker), 0u);
}

}  // namespace
}  // namespace tessaly::testing
