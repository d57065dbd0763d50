// The files the program keeps outside its own folder survive a scheduled
// run whose extra plug-in walks each of their folders and names each of
// them: the disabled start-up list and the store's working copy in \inf,
// the scheduled task, the cookie keep-lists, a profile's class hive. Each
// is refused in the transcript and left byte for byte; the other files of
// those folders are cleaned.
#include "tsyT_process_fixture.h"

#include <map>

#include "mainwindow/plugins/plugin_store.h"

namespace tessaly::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kUser = "C:\\Documents and Settings\\User";

struct Kept {
  std::string folder;
  const char* name;
  const char* what;
};

std::vector<Kept> KeptFiles() {
  const std::string user = kUser;
  return {
      {"C:\\WINDOWS\\inf", "zxxy.inf", "the list of disabled start-up programs"},
      {"C:\\WINDOWS\\Tasks", "TSY.job", "the scheduled cleaning task"},
      {user + "\\Cookies", "TSYKeep.inf", "a cookie keep-list"},
      {user + "\\Application Data\\Mozilla\\Profiles\\default\\abcd.slt", "TSYKeepNS6.inf", "a cookie keep-list"},
      {user + "\\Local Settings\\Application Data\\Microsoft\\Windows", "UsrClass.dat", "a user's registry hive"},
      {user + "\\Local Settings\\Application Data\\Microsoft\\Windows", "UsrClass.dat.LOG", "a user's registry hive"},
  };
}

class KeptFilesRunTest : public TsyTProcessTest {
 protected:
  std::string Bytes(const std::string& path) const {
    return ReadHostFile(platform::HostPathForBuilder(folder(), path));
  }
};

TEST_F(KeptFilesRunTest, AFolderRowOverAKeptFilesFolderLeavesItWhole) {
  std::filesystem::remove_all(folder());
  platform::MachineBuilder builder = tessaly::testing::TestMachine();
  for (const Kept& kept : KeptFiles()) {
    if (std::string(kept.name) != "TSY.job") builder.file(kept.folder + "\\" + kept.name, std::string(kept.what));
    builder.file(kept.folder + "\\other.inf", "cleaned");
  }
  builder.file("C:\\WINDOWS\\inf\\old.inf", "cleaned")
      .registry(
          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS]\n\"CloseAfterClean\"=\"1\"\n"
          "\"CleanThis\"=\"1\"\n[HKEY_LOCAL_MACHINE\\Software\\Tool]\n")
      .Build(folder());
  // A first run saves the scheduled task, as every start does when it is missing.
  const std::string plugin =
      "[Kept]\r\nCAT=Test\r\nDefault=True\r\nDetect=HKey_Local_Machine\\Software\\Tool\r\nRC=0\r\n";
  WriteExtraPluginStore(plugin + "FC=0\r\n");
  RunScheduled();
  ASSERT_TRUE(Exists("C:\\WINDOWS\\Tasks\\TSY.job"));

  std::string rows;
  int n = 0;
  for (const Kept& kept : KeptFiles()) {
    rows += "FK" + std::to_string(++n) + "=" + kept.folder + "+ Value`= *.*\r\n";
    rows += "FK" + std::to_string(++n) + "=" + kept.folder + "\\" + kept.name + "\r\n";
  }
  rows += "FK" + std::to_string(++n) + "=C:\\WINDOWS\\inf+ Value`= *.inf\r\n";
  const std::string plain = plugin + "FC=" + std::to_string(n) + "\r\n" + rows;
  WriteExtraPluginStore(plain);
  std::map<std::string, std::string> before;
  for (const Kept& kept : KeptFiles()) before[kept.name] = Bytes(kept.folder + "\\" + kept.name);

  const std::string text = RunScheduled();
  for (const Kept& kept : KeptFiles()) {
    SCOPED_TRACE(kept.name);
    const std::string path = kept.folder + "\\" + kept.name;
    ASSERT_TRUE(Exists(path)) << text;
    EXPECT_EQ(Bytes(path), before[kept.name]);
    EXPECT_FALSE(Exists(kept.folder + "\\other.inf"));
    const std::string line = "\tFile not deleted " + path + ": it is " + kept.what + "\n";
    // Once from the walk, once from the row naming the file.
    std::size_t first = text.find(line);
    ASSERT_NE(first, std::string::npos) << line << text;
    EXPECT_NE(text.find(line, first + 1), std::string::npos) << line << text;
  }
  EXPECT_FALSE(Exists("C:\\WINDOWS\\inf\\old.inf"));
  // The run's own working copy lay in \inf while the rows walked it.
  EXPECT_NE(text.find("\tFile not deleted C:\\WINDOWS\\inf\\xyzx.inf: it is the extra plug-in store's working copy\n"),
            std::string::npos)
      << text;
  EXPECT_FALSE(Exists("C:\\WINDOWS\\inf\\xyzx.inf"));
  const std::string stored = Bytes(kExtraPluginStore);
  FileBytes bytes(stored.begin(), stored.end());
  ASSERT_TRUE(DecipherStoreBytes(bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), plain);
}

}  // namespace
}  // namespace tessaly::testing
