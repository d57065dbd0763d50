// Numbered backups of the network values: the file's layout, name
// allocation, the list, and restores that put every value back (missing
// ones stay missing) or refuse the whole file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>

#include "platform/files/kernel32_files.h"
#include "suite_fixture.h"
#include "fixtures/kill_points.h"
#include "tuning/tcp_apply.h"
#include "tuning/tcp_backup.h"

namespace tessaly::testing {
namespace {

using platform::OsKind;
using tuning::Presets;
using tuning::RestoreResult;

// The backup folder; the apply tests place their 999.BCK in the same folder.
const std::string kFolder = "C:\\Program Files\\Tessaly\\VLT Backups\\";

class TcpBackupTest : public SuiteTest {
 protected:
  // This dereferences the read result, so the named file must exist.
  std::string BackupText(const std::string& name) { return *machine().ReadContent(kFolder + name); }
};

// The NT backup file has these lines in order: the date and time lines between '#', the system
// code 7, then each key in quotes followed by its value names and values, and finally the number
// of adapters. An empty value line records that the value was missing.
TEST_F(TcpBackupTest, NtFileRecordsLiveValuesAndMissingOnes) {
  auto builder = NetworkMachine(OsKind::WinXP);
  builder.registry(
      "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters]\n"
      "\"TcpWindowSize\"=dword:ffffffff\n");
  UseMachine(builder);
  // A nullopt result means the backup was written.
  ASSERT_EQ(tuning::WriteTcpBackup(), std::nullopt);
  using namespace platform::forms;
  Date now = Now();
  char head[64];
  std::snprintf(head, sizeof head, "#%04d-%02d-%02d#\r\n#%02d:%02d:%02d#\r\n", Year(now), Month(now), Day(now),
                Hour(now), Minute(now), Second(now));
  // Values are written as unsigned decimals, so dword ffffffff becomes 4294967295. SackOpts 0,
  // DefaultTTL 128, MaxConnectionsPerServer 2 and the first adapter's MTU 1500 are the machine's
  // own values. The NWLink key records its default value as "".
  const std::string expected =
      std::string(head) +
      "7\r\n"
      "\"System\\CurrentControlSet\\Services\\Tcpip\\Parameters\"\r\n"
      "\"SackOpts\"\r\n0\r\n\"Tcp1323Opts\"\r\n\r\n\"TcpMaxDupAcks\"\r\n\r\n\"DefaultReceiveWindow\"\r\n\r\n"
      "\"DefaultTTL\"\r\n128\r\n\"GlobalMaxTcpWindowSize\"\r\n\r\n\"TcpWindowSize\"\r\n4294967295\r\n"
      "\"EnablePMTUBHDetect\"\r\n\r\n\"EnablePMTUDiscovery\"\r\n\r\n\"KeepAliveTime\"\r\n\r\n"
      "\"KeepAliveInterval\"\r\n\r\n\"SYNAttackProtect\"\r\n\r\n\"EnableICMPRedirects\"\r\n\r\n"
      "\"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\"\r\n"
      "\"MaxConnectionsPer1_0Server\"\r\n\r\n\"MaxConnectionsPerServer\"\r\n2\r\n"
      "\"System\\CurrentControlSet\\Services\\VxD\\NWLink\\Ndi\\params\\cachesize\"\r\n\"\"\r\n\r\n"
      "\"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\{11111111-AAAA}\"\r\n"
      "\"MTU\"\r\n1500\r\n\"MSS\"\r\n\r\n"
      "\"SYSTEM\\CurrentControlSet\\Services\\{11111111-AAAA}\\Parameters\\Tcpip\"\r\n\"MTU\"\r\n\r\n\"MSS\"\r\n\r\n"
      "\"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\{22222222-BBBB}\"\r\n"
      "\"MTU\"\r\n\r\n\"MSS\"\r\n\r\n"
      "\"SYSTEM\\CurrentControlSet\\Services\\{22222222-BBBB}\\Parameters\\Tcpip\"\r\n\"MTU\"\r\n\r\n\"MSS\"\r\n\r\n"
      "2\r\n";  // the closing line: two adapters
  EXPECT_EQ(BackupText("001.BCK"), expected);
}

// On WinMe the system code is 4 and the keys are MSTCP and NetTrans. The text values (DefaultTTL
// 32) are copied as found, and Internet Settings is read from the current user.
TEST_F(TcpBackupTest, NineXFileReadsTextValuesAndInternetSettingsOfTheUser) {
  UseMachine(OsKind::WinMe);
  ASSERT_EQ(tuning::WriteTcpBackup(), std::nullopt);
  std::string text = BackupText("001.BCK");
  EXPECT_NE(text.find("\r\n4\r\n\"System\\CurrentControlSet\\Services\\VxD\\MSTCP\"\r\n\"SackOpts\"\r\n\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("\"DefaultTTL\"\r\n32\r\n"), std::string::npos);
  EXPECT_NE(text.find("\"MaxConnectionsPerServer\"\r\n2\r\n"), std::string::npos);
  EXPECT_NE(text.find("\"System\\CurrentControlSet\\Services\\Class\\NetTrans\\0000\"\r\n\"MaxMTU\"\r\n1500\r\n"
                      "\"MaxMSS\"\r\n\r\n\"System\\CurrentControlSet\\Services\\Class\\NetTrans\\0001\""),
            std::string::npos);
}

// The next number is the highest three-digit name plus one, not the first gap: 001 and 007 give
// 008. The case of the extension is ignored. Names that are not three digits are skipped even when
// they contain digits. 099 gives 100, and a taken 999 leaves no number.
TEST_F(TcpBackupTest, NextNumberCountsOnlyThreeDigitNames) {
  struct Case {
    std::vector<std::string> files;
    std::optional<std::string> next;
  };
  const Case cases[] = {
      {{}, "001.BCK"},
      {{"001.BCK", "007.bck"}, "008.BCK"},
      {{"abc.BCK", "x1e9.BCK", "a1e3.BCK"}, "001.BCK"},
      {{"099.BCK"}, "100.BCK"},
      {{"998.BCK", "999.BCK"}, std::nullopt},
  };
  for (const Case& c : cases) {
    auto builder = NetworkMachine(OsKind::WinXP);
    for (const std::string& file : c.files) builder.file(kFolder + file, "");
    UseMachine(builder);
    auto next = tuning::NextBackupFileName();
    EXPECT_EQ(next, c.next ? std::optional<std::string>(kFolder + *c.next) : std::nullopt);
  }
}

// Rows come in name order, and the extension is reported upper-case: 009.bck is listed as 009.BCK.
// Dates and times are shown in the locale's short form, with a 12-hour clock. A file without a
// header still gets a row, with an empty dateText and no date.
TEST_F(TcpBackupTest, ListShowsLocaleDateAndTimeInNameOrder) {
  auto builder = NetworkMachine(OsKind::WinXP);
  builder.file(kFolder + "010.BCK", "#2024-12-31#\r\n#23:05:00#\r\n7\r\n");
  builder.file(kFolder + "009.bck", "#2023-01-02#\r\n#08:00:01#\r\n7\r\n");
  builder.file(kFolder + "011.BCK", "");  // damaged: a row without date and time
  UseMachine(builder);
  auto rows = tuning::ListBackupFiles();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].fileName, "009.BCK");
  EXPECT_EQ(rows[0].dateText, "1/2/2023");
  EXPECT_EQ(rows[0].timeText, "8:00:01 AM");
  EXPECT_EQ(rows[1].dateText, "12/31/2024");
  EXPECT_EQ(rows[1].timeText, "11:05:00 PM");
  EXPECT_EQ(rows[2].fileName, "011.BCK");
  EXPECT_EQ(rows[2].dateText, "");
  EXPECT_FALSE(rows[2].date.has_value());
}

