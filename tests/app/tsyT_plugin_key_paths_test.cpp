// A scheduled run of tsyT whose extra plug-in a user wrote by hand: key
// paths with doubled and trailing backslashes, one doubled right after the
// root, and a stray line without "=" in the store. The rows clean what
// Windows' registry calls find for them, on both families: the path that
// starts with a backslash opens nothing (NT refuses it, 9x finds no such
// key), so its key stays.
#include "tsyT_process_fixture.h"

#include "mainwindow/plugins/plugin_store.h"

namespace tessaly::testing {
namespace {

class PluginKeyPathsTest : public TsyTProcessTest, public ::testing::WithParamInterface<platform::OsKind> {};

TEST_P(PluginKeyPathsTest, RowsWithDoubledBackslashesCleanTheKeysTheyNameButOneAfterTheRootLeavesItsKey) {
  const std::string plain =
      "[Rows]\r\nCAT=Test\r\nDefault=True\r\nDetect=HKey_Local_Machine\\Software\\Tool\r\n"
      "APP=HKey_Local_Machine\\Software\\Tool+ Value`= ExePath\r\n"
      "a note someone left\r\n"
      "RC=4\r\n"
      "RK1=HKey_Current_User\\\\Software\\Tool\\Recent- TSYRegKey\r\n"
      "RK2=HKey_Current_User\\Software\\\\Tool\\History\\\\- TSYRegKey\r\n"
      "RK3=HKey_Current_User\\Software\\Tool\\\\Settings+ Value`= Last\r\n"
      "RK4=HKey_Current_User\\Software\\Tool\\Cache\\\\- TSYRegSubKeys\r\n"
      "FC=0\r\n";
  FileBytes store = EncipherStoreBytes(FileBytes(plain.begin(), plain.end()));
  std::filesystem::remove_all(folder());
  tessaly::testing::TestMachine(GetParam())
      .file("C:\\Program Files\\Tessaly\\Plugins\\PLUGINS.dbs", std::string(store.begin(), store.end()))
      .registry(
          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS]\n\"CloseAfterClean\"=\"1\"\n"
          "\"CleanThis\"=\"1\"\n"
          "[HKEY_LOCAL_MACHINE\\Software\\Tool]\n\"ExePath\"=\"C:\\\\Tool\\\\tool.exe\"\n"
          "[HKEY_CURRENT_USER\\Software\\Tool\\Recent]\n\"File1\"=\"a.txt\"\n"
          "[HKEY_CURRENT_USER\\Software\\Tool\\History]\n\"Last\"=\"b.txt\"\n"
          "[HKEY_CURRENT_USER\\Software\\Tool\\Settings]\n\"Last\"=\"c.txt\"\n\"Keep\"=\"1\"\n"
          "[HKEY_CURRENT_USER\\Software\\Tool\\Cache\\Pages]\n\"Page\"=\"d.htm\"\n")
      .Build(folder());

  const std::string output = (temp_.path() / "stdout.txt").string();
  ASSERT_EQ(Wait(Start({"/SCHEDULER"}, nullptr, output.c_str()), 120s), 0) << TextOf(output);

  EXPECT_TRUE(UserValueExists("Software\\Tool\\Recent", "File1")) << "the row with \\\\ after the root";
  EXPECT_FALSE(UserKeyExists("Software\\Tool\\History"));
  EXPECT_FALSE(UserValueExists("Software\\Tool\\Settings", "Last"));
  EXPECT_TRUE(UserValueExists("Software\\Tool\\Settings", "Keep"));
  EXPECT_TRUE(UserKeyExists("Software\\Tool\\Cache"));
  EXPECT_FALSE(UserKeyExists("Software\\Tool\\Cache\\Pages"));
  EXPECT_TRUE(UserKeyExists("Software\\Tool"));
}

INSTANTIATE_TEST_SUITE_P(Families, PluginKeyPathsTest,
                         ::testing::Values(platform::OsKind::WinXP, platform::OsKind::Win98),
                         [](const auto& info) { return info.param == platform::OsKind::WinXP ? "XP" : "Win98"; });

}  // namespace
}  // namespace tessaly::testing
