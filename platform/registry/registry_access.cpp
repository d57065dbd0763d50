/*
 * Builds, from the machine's access rules, a list of upper-cased registry paths each with a grant,
 * and answers which grant a key gets and which rights a handle carries. The constructor maps each
 * rule's root, long or short, to a stored path: HKCU becomes the user's own key under HKU and HKCR
 * becomes HKLM\SOFTWARE\CLASSES, and rules with other roots are dropped. GrantForPath takes the
 * longest matching rule; without one, a limited NT user gets full access only below the own user
 * key and read access elsewhere. On 9x the list stays empty and limited_ is false, so every key
 * gets Grant::Full.
 */
#include "platform/registry/registry_access.h"

#include "platform/base/cp1252.h"
#include "platform/base/windows_path.h"
#include "platform/machine/machine.h"
#include "platform/registry/registry_key.h"

namespace platform::registry {
namespace {

// Bits a read grant allows besides KEY_READ: the request for the maximum
// and the 32/64-bit view flags.
constexpr REGSAM kIgnoredBits = kMaximumAllowed | 0x0100 | 0x0200;

// The rights a grant stands for when a handle asks for the maximum; None gives no rights.
REGSAM MaskOf(Grant grant) {
  switch (grant) {
    case Grant::Full: return kKeyAllAccess;
    case Grant::Read: return kKeyRead;
    case Grant::None: break;
  }
  return 0;
}

// The comparison is case-sensitive, so both sides must already be upper-cased; a match must end at
// a separator, e.g. "HKLM\SOFT" does not cover "HKLM\SOFTWARE".
bool IsUnder(std::string_view path, std::string_view prefix) {
  return path.size() >= prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
         (path.size() == prefix.size() || path[prefix.size()] == '\\');
}

}  // namespace

AccessRules::AccessRules(const Machine& machine)
    : limited_(machine.isNt() && machine.isLimitedUser()), userKey_(ToUpper("HKU\\" + machine.description().userSid)) {
  // Returning here leaves rules_ empty, and limited_ is false for 9x.
  if (!machine.isNt()) return;  // the 9x family has no rights at all
  struct Alias {
    std::string_view name;
    std::string target;
  };
  const Alias aliases[] = {
      {"HKLM", "HKLM"},
      {"HKEY_LOCAL_MACHINE", "HKLM"},
      {"HKU", "HKU"},
      {"HKEY_USERS", "HKU"},
      {"HKCU", userKey_},
      {"HKEY_CURRENT_USER", userKey_},
      {"HKCR", "HKLM\\SOFTWARE\\CLASSES"},
      {"HKEY_CLASSES_ROOT", "HKLM\\SOFTWARE\\CLASSES"},
  };
  for (const AccessRule& rule : machine.description().accessRules) {
    // Trailing separators go first, so "HKLM\SOFTWARE\" and "HKLM\SOFTWARE" give the same rule; a
    // path without "\" is all root.
    const std::string path = windows_path::WithoutTrailingSeparators(rule.path);
    std::size_t slash = path.find('\\');
    const std::string root = path.substr(0, slash);
    for (const Alias& alias : aliases) {
      if (!EqualsNoCase(root, alias.name)) continue;
      std::string normalized = alias.target;
      // The remainder keeps its leading "\" and is upper-cased: "hkcu\Software" becomes the user
      // key followed by "\SOFTWARE".
      if (slash != std::string::npos) normalized += ToUpper(path.substr(slash));
      rules_.push_back({std::move(normalized), rule.grant});
      break;
    }
    // Rules naming folders ("C:\...") belong to the files area.
  }
}

// Short hive name, then every component below the hive root upper-cased (parts[0], the root's own
// name, is skipped): "HKLM\SOFTWARE\FOO".
std::string AccessRules::RulePath(const Key& key) {
  const Hive* hive = key.hive();
  if (!hive) return {};
  std::string path = hive->shortName;
  auto parts = key.PathComponents();
  for (std::size_t i = 1; i < parts.size(); ++i) {
    path += '\\';
    path += ToUpper(parts[i]);
  }
  return path;
}

Grant AccessRules::GrantFor(const Key& key) const {
  // Keys outside the hives (performance and dynamic data) carry their own limits.
  if (!key.hive()) return Grant::Full;
  return GrantForPath(RulePath(key));
}

Grant AccessRules::GrantForPath(std::string_view path) const {
  const Rule* best = nullptr;
  for (const Rule& rule : rules_)
    if (IsUnder(path, rule.path) && (!best || rule.path.size() >= best->path.size())) best = &rule;
  if (best) return best->grant;
  if (!limited_) return Grant::Full;
  return IsUnder(path, userKey_) ? Grant::Full : Grant::Read;
}

bool GrantCovers(Grant grant, REGSAM sam) {
  switch (grant) {
    case Grant::Full: return true;
    // A read grant fails any request with a bit outside KEY_READ and the ignored bits.
    case Grant::Read: return (sam & ~(kKeyRead | kIgnoredBits)) == 0;
    case Grant::None: break;
  }
  return false;
}

REGSAM RightsFor(Grant grant, REGSAM sam) {
  // The maximum-allowed bit is swapped for the grant's full mask; other requested bits pass
  // through unchanged, so asking for the maximum alone under Grant::Read gives kKeyRead.
  REGSAM rights = sam & ~kMaximumAllowed;
  if (sam & kMaximumAllowed) rights |= MaskOf(grant);
  return rights;
}

}  // namespace platform::registry
