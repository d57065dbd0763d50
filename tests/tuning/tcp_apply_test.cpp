// The eight presets written into a 9x and an NT machine with two adapters:
// exactly the stack's values of each family, with "-1" deleting, and
// nothing else in the registry changed (the backup is a file).
#include <gtest/gtest.h>

#include "suite_fixture.h"
#include "tuning/tcp_apply.h"
#include "tuning/tcp_backup.h"

namespace tessaly::testing {
namespace {

using platform::OsKind;
using tuning::ApplyResult;
using tuning::ApplyTcpSettings;
using tuning::Presets;
using Changed = std::map<std::string, std::optional<TypedData>>;

// The presets as the window's table gives them.
struct PresetValues {
  // One row per preset index, in the order of tuning::Presets; the test indexes it with k up to
  // kPresetCount, so it must keep that many rows. A -1 in rwin or mtu means the value is deleted,
  // not written.
  long mss, mtu, rwin, ttl, keepAliveTime, keepAliveInterval, per1_0Server, perServer;
};
// Example, row 4: MSS 1460, MTU 1500, window 256960, TTL 64; row 2 deletes MSS, MTU and both
// window values.
const PresetValues kPresetTable[] = {
    {536, 576, 4288, 128, 600000, 1000, 16, 8},      {536, 576, -1, 128, 600000, 1000, 16, 8},
    {-1, -1, -1, 128, 600000, 1000, 16, 8},          {536, 576, 5432, 64, 7200000, 1000, 20, 20},
    {1460, 1500, 256960, 64, 7200000, 1000, 20, 20}, {1452, 1492, 255552, 64, 7200000, 1000, 20, 20},
    {1460, 1500, 256960, 32, 6400000, 1000, 20, 20}, {1500, 1500, 8192, 32, 3600000, 1000, 2, 4},
};

// A trailing '|' splits the key from the value name in Expect, so kMstcp + "SackOpts" names the
// SackOpts value of that key.
const std::string kMstcp = "HKLM\\System\\CurrentControlSet\\Services\\VxD\\MSTCP|";
const std::string kNetTrans = "HKLM\\System\\CurrentControlSet\\Services\\Class\\NetTrans\\";
// It has no trailing '|': appending "|" selects the key's default (unnamed) value, and the key
// itself is also walked upward in Expected9x.
const std::string kNdi = "HKLM\\System\\CurrentControlSet\\Services\\VxD\\NWLink\\Ndi\\params\\cachesize";
const std::string kTcpip = "HKLM\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters|";
const std::string kInterfaces = "HKLM\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\";
const std::string kServices = "HKLM\\SYSTEM\\CurrentControlSet\\Services\\";

// Sets `entry` to `data`, or deletes it, relative to `before`.
void Expect(Changed& changes, const RegistrySnapshot& before, const std::string& given, std::optional<TypedData> data) {
  // Everything before the first '|' is the key and everything after it is the value name. For kNdi
  // + "|" the name is empty, which stands for the default value.
  std::string entry = Entry(given.substr(0, given.find('|')), given.substr(given.find('|') + 1));
  auto it = before.find(entry);
  bool existed = it != before.end();
  // An entry already holding the wanted data, or a deletion of an entry that never existed, is not
  // a change. It is left out, so the map lists only what a snapshot diff can show.
  if (data ? (existed && it->second == *data) : !existed) return;  // no change
  // A stored nullopt means the entry must be gone after the apply.
  changes[entry] = data;
}

// Builds the exact diff that a 9x apply should leave: text values under MSTCP and the user's
// Internet Settings, the NWLink keys and value, and MTU/MSS for the adapters 0000 and 0001.
Changed Expected9x(const PresetValues& p, const RegistrySnapshot& before) {
  Changed changes;
  auto sz = [](long v) { return Sz(std::to_string(v)); };
  // When the flag is set, the result is nullopt, which Expect treats as a deletion.
  auto unless = [&](bool remove, long v) { return remove ? std::nullopt : std::optional<TypedData>(sz(v)); };
  Expect(changes, before, kMstcp + "SackOpts", sz(1));
  Expect(changes, before, kMstcp + "Tcp1323Opts", sz(1));
  Expect(changes, before, kMstcp + "DefaultTTL", sz(p.ttl));
  // Preset 1's window of -1 deletes both window values instead of writing "-1".
  Expect(changes, before, kMstcp + "DefaultRcvWindow", unless(p.rwin == -1, p.rwin));
  Expect(changes, before, kMstcp + "GlobalMaxTcpWindowSize", unless(p.rwin == -1, p.rwin));
  Expect(changes, before, kMstcp + "PMTUBlackHoleDetect", sz(0));
  Expect(changes, before, kMstcp + "PMTUDiscovery", sz(1));
  Expect(changes, before, kMstcp + "KeepAliveTime", sz(p.keepAliveTime));
  Expect(changes, before, kMstcp + "KeepAliveInterval", sz(p.keepAliveInterval));
  const std::string ie = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings|";
  Expect(changes, before, ie + "MaxConnectionsPer1_0Server", sz(p.per1_0Server));
  Expect(changes, before, ie + "MaxConnectionsPerServer", sz(p.perServer));
  // The key and its parents are new on a 9x machine without NWLink.
  for (std::string key = kNdi; key != "HKLM\\System\\CurrentControlSet\\Services\\VxD"; key.erase(key.rfind('\\')))
    Expect(changes, before, key + "|", TypedData{0xFFFFFFFF, ""});
  // The loop above expects four new keys: cachesize, params, Ndi and NWLink, each cut at its last
  // backslash until it reaches VxD. The default value of cachesize is then text "0".
  Expect(changes, before, kNdi + "|", sz(0));
  for (const char* adapter : {"0000", "0001"}) {
    Expect(changes, before, kNetTrans + adapter + "|MaxMTU", unless(p.mtu == -1, p.mtu));
    // MSS is deleted only when the MTU is -1. An MSS of -1 with a real MTU is written as the text
    // "-1".
    Expect(changes, before, kNetTrans + adapter + "|MaxMSS", unless(p.mtu == -1, p.mss));
  }
  return changes;
}

// Builds the NT diff: DWORDs under Tcpip\Parameters and Internet Settings, the NWLink default
// value, and MTU/MSS under two keys per adapter. Unlike 9x, it expects no creation of NWLink's
// parent keys.
Changed ExpectedNT(const PresetValues& p, const RegistrySnapshot& before) {
  Changed changes;
  // The cast makes -1 into 0xFFFFFFFF, which is how an MSS of -1 reaches the NT registry.
  auto dw = [](long v) { return Dword(static_cast<std::uint32_t>(v)); };
  auto unless = [&](bool remove, long v) { return remove ? std::nullopt : std::optional<TypedData>(dw(v)); };
  Expect(changes, before, kTcpip + "SackOpts", dw(1));
  Expect(changes, before, kTcpip + "Tcp1323Opts", dw(1));
  Expect(changes, before, kTcpip + "TcpMaxDupAcks", dw(2));
  // Fixed at 8192 whatever the preset. The preset's window goes to GlobalMaxTcpWindowSize and
  // TcpWindowSize.
  Expect(changes, before, kTcpip + "DefaultReceiveWindow", dw(8192));
  Expect(changes, before, kTcpip + "DefaultTTL", dw(p.ttl));
  Expect(changes, before, kTcpip + "GlobalMaxTcpWindowSize", unless(p.rwin == -1, p.rwin));
  Expect(changes, before, kTcpip + "TcpWindowSize", unless(p.rwin == -1, p.rwin));
  Expect(changes, before, kTcpip + "EnablePMTUBHDetect", dw(0));
  Expect(changes, before, kTcpip + "EnablePMTUDiscovery", dw(1));
  Expect(changes, before, kTcpip + "KeepAliveTime", dw(p.keepAliveTime));
  Expect(changes, before, kTcpip + "KeepAliveInterval", dw(p.keepAliveInterval));
  Expect(changes, before, kTcpip + "SYNAttackProtect", dw(2));
  Expect(changes, before, kTcpip + "EnableICMPRedirects", dw(0));
  const std::string ie = "HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings|";
  Expect(changes, before, ie + "MaxConnectionsPer1_0Server", dw(p.per1_0Server));
  Expect(changes, before, ie + "MaxConnectionsPerServer", dw(p.perServer));
  Expect(changes, before, kNdi + "|", dw(0));
  // Each adapter is written twice: under Tcpip's Interfaces key and under its own service's
  // Parameters\Tcpip key.
  for (const char* adapter : {"{11111111-AAAA}", "{22222222-BBBB}"})
    for (const std::string& key : {kInterfaces + adapter, kServices + adapter + "\\Parameters\\Tcpip"}) {
      Expect(changes, before, key + "|MTU", unless(p.mtu == -1, p.mtu));
      Expect(changes, before, key + "|MSS", unless(p.mtu == -1, p.mss));
    }
  return changes;
}

class TcpApplyTest : public SuiteTest {};

// For each family and each preset, a fresh machine is snapshotted, the preset is applied, and the
// whole registry diff is compared. A stray write anywhere else fails the test.
TEST_F(TcpApplyTest, EachPresetWritesExactlyTheFamilysValues) {
  struct Family {
    OsKind os;
    Changed (*expected)(const PresetValues&, const RegistrySnapshot&);
  };
  // Win98 stands for the 9x family and WinXP for the NT family.
  for (const Family& family : {Family{OsKind::Win98, Expected9x}, Family{OsKind::WinXP, ExpectedNT}}) {
    for (int k = 0; k < tuning::kPresetCount; ++k) {
      SCOPED_TRACE(platform::OsKindName(family.os) + " preset " + std::to_string(k));
      // UseMachine runs again for every preset, so each preset starts from the same registry
      // rather than from the previous preset's result.
      UseMachine(family.os);
      RegistrySnapshot before = Snapshot();
      ASSERT_EQ(ApplyTcpSettings(Presets[k]), ApplyResult::Applied);
      EXPECT_EQ(Changes(before, Snapshot()), family.expected(kPresetTable[k], before));
    }
  }
}

// Checks that the MTU alone decides whether MSS is deleted. MTU -1 with MSS 536 removes MSS. MTU
// 576 with MSS -1 stores -1: the text "-1" on 9x and Dword 0xFFFFFFFF on NT.
TEST_F(TcpApplyTest, MtuDecidesForTheMss) {
  struct Case {
    OsKind os;
    long mtu, mss;
    std::optional<TypedData> mss0000;  // the first adapter's MSS afterwards
  };
  const Case cases[] = {
      {OsKind::Win98, -1, 536, std::nullopt},
      {OsKind::Win98, 576, -1, Sz("-1")},
      {OsKind::WinXP, -1, 536, std::nullopt},
      {OsKind::WinXP, 576, -1, Dword(0xFFFFFFFF)},
  };
  for (const Case& c : cases) {
    UseMachine(c.os);
    // Preset 0 is copied so that only MTU and MSS differ from a known profile.
    tuning::TcpProfile profile = Presets[0];
    profile.MTU = c.mtu;
    profile.MSS = c.mss;
    ApplyTcpSettings(profile);
    bool nt = c.os == OsKind::WinXP;
    std::string key = nt ? "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\{11111111-AAAA}"
                         : "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0000";
    // The first adapter's key differs by family: Interfaces\{11111111-AAAA} with value MSS on NT,
    // NetTrans\0000 with MaxMSS on 9x.
    EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, key.c_str(), nt ? "MSS" : "MaxMSS"), c.mss0000) << c.mtu << " " << c.mss;
  }
}

