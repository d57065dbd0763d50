// The store's clear text never stays on the disk: the machine lies on an
// ext4 image mounted through a loop device, an ordinary scheduled run over
// a thousand plug-ins deciphers the store four times (list, installed
// marks, run, saved ticks), and afterwards no block of the image holds any
// plug-in's marker. A file removed by plain deletion beside it shows that
// the search would see what a deletion leaves.
#include "tsyT_process_fixture.h"

#include <sys/mount.h>

#include <optional>

#include "fixtures/loop_mount.h"
#include "mainwindow/plugins/plugin_store.h"

namespace tessaly::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kMarker = "qxclear-";
constexpr const char* kControlMarker = "qxcontrol-";

class ClearTextOnDiskTest : public TsyTProcessTest {
 protected:
  ~ClearTextOnDiskTest() override {
    if (bound_) ::umount2(folder().c_str(), MNT_DETACH);
  }

  // Builds `builder`'s machine on a fresh ext4 image and binds it where the
  // program looks for its machine; why it cannot be done here when it cannot.
  std::optional<std::string> BuildOnImage(platform::MachineBuilder& builder) {
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    disk_.emplace(temp_.path() / "disk", 96ull << 20);
    if (!disk_->mounted()) return disk_->whyNot();
    std::filesystem::remove_all(temp_.path() / "disk" / "lost+found");  // a machine is built into an empty folder
    builder.Build(temp_.path() / "disk" / "machine");
    if (::mount((temp_.path() / "disk" / "machine").c_str(), folder().c_str(), nullptr, MS_BIND, nullptr) != 0)
      return "the machine on the image cannot be bound into place";
    bound_ = true;
    return std::nullopt;
  }
  void Unmount() {
    ASSERT_EQ(::umount(folder().c_str()), 0);
    bound_ = false;
    ASSERT_TRUE(disk_->Unmount());
  }

  std::optional<LoopMount> disk_;
  bool bound_ = false;
};

TEST_F(ClearTextOnDiskTest, AfterARunOverAThousandPluginsNoBlockHoldsTheStoresClearText) {
  std::string plain;
  for (int i = 0; i < 1000; ++i) {
    std::string n = std::to_string(i);
    plain += "[Plugin " + n + "]\r\nCAT=" + kMarker + n + "\r\nDefault=" + (i % 2 ? "True" : "False") +
             "\r\nDetect=HKey_Local_Machine\\Software\\Tool\r\nRC=1\r\nRK1=HKEY_CURRENT_USER\\Software\\Plugin " + n +
             "- TSYRegKey\r\nFC=0\r\n";
  }
  FileBytes store = EncipherStoreBytes(FileBytes(plain.begin(), plain.end()));
  platform::MachineBuilder builder = tessaly::testing::TestMachine();
  builder.file(kExtraPluginStore, std::string(store.begin(), store.end()))
      .file("C:\\Docs\\control.txt", std::string(kControlMarker) + std::string(8192, 'c'))
      .registry(
          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS]\n\"CloseAfterClean\"=\"1\"\n"
          "\"CleanThis\"=\"1\"\n[HKEY_LOCAL_MACHINE\\Software\\Tool]\n");
  if (auto why = BuildOnImage(builder)) GTEST_SKIP() << "no loop-mounted ext4 image: " << *why;
  disk_->Sync();
  std::filesystem::remove(platform::HostPathForBuilder(folder(), "C:\\Docs\\control.txt"));

  const std::string output = (temp_.path() / "stdout.txt").string();
  ASSERT_EQ(Wait(Start({"/SCHEDULER"}, nullptr, output.c_str()), 300s), 0) << TextOf(output);
  // The run did decipher and use the store.
  const std::string text = TextOf(output);
  EXPECT_EQ(text.find("were not"), std::string::npos) << text;
  const std::string storeBytes = ReadHostFile(platform::HostPathForBuilder(folder(), kExtraPluginStore));
  FileBytes stored(storeBytes.begin(), storeBytes.end());
  ASSERT_TRUE(DecipherStoreBytes(stored));
  EXPECT_EQ(std::string(stored.begin(), stored.end()), plain);
  Unmount();

  EXPECT_GT(disk_->CountInImage(kControlMarker), 0u) << "the search cannot see what a plain deletion leaves";
  EXPECT_EQ(disk_->CountInImage(kMarker), 0u);
}

}  // namespace
}  // namespace tessaly::testing
