// A scheduled run on a drive with no room for the store's working copy:
// the extra plug-ins are not run, the transcript says so and why, the
// program ends with the code of a run that skipped work, and the store is
// as it was. The next run with room runs every ticked plug-in.
#include "tsyT_process_fixture.h"

#include "mainwindow/Form1.h"
#include "mainwindow/plugins/plugin_store.h"
#include "platform/files/kernel32_files.h"

namespace tessaly::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kPlugins = 1000;

bool Ticked(int i) { return i % 3 != 0; }

class FullDiskRunTest : public TsyTProcessTest {
 protected:
  // Which plug-ins' keys are still there.
  std::vector<bool> KeysLeft() const {
    auto machine = platform::OpenMachine(folder());
    platform::MachineBinding binding(*machine);
    std::vector<bool> left;
    for (int i = 0; i < kPlugins; ++i) {
      HKEY key = 0;
      left.push_back(RegOpenKeyExA(HKEY_CURRENT_USER, ("Software\\Plugin " + std::to_string(i)).c_str(), 0, KEY_READ,
                                   &key) == ERROR_SUCCESS);
      if (key) RegCloseKey(key);
    }
    return left;
  }
  std::uint64_t FreeBytes() const {
    auto machine = platform::OpenMachine(folder());
    platform::MachineBinding binding(*machine);
    ULARGE_INTEGER caller{}, total{}, free{};
    EXPECT_TRUE(GetDiskFreeSpaceExA("C:\\", &caller, &total, &free));
    return free.QuadPart;
  }
};

TEST_F(FullDiskRunTest, ARunWithNoRoomForTheStoreSaysSoAndEndsAsARunThatSkippedWork) {
  std::string plain, registry =
                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS]\n\"CloseAfterClean\"=\"1\"\n"
                         "\"CleanThis\"=\"1\"\n[HKEY_LOCAL_MACHINE\\Software\\Tool]\n";
  for (int i = 0; i < kPlugins; ++i) {
    std::string n = std::to_string(i);
    plain += "[Plugin " + n + "]\r\nCAT=Test\r\nDefault=" + (Ticked(i) ? "True" : "False") +
             "\r\nDetect=HKey_Local_Machine\\Software\\Tool\r\nRC=1\r\nRK1=HKEY_CURRENT_USER\\Software\\Plugin " + n +
             "- TSYRegKey\r\nFC=0\r\n";
    registry += "[HKEY_CURRENT_USER\\Software\\Plugin " + n + "]\n\"v\"=\"1\"\n";
  }
  FileBytes store = EncipherStoreBytes(FileBytes(plain.begin(), plain.end()));
  std::filesystem::remove_all(folder());
  tessaly::testing::TestMachine()
      .file(kExtraPluginStore, std::string(store.begin(), store.end()))
      .registry(registry)
      .Build(folder());
  const std::filesystem::path storeFile = platform::HostPathForBuilder(folder(), kExtraPluginStore);
  const std::string storeBefore = ReadHostFile(storeFile);
  // A sparse host file takes all but 64 KB of drive C.
  const std::filesystem::path filler = platform::HostPathForBuilder(folder(), "C:\\filler.bin");
  WriteHostFile(filler, "");
  std::filesystem::resize_file(filler, FreeBytes() - 65536);

  std::string text = RunScheduled(static_cast<int>(kRunFaultExitCode));
  const std::string why = "the working copy C:\\WINDOWS\\inf\\xyzx.inf cannot be written (";
  EXPECT_NE(text.find("\tThe extra plug-ins were not run: " + why), std::string::npos) << text;
  EXPECT_NE(text.find("] The extra plug-ins were not run: " + why), std::string::npos) << text;
  EXPECT_EQ(ReadHostFile(storeFile), storeBefore);
  for (bool left : KeysLeft()) EXPECT_TRUE(left);
  EXPECT_FALSE(Exists("C:\\WINDOWS\\inf\\xyzx.inf"));

  std::filesystem::remove(filler);
  text = RunScheduled();
  EXPECT_EQ(text.find("were not run"), std::string::npos) << text;
  const std::vector<bool> left = KeysLeft();
  for (int i = 0; i < kPlugins; ++i) EXPECT_EQ(left[i], !Ticked(i)) << i;
  EXPECT_EQ(ReadHostFile(storeFile), storeBefore);
}

}  // namespace
}  // namespace tessaly::testing