TEST_F(TcpApplyTest, AdapterListMissing) {
  // 9x stops before the adapters and has written its NWLink value by then;
  // NT goes on to the NWLink value, which it writes only where that 9x key
  // already is: it creates no key of the other family.
  const char* ndi = "System\\CurrentControlSet\\Services\\VxD\\NWLink\\Ndi\\params\\cachesize";
  for (OsKind os : {OsKind::Win98, OsKind::WinXP}) {
    UseMachine(TestMachine(os));
    ASSERT_EQ(ApplyTcpSettings(Presets[0]), ApplyResult::Applied);
    // After the same apply, 9x leaves the text "0" in the NWLink default value, while NT leaves it
    // absent.
    EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, ndi, ""), os == OsKind::WinXP ? std::nullopt : std::optional(Sz("0")));
  }
  // The NT machine is given the 9x key as an empty key, which makes NT write its DWORD 0 there.
  UseMachine(TestMachine(OsKind::WinXP).registry(std::string("[HKEY_LOCAL_MACHINE\\") + ndi + "]\n"));
  ASSERT_EQ(ApplyTcpSettings(Presets[0]), ApplyResult::Applied);
  EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, ndi, ""), Dword(0));
}

// The adapter {NEW} exists only under Interfaces. The apply creates
// Services\{NEW}\Parameters\Tcpip and writes preset 4's MTU, 1500, into it.
TEST_F(TcpApplyTest, NtCreatesEachAdaptersServiceKey) {
  auto builder = TestMachine(OsKind::Win2000);
  builder.registry("[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\{NEW}]\n");
  UseMachine(builder);
  ApplyTcpSettings(Presets[4]);
  EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\{NEW}\\Parameters\\Tcpip", "MTU"),
            Dword(1500));
}

