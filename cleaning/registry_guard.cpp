#include "cleaning/registry_guard.h"

#include <string_view>
#include <vector>

#include "cleaning/frmClean.h"
#include "platform/base/cp1252.h"
#include "platform/forms/strings.h"
#include "platform/registry/advapi32.h"
#include "support/COpSysInfo.h"

namespace cleaning {

namespace {

// Where a key lies once the predefined aliases are resolved: in the local
// machine's hives, or in some user's hive (the current user's is one of
// HKEY_USERS' hives, so both spellings meet here).
enum class Hive { Machine, User };

struct KeyPlace {
  Hive hive = Hive::Machine;
  std::vector<std::string> parts;  // upper case, below the hive's root
  bool hiveRoot = false;           // the key is a hive's root itself
};

// A guarded key: with everything below it, or only the values named.
struct GuardedKey {
  Hive hive;
  const char* path;
  const char* what;          // "the user profile list"
  const char* value;         // null: the whole key and its subtree
  const char* valueMeaning;  // what the guarded value names
};

constexpr const char* kProfiles = "the user profile list";

// The list the folder guard reads the profiles from on either family, the
// folders the cleaners and the guard take as known, and the program's own.
constexpr GuardedKey kGuardedKeys[] = {
    {Hive::Machine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList", kProfiles, nullptr, nullptr},
    {Hive::Machine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\ProfileList", kProfiles, nullptr, nullptr},
    {Hive::Machine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "the Windows version key", "ProgramFilesDir",
     "the Program Files folder"},
    {Hive::Machine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
     "the shell folders of all users", nullptr, nullptr},
    {Hive::Machine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
     "the shell folders of all users", nullptr, nullptr},
    {Hive::User, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "the user's shell folders",
     nullptr, nullptr},
    {Hive::User, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
     "the user's shell folders", nullptr, nullptr},
    {Hive::Machine, "SOFTWARE\\TESSALY", "the program's settings", nullptr, nullptr},
    {Hive::Machine, "SOFTWARE\\DMW\\Velotune", "the Velotune settings", nullptr, nullptr},
    {Hive::User, "Software\\VB and VBA Program Settings\\tsy", "the program's settings of the user", nullptr, nullptr},
};

// What HKEY_CLASSES_ROOT and HKEY_CURRENT_CONFIG stand for on either family.
constexpr const char* kAliasedKeys[] = {"SOFTWARE\\Classes", "SYSTEM\\CurrentControlSet\\Hardware Profiles\\Current",
                                        "Config\\0001"};

std::vector<std::string> UpperParts(std::string_view path) {
  std::vector<std::string> parts;
  for (const auto& part : platform::forms::Split(std::string(path), "\\"))
    if (!part.empty()) parts.push_back(platform::ToUpper(part));
  return parts;
}

bool StartsWith(const std::vector<std::string>& parts, const std::vector<std::string>& head) {
  if (head.size() > parts.size()) return false;
  for (std::size_t i = 0; i < head.size(); ++i)
    if (parts[i] != head[i]) return false;
  return true;
}

// The key the entry acts on, as the registry resolves its root; nullopt
// for the roots that hold nothing a row can delete.
std::optional<KeyPlace> PlaceOf(const TraceEntry& entry) {
  KeyPlace place;
  std::vector<std::string> parts = UpperParts(entry.path);
  auto below = [&](std::initializer_list<const char*> target) {
    for (const char* part : target) place.parts.push_back(part);
    place.parts.insert(place.parts.end(), parts.begin(), parts.end());
  };
  const HKEY root = *entry.root;
  if (root == HKEY_LOCAL_MACHINE) {
    place.parts = parts;
  } else if (root == HKEY_CURRENT_USER) {
    place.hive = Hive::User;
    place.parts = parts;
    place.hiveRoot = parts.empty();
    return place;
  } else if (root == HKEY_USERS) {
    place.hive = Hive::User;
    place.hiveRoot = parts.size() <= 1;
    if (!parts.empty()) place.parts.assign(parts.begin() + 1, parts.end());
    return place;
  } else if (root == HKEY_CLASSES_ROOT) {
    below({"SOFTWARE", "CLASSES"});
    place.hiveRoot = parts.empty();
    return place;
  } else if (root == HKEY_CURRENT_CONFIG) {
    if (g_OSInfo().IsWin9x())
      below({"CONFIG", "0001"});
    else
      below({"SYSTEM", "CURRENTCONTROLSET", "HARDWARE PROFILES", "CURRENT"});
    place.hiveRoot = parts.empty();
    return place;
  } else {
    return std::nullopt;
  }
  // The local machine's top keys are its hives; the keys the aliased roots
  // stand for are roots to whoever uses them.
  place.hiveRoot = place.parts.size() <= 1;
  for (const auto& alias : kAliasedKeys)
    if (place.parts == UpperParts(alias)) place.hiveRoot = true;
  return place;
}

}  // namespace

std::string RegistryRefusal(const TraceEntry& entry) {
  if (entry.malformed || !entry.root || entry.kind == TraceKind::Plain) return "";
  std::optional<KeyPlace> place = PlaceOf(entry);
  if (!place) return "";
  const bool deletesKey = entry.kind != TraceKind::Value;
  if (deletesKey && place->hiveRoot) return "it is a hive's root";
  for (const GuardedKey& guarded : kGuardedKeys) {
    if (guarded.hive != place->hive) continue;
    const std::vector<std::string> key = UpperParts(guarded.path);
    const bool inside = StartsWith(place->parts, key);
    const bool same = inside && place->parts.size() == key.size();
    if (guarded.value) {
      // Emptying or deleting the key takes its values too.
      if (same && (deletesKey || platform::EqualsNoCase(entry.valueName, guarded.value)))
        return std::string("its value ") + guarded.value + " names " + guarded.valueMeaning;
      if (deletesKey && !same && StartsWith(key, place->parts)) return std::string("it holds ") + guarded.what;
      continue;
    }
    if (same && deletesKey) return std::string("it is ") + guarded.what;
    if (inside) return std::string("it is in ") + guarded.what;
    if (deletesKey && StartsWith(key, place->parts)) return std::string("it holds ") + guarded.what;
  }
  return "";
}

void LogKeyRefusal(const TraceEntry& entry, const std::string& reason) {
  std::string key = entry.rootName + "\\" + platform::forms::Trim(entry.path);
  if (entry.kind == TraceKind::Value) key += "+ Value`= " + entry.valueName;
  frmClean().AddItem("\tKey not deleted " + key + ": " + reason);
}

}  // namespace cleaning