TEST_F(TcpBackupTest, RestoreUndoesAnApplyExactly) {
  for (OsKind os : {OsKind::Win98, OsKind::WinXP}) {
    SCOPED_TRACE(platform::OsKindName(os));
    UseMachine(os);
    // Values the presets never write stay as they are, and the keys the
    // first apply creates exist from then on.
    tuning::ApplyTcpSettings(Presets[7]);
    RegistrySnapshot before = Snapshot();
    // Preset 2 deletes the window values, MTU and MSS, so the restore has to recreate values, not
    // only overwrite them.
    ASSERT_EQ(tuning::ApplyTcpSettings(Presets[2]), tuning::ApplyResult::Applied);  // deletes windows, MTU, MSS
    ASSERT_FALSE(Changes(before, Snapshot()).empty());
    auto outcome = tuning::RestoreTcpBackup("002.BCK");
    EXPECT_EQ(outcome.result, RestoreResult::Restored) << outcome.problem;
    EXPECT_EQ(Changes(before, Snapshot()), (std::map<std::string, std::optional<TypedData>>{}));
  }
}

// Values that were missing when 001 was taken are deleted by the restore. Each remaining change
// must be a key entry, whose type is 0xFFFFFFFF as in the expected 9x key entries.
TEST_F(TcpBackupTest, RestoreOfValuesMissingBeforeDeletesThem) {
  UseMachine(OsKind::WinXP);
  RegistrySnapshot before = Snapshot();
  tuning::ApplyTcpSettings(Presets[0]);
  ASSERT_EQ(tuning::RestoreTcpBackup("001.BCK").result, RestoreResult::Restored);
  // Only the keys the apply created remain, empty.
  for (const auto& [entry, data] : Changes(before, Snapshot())) {
    ASSERT_TRUE(data.has_value()) << entry;
    EXPECT_EQ(data->type, 0xFFFFFFFFu) << entry;
  }
}

