// The store's clear text never stays on the disk: the machine lies on an
// ext4 image mounted through a loop device, an ordinary scheduled run over
// a thousand plug-ins deciphers the store four times (list, installed
// marks, run, saved ticks), and afterwards no block of the image holds any
// plug-in's marker. A file removed by plain deletion beside it shows that
// the search would see what a deletion leaves.
#include "tsyT_process_fixture.h"

#include <sys/mount.h>

#include <fstream>

#include "mainwindow/plugins/plugin_store.h"

namespace tessaly::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kMarker = "qxclear-";
constexpr const char* kControlMarker = "qxcontrol-";

// Whether `marker` is anywhere in the bytes of `image`, read in pieces that
// overlap by the marker's length.
bool ImageHolds(const std::filesystem::path& image, const std::string& marker) {
  std::ifstream in(image, std::ios::binary);
  std::string carry;
  std::vector<char> piece(1 << 20);
  while (in) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    std::string text = carry + std::string(piece.data(), static_cast<std::size_t>(in.gcount()));
    if (text.find(marker) != std::string::npos) return true;
    carry = text.size() > marker.size() ? text.substr(text.size() - marker.size()) : text;
  }
  return false;
}

class ClearTextOnDiskTest : public TsyTProcessTest {
 protected:
  ~ClearTextOnDiskTest() override {
    for (const auto& point : mounted_) ::umount2(point.c_str(), MNT_DETACH);
  }

  // Mounts a fresh ext4 image, builds `builder`'s machine on it and binds
  // it where the program looks for its machine; why it cannot be done
  // here when it cannot.
  std::optional<std::string> BuildOnImage(platform::MachineBuilder& builder) {
    const std::filesystem::path disk = temp_.path() / "disk";
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    std::filesystem::create_directories(disk);
    const std::string image = image_.string();
    if (std::system(("truncate -s 96M '" + image + "' && mkfs.ext4 -q -F '" + image + "' >/dev/null 2>&1").c_str()) !=
        0)
      return "mkfs.ext4 cannot make an image here";
    if (std::system(("mount -o loop '" + image + "' '" + disk.string() + "' >/dev/null 2>&1").c_str()) != 0)
      return "a loop device cannot be mounted here (it needs root and loop devices)";
    mounted_.insert(mounted_.begin(), disk);
    builder.Build(disk / "machine");
    if (::mount((disk / "machine").c_str(), folder().c_str(), nullptr, MS_BIND, nullptr) != 0)
      return "the machine on the image cannot be bound into place";
    mounted_.insert(mounted_.begin(), folder());
    return std::nullopt;
  }
  void Unmount() {
    for (const auto& point : mounted_) ASSERT_EQ(::umount(point.c_str()), 0) << point;
    mounted_.clear();
  }

  std::filesystem::path image_ = temp_.path() / "disk.img";
  std::vector<std::filesystem::path> mounted_;  // innermost first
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
  ::sync();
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

  EXPECT_TRUE(ImageHolds(image_, kControlMarker)) << "the search cannot see what a plain deletion leaves";
  EXPECT_FALSE(ImageHolds(image_, kMarker));
}

}  // namespace
}  // namespace tessaly::testing