TEST_F(TcpApplyTest, UnknownSystemWritesNothingAndTakesNoBackup) {
  UseMachine(OsKind::WinXP);
  // Zeroing OSCode after the machine is chosen makes the system unrecognised. The apply must then
  // refuse before the backup, so neither the registry nor the backup folder changes.
  tuning::OSCode = 0;
  RegistrySnapshot before = Snapshot();
  EXPECT_EQ(ApplyTcpSettings(Presets[0]), ApplyResult::UnknownSystem);
  EXPECT_TRUE(Changes(before, Snapshot()).empty());
  EXPECT_EQ(tuning::ListBackupFiles().size(), 0u);
}

// Each apply writes its own backup before any value. Two applies give 001 and 002, in that order.
TEST_F(TcpApplyTest, EachApplyTakesTheNextBackupFirst) {
  UseMachine(OsKind::WinXP);
  ApplyTcpSettings(Presets[0]);
  ApplyTcpSettings(Presets[1]);
  auto rows = tuning::ListBackupFiles();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].fileName, "001.BCK");
  EXPECT_EQ(rows[1].fileName, "002.BCK");
}

TEST_F(TcpApplyTest, NoBackupNoApply) {
  // Every number is taken: the user is told and nothing is written.
  auto builder = NetworkMachine(OsKind::WinXP);
  // With 999 taken, no next number exists (see NextNumberCountsOnlyThreeDigitNames), so the apply
  // must stop before writing.
  builder.file("C:\\Program Files\\Tessaly\\VLT Backups\\999.BCK", "");
  UseMachine(builder);
  RegistrySnapshot before = Snapshot();
  EXPECT_EQ(ApplyTcpSettings(Presets[0]), ApplyResult::NoBackup);
  EXPECT_TRUE(Changes(before, Snapshot()).empty());
  // Exactly one message is recorded, telling the user why nothing was applied.
  ASSERT_EQ(platform::forms::Answers().records().size(), 1u);
  EXPECT_EQ(platform::forms::Answers().records()[0].request.style, 16);
}

}  // namespace
}  // namespace tessaly::testing