// On an XP machine without the 9x keys, apply and restore together must leave no changed entry
// under a VXD path.
TEST_F(TcpBackupTest, APresetOnXpWithoutThe9xStackLeavesNoneOfItsKeysAfterTheRestore) {
  UseMachine(TestMachine(OsKind::WinXP));  // no VxD keys at all
  RegistrySnapshot before = Snapshot();
  ASSERT_EQ(tuning::ApplyTcpSettings(Presets[0]), tuning::ApplyResult::Applied);
  ASSERT_EQ(tuning::RestoreTcpBackup("001.BCK").result, RestoreResult::Restored);
  for (const auto& [entry, data] : Changes(before, Snapshot()))
    EXPECT_EQ(entry.find("\\VXD"), std::string::npos) << entry;
}

TEST_F(TcpBackupTest, RestoreWritesTheFullUnsignedRange) {
  UseMachine(OsKind::WinXP);
  ASSERT_EQ(tuning::WriteTcpBackup(), std::nullopt);
  std::string text = BackupText("001.BCK");
  // The 17 characters are "DefaultTTL" with its quotes (12), the line break (2) and 128 (3). They
  // are replaced by the top of the unsigned range.
  text.replace(text.find("\"DefaultTTL\"\r\n128"), 17, "\"DefaultTTL\"\r\n4294967295");
  // The 13 characters are "SackOpts" with its quotes (10), the line break (2) and 0 (1). A signed
  // minimum is also accepted and stored as its 32-bit pattern, 0x80000000.
  text.replace(text.find("\"SackOpts\"\r\n0"), 13, "\"SackOpts\"\r\n-2147483648");
  machine().WriteContent(kFolder + "001.BCK", text);
  ASSERT_EQ(tuning::RestoreTcpBackup("001.BCK").result, RestoreResult::Restored);
  const char* key = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";
  EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, key, "DefaultTTL"), Dword(0xFFFFFFFF));
  EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, key, "SackOpts"), Dword(0x80000000));
}

