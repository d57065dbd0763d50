/*
 * Writes a TcpProfile into the registry of the running system family, but only after a backup of
 * the live values has been written. Each family has its own routine, keys and value type: 9x
 * values are stored as REG_SZ text and NT values as REG_DWORD. Both routines go through WriteAll,
 * which turns each named number into one SetKeyValue call. A profile value of -1 for RWIN or MTU
 * deletes the matching values instead of writing them.
 */
#include "tuning/tcp_apply.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/message_box.h"
#include "platform/registry/advapi32.h"
#include "tuning/os_version.h"
#include "tuning/suite_registry.h"
#include "tuning/tcp_backup.h"
#include "tuning/tcp_keys.h"

namespace tuning {

namespace {

constexpr const char* kMstcpKeyForNT = "SYSTEM\\CurrentControlSet\\Services\\tcpip\\parameters";

struct ValueWrite {
  const char* name;
  std::int64_t value;
  // When set, the value is deleted rather than written.
  bool remove = false;
};

void WriteAll(HKEY root, const std::string& key, DWORD type, const std::vector<ValueWrite>& writes) {
  // Each write's result is dropped, so one failing value does not stop the others.
  for (const ValueWrite& write : writes)
    SetKeyValue(root, key, write.name, type, static_cast<double>(write.value), write.remove);
}

bool KeyExists(HKEY root, const char* key) {
  HKEY handle = 0;
  // The key is opened only to test that it exists and is closed at once; nothing under it is read.
  if (RegOpenKeyExA(root, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

void Apply9x(const TcpProfile& p) {
  const bool noWindow = p.RWIN == -1, noMtu = p.MTU == -1;
  WriteAll(HKEY_LOCAL_MACHINE, kMstcpKey, REG_SZ,
           {{"SackOpts", 1},
            {"Tcp1323Opts", 1},
            {"DefaultTTL", p.TTL},
            {"DefaultRcvWindow", p.RWIN, noWindow},
            {"GlobalMaxTcpWindowSize", p.RWIN, noWindow},
            {"PMTUBlackHoleDetect", BoolToFlag(p.PMTUBlackHoleDetect)},
            {"PMTUDiscovery", BoolToFlag(p.PMTUDiscovery)},
            {"KeepAliveTime", p.KeepAliveTime},
            {"KeepAliveInterval", p.KeepAliveInterval}});
  WriteAll(HKEY_CURRENT_USER, kInternetSettingsKey9x, REG_SZ,
           {{"MaxConnectionsPer1_0Server", p.MaxConnectionsPer1_0Server},
            {"MaxConnectionsPerServer", p.MaxConnectionsPerServer}});
  WriteAll(HKEY_LOCAL_MACHINE, kNdiCacheSizeKey, REG_SZ, {{"", p.NDICacheSize}});
  auto adapters = AdapterNames(OSCode);
  // Without an adapter list the fixed keys are already written; only the per-adapter MTU and MSS
  // are skipped.
  if (!adapters) return;
  for (const std::string& adapter : *adapters)
    // The MTU decides for the MSS as well.
    WriteAll(HKEY_LOCAL_MACHINE, std::string(kNetTransKey) + "\\" + adapter, REG_SZ,
             {{"MaxMTU", p.MTU, noMtu}, {"MaxMSS", p.MSS, noMtu}});
}

void ApplyNT(const TcpProfile& p) {
  const bool noWindow = p.RWIN == -1, noMtu = p.MTU == -1;
  WriteAll(HKEY_LOCAL_MACHINE, kTcpipParametersKey, REG_DWORD,
           {{"SackOpts", 1}, {"Tcp1323Opts", 1}, {"TcpMaxDupAcks", 2}, {"DefaultReceiveWindow", 8192}});
  WriteAll(HKEY_LOCAL_MACHINE, kMstcpKeyForNT, REG_DWORD,
           {{"DefaultTTL", p.TTL},
            {"GlobalMaxTcpWindowSize", p.RWIN, noWindow},
            {"TcpWindowSize", p.RWIN, noWindow},
            {"EnablePMTUBHDetect", BoolToFlag(p.PMTUBlackHoleDetect)},
            {"EnablePMTUDiscovery", BoolToFlag(p.PMTUDiscovery)},
            {"KeepAliveTime", p.KeepAliveTime},
            {"KeepAliveInterval", p.KeepAliveInterval},
            {"SYNAttackProtect", p.SYNAttackProtect},
            {"EnableICMPRedirects", BoolToFlag(p.EnableICMPRedirects)}});
  WriteAll(HKEY_CURRENT_USER, kInternetSettingsKeyNT, REG_DWORD,
           {{"MaxConnectionsPer1_0Server", p.MaxConnectionsPer1_0Server},
            {"MaxConnectionsPerServer", p.MaxConnectionsPerServer}});
  if (auto adapters = AdapterNames(OSCode)) {
    for (const std::string& adapter : *adapters) {
      std::vector<ValueBlock> blocks = AdapterBlocks(OSCode, adapter);
      // For each adapter, every block of it gets the MTU first and then the MSS, under the same
      // value names in both blocks.
      for (const char* name : {"MTU", "MSS"})
        for (const ValueBlock& block : blocks)
          WriteAll(HKEY_LOCAL_MACHINE, block.key, REG_DWORD,
                   {{name, std::string(name) == "MTU" ? p.MTU : p.MSS, noMtu}});
    }
  }
  // The NDI cache size lives under a 9x key (VxD): an NT system gets the
  // value only where that key already is, so no apply leaves a key of the
  // other family behind that a restore could not take away.
  if (KeyExists(HKEY_LOCAL_MACHINE, kNdiCacheSizeKey))
    WriteAll(HKEY_LOCAL_MACHINE, kNdiCacheSizeKey, REG_DWORD, {{"", p.NDICacheSize}});
}

}  // namespace

ApplyResult ApplyTcpSettings(const TcpProfile& profile) {
  // An unknown system code writes nothing, not even a backup.
  if (!Is9xCode(OSCode) && !IsNTCode(OSCode)) return ApplyResult::UnknownSystem;
  // A failed backup stops here, before any value is changed.
  if (auto failure = WriteTcpBackup()) {
    platform::forms::MsgBox("The network settings were not changed: no backup could be written (" + *failure + ").",
                            platform::forms::vbOKOnly | platform::forms::vbCritical);
    return ApplyResult::NoBackup;
  }
  if (Is9xCode(OSCode))
    Apply9x(profile);
  else
    ApplyNT(profile);
  return ApplyResult::Applied;
}

}  // namespace tuning