// Each case edits a fresh backup 001 and then applies preset 4. Restoring the edited 001 must give
// the stated result and leave the registry exactly as the apply left it, so the whole file is
// judged before any write.
TEST_F(TcpBackupTest, RefusedFilesChangeNothing) {
  const std::string adapterA = "Interfaces\\{11111111-AAAA}\"";
  struct Case {
    const char* what;
    std::function<std::string(std::string)> edit;
    RestoreResult result;
  };
  // The first "\r\n7\r\n" is the system code line after the time line. Code 4 belongs to the 9x
  // family, and 6 is another NT release.
  const Case cases[] = {
      {"another family's file", [](std::string t) { return t.replace(t.find("\r\n7\r\n"), 5, "\r\n4\r\n"); },
       RestoreResult::OtherSystem},
      {"another release of the family", [](std::string t) { return t.replace(t.find("\r\n7\r\n"), 5, "\r\n6\r\n"); },
       RestoreResult::OtherSystem},
      {"a key outside the stack",
       [](std::string t) {
         // Moving a recorded key outside the stack, here onto Run, makes the file damaged.
         std::string from = "System\\CurrentControlSet\\Services\\VxD\\NWLink\\Ndi\\params\\cachesize";
         return t.replace(t.find(from), from.size(), "Software\\Microsoft\\Windows\\CurrentVersion\\Run");
       },
       RestoreResult::Damaged},
      {"another value name", [](std::string t) { return t.replace(t.find("\"DefaultTTL\""), 12, "\"Shell\""); },
       RestoreResult::Damaged},
      {"an adapter key with two segments",
       [&](std::string t) { return t.replace(t.find(adapterA), adapterA.size(), "Interfaces\\{1}\\Evil\""); },
       RestoreResult::Damaged},
      {"an adapter pair naming two adapters",
       [](std::string t) {
         std::string from = "Services\\{11111111-AAAA}\\Parameters";
         // The Services key of adapter A now names adapter B, so the two keys of one adapter no
         // longer match.
         return t.replace(t.find(from), from.size(), "Services\\{22222222-BBBB}\\Parameters");
       },
       RestoreResult::Damaged},
      {"a truncated file", [](std::string t) { return t.substr(0, t.size() - 12); }, RestoreResult::Damaged},
      {"a value that is no number", [](std::string t) { return t.replace(t.find("\r\n128\r\n"), 7, "\r\n\"x\"\r\n"); },
       RestoreResult::Damaged},
      {"a value out of range", [](std::string t) { return t.replace(t.find("\r\n128\r\n"), 7, "\r\n4294967296\r\n"); },
       RestoreResult::Damaged},
      {"an empty file", [](std::string) { return std::string(); }, RestoreResult::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseMachine(OsKind::WinXP);
    ASSERT_EQ(tuning::WriteTcpBackup(), std::nullopt);
    machine().WriteContent(kFolder + "001.BCK", c.edit(BackupText("001.BCK")));
    tuning::ApplyTcpSettings(Presets[4]);
    RegistrySnapshot before = Snapshot();
    EXPECT_EQ(tuning::RestoreTcpBackup("001.BCK").result, c.result);
    EXPECT_TRUE(Changes(before, Snapshot()).empty());
  }
}

}  // namespace
// A file cut between two adapters reads as well formed up to its end; its
// closing line is what tells it is not whole. Cut at every adapter's first
// line (and before the closing line), on both families, it is refused and
// the registry keeps every value the apply wrote.
TEST_F(TcpBackupTest, AFileCutAtAnyAdapterBoundaryIsRefusedAndWritesNothing) {
  struct Family {
    OsKind os;
    const char* adapterKey;  // the start of each adapter's first key line
  };
  const Family families[] = {
      {OsKind::WinXP, "\"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\"},
      {OsKind::WinMe, "\"System\\CurrentControlSet\\Services\\Class\\NetTrans\\"},
  };
  for (const Family& family : families) {
    SCOPED_TRACE(static_cast<int>(family.os));
    UseMachine(family.os);
    ASSERT_EQ(tuning::WriteTcpBackup(), std::nullopt);
    // A file cut where an adapter starts reads as complete up to that point. Only the closing
    // count can show that it is short.
    const std::string whole = BackupText("001.BCK");
    std::vector<std::size_t> cuts;
    for (std::size_t at = whole.find(family.adapterKey); at != std::string::npos;
         at = whole.find(family.adapterKey, at + 1))
      cuts.push_back(at);
    ASSERT_GE(cuts.size(), 2u);
    // The file ends in "\r\n2\r\n". Searching back from its '2' (size - 3) finds the break before
    // it, and +2 lands on the '2', so this cut drops only the closing line.
    cuts.push_back(whole.rfind("\r\n", whole.size() - 3) + 2);  // only the closing line gone
    // The apply gives the snapshot known values. Every refused restore below must leave them
    // untouched.
    tuning::ApplyTcpSettings(Presets[4]);
    RegistrySnapshot before = Snapshot();
    for (std::size_t cut : cuts) {
      // Each cut overwrites 002.BCK, so 001 stays whole for the final check.
      machine().WriteContent(kFolder + "002.BCK", whole.substr(0, cut));
      auto outcome = tuning::RestoreTcpBackup("002.BCK");
      EXPECT_EQ(outcome.result, RestoreResult::Damaged) << "cut at " << cut;
      EXPECT_NE(outcome.problem.find("closing line"), std::string::npos) << outcome.problem;
      EXPECT_TRUE(Changes(before, Snapshot()).empty()) << "cut at " << cut;
    }
    // A closing line that promises another number of adapters, or text after it.
    for (const std::string& wrong : {whole.substr(0, whole.size() - 3) + "3\r\n", whole + "\"more\"\r\n"}) {
      machine().WriteContent(kFolder + "002.BCK", wrong);
      EXPECT_EQ(tuning::RestoreTcpBackup("002.BCK").result, RestoreResult::Damaged);
      EXPECT_TRUE(Changes(before, Snapshot()).empty());
    }
    // The untouched 001 still restores, so the refusals came from the edits alone.
    EXPECT_EQ(tuning::RestoreTcpBackup("001.BCK").result, RestoreResult::Restored);
  }
}

// A backup killed at each of its system calls in turn: afterwards there is
// no backup, or a whole one that restores; never a part of one under a
// number, and nothing of it left in the layer's scratch folder.
TEST_F(TcpBackupTest, ABackupKilledAtAnyCallIsAbsentOrWhole) {
  // The test is skipped, not failed, when kills cannot be placed on this system.
  if (auto why = KillPoints::Unavailable()) GTEST_SKIP() << "kills cannot be placed: " << *why;
  UseMachine(OsKind::WinXP);
  // Every run starts from the same folders: a backup made and deleted.
  ASSERT_EQ(tuning::WriteTcpBackup(), std::nullopt);
  const std::string path = kFolder + "001.BCK";
  ASSERT_TRUE(DeleteFileA(path.c_str()));
  // The second function is the work that is killed at each call. It exits with 3 if the backup
  // reports a failure.
  KillPoints kills([] {},
                   [] {
                     if (tuning::WriteTcpBackup()) ::_exit(3);
                   });
  auto calls = kills.Calls();
  ASSERT_FALSE(calls.empty());
  for (const KillPoint& point : calls) {
    // Any whole 001 from the previous run is removed first, so a file found afterwards can only
    // come from this run.
    DeleteFileA(path.c_str());
    ASSERT_TRUE(kills.KillAt(point)) << Describe(point);
    // Abandoning and reopening the machine stands for the next start after the kill.
    machine().Abandon();
    machine().Open();  // the next start
    auto rows = tuning::ListBackupFiles();
    // At most one backup may exist, and it must be 001 and restore in full. A partial file under
    // any number fails.
    ASSERT_LE(rows.size(), 1u) << Describe(point);
    if (!rows.empty()) {
      EXPECT_EQ(rows[0].fileName, "001.BCK");
      EXPECT_EQ(tuning::RestoreTcpBackup("001.BCK").result, RestoreResult::Restored) << Describe(point);
    }
    // The layer's scratch folder must be absent or empty after each kill.
    std::filesystem::path scratch = machine().machineFolder() / "state" / "tmp";
    EXPECT_TRUE(!std::filesystem::exists(scratch) || std::filesystem::is_empty(scratch)) << Describe(point);
  }
}

}  // namespace tessaly::testing
