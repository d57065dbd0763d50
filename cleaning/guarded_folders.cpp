#include "cleaning/guarded_folders.h"

#include <optional>

#include "cleaning/file_actions.h"
#include "platform/base/cp1252.h"
#include "platform/base/windows_path.h"
#include "platform/files/kernel32_files.h"
#include "platform/files/resolved_file.h"
#include "platform/forms/app_object.h"
#include "platform/forms/strings.h"
#include "platform/machine/environment.h"
#include "platform/machine/machine.h"
#include "platform/registry/advapi32.h"
#include "support/COpSysInfo.h"
#include "support/CRegister.h"
#include "support/system_folders.h"

namespace cleaning {

namespace {

const std::int32_t kMachineRoot = static_cast<std::int32_t>(HKEY_LOCAL_MACHINE);
constexpr const char* kNtProfileList = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
// The 9x family registers its user profiles here.
constexpr const char* kNineXProfileList = "Software\\Microsoft\\Windows\\CurrentVersion\\ProfileList";

// A registry string of the local machine as a folder: cut at its first NUL,
// environment strings expanded as the system expands a profile path.
std::string RegistryFolder(const std::string& key, const std::string& value) {
  std::string text = CRegister().REGGetSetting(kMachineRoot, key, value, "");
  text = platform::forms::Trim(text.substr(0, text.find('\0')));
  return platform::ExpandEnvironment(text);
}

class ProfileRoots {
 public:
  explicit ProfileRoots(std::vector<GuardedFolder>& known) : known_(known) {}

  // Adds `folder` under `what` unless it is blank, relative, a drive root
  // or already known (the first name given to a folder stays).
  void Add(const std::string& folder, const std::string& what, GuardedKind kind = GuardedKind::Profile) {
    if (!platform::windows_path::IsDriveAbsoluteAnySlash(platform::forms::Trim(folder))) return;
    std::string key = ResolvedKey(folder);
    if (key.size() <= 2) return;
    for (const auto& seen : known_)
      if (seen.key == key) return;
    known_.push_back({key, what, kind});
  }

  void ReadMachine() {
    const bool nineX = g_OSInfo().IsWin9x();
    if (!nineX) {
      Add(g_UserProfileDir, "the user profile");
      Add(g_AllUsersDir, "the All Users profile");
    }
    std::string profiles = RegistryFolder(kNtProfileList, "ProfilesDirectory");
    const std::string userParent =
        nineX ? std::string() : platform::windows_path::ParentBelowDriveRoot(platform::forms::Trim(g_UserProfileDir));
    if (profiles.empty()) profiles = userParent;
    if (!profiles.empty()) {
      AddNamed(profiles, "DefaultUserProfile", "Default User", "the Default User profile");
      AddNamed(profiles, "AllUsersProfile", "All Users", "the All Users profile");
      Add(profiles, "the profiles folder");
      AddProfilesHoldingAHive(profiles);
    }
    if (!userParent.empty() && userParent != profiles) AddProfilesHoldingAHive(userParent);
    if (nineX && !g_WindowsDir.empty()) {
      std::string nineXProfiles = platform::windows_path::JoinIgnoringTrailingBlanks(g_WindowsDir, "Profiles");
      Add(nineXProfiles, "the profiles folder");
      ForEachEntry(platform::windows_path::WithTrailingSeparator(nineXProfiles), "*", [&](const FoundEntry& entry) {
        if (entry.isDirectory())
          Add(platform::windows_path::JoinIgnoringTrailingBlanks(nineXProfiles, entry.name), "a user profile");
        return true;
      });
    }
    for (const char* list : {kNtProfileList, kNineXProfileList})
      for (const auto& sid : CRegister().GetAllKeys(kMachineRoot, list))
        Add(RegistryFolder(std::string(list) + "\\" + sid, "ProfileImagePath"), "a user profile");
  }

 private:
  // A profile named by a value of the profile list, inside the profiles folder.
  void AddNamed(const std::string& profiles, const char* value, const char* usual, const char* what) {
    std::string name = RegistryFolder(kNtProfileList, value);
    Add(platform::windows_path::JoinIgnoringTrailingBlanks(profiles, name.empty() ? usual : name), what);
  }

  // A folder of the profiles folder that holds a user's hive is a profile
  // whatever the registry says: a registration removed in an earlier run
  // must not make it a folder like any other.
  void AddProfilesHoldingAHive(const std::string& profiles) {
    ForEachEntry(platform::windows_path::WithTrailingSeparator(profiles), "*", [&](const FoundEntry& entry) {
      if (!entry.isDirectory()) return true;
      std::string folder = platform::windows_path::JoinIgnoringTrailingBlanks(profiles, entry.name);
      for (const char* hive : {"NTUSER.DAT", "USER.DAT"}) {
        DWORD attributes = GetFileAttributesA((folder + "\\" + hive).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
          Add(folder, "a user profile");
          break;
        }
      }
      return true;
    });
  }

  std::vector<GuardedFolder>& known_;
};

// The guard's state on one machine: the last snapshot and every profile
// root seen since the program started.
class GuardArea : public platform::MachineArea {
 public:
  GuardArea() = default;
  explicit GuardArea(platform::Machine&) {}
  std::vector<GuardedFolder> known;
  std::optional<GuardedFolders> snapshot;
};

GuardArea& Area() {
  if (platform::Machine* machine = platform::CurrentMachine()) return machine->area<GuardArea>();
  // No machine: nothing on disk to guard, but callers still get an answer.
  static GuardArea unbound;
  return unbound;
}

}  // namespace

std::string ResolvedKey(const std::string& path) {
  platform::files::ResolvedFile file(path);
  if (!file.error()) return file.resolved().key;
  return platform::ToUpper(platform::windows_path::CollapsedSeparators(platform::forms::Trim(path)));
}

const char* KeptFileKind(std::string_view longName) {
  struct Kept {
    const char* name;
    const char* what;
  };
  static constexpr Kept kKept[] = {
      {"zxxy.inf", "the list of disabled start-up programs"},
      {"xyzx.inf", "the extra plug-in store's working copy"},
      {"TSYKeep.inf", "a cookie keep-list"},
      {"TSYKeepNS6.inf", "a cookie keep-list"},
      {"TSY.job", "the scheduled cleaning task"},
  };
  for (const Kept& kept : kKept)
    if (platform::EqualsNoCase(longName, kept.name)) return kept.what;
  // A profile's hives with the files the system writes beside them.
  static constexpr const char* kHives[] = {"NTUSER.DAT", "USER.DAT", "UsrClass.dat"};
  static constexpr const char* kNeighbours[] = {"", ".LOG", ".LOG1", ".LOG2", ".tmp", ".sav"};
  for (const char* hive : kHives)
    for (const char* neighbour : kNeighbours)
      if (platform::EqualsNoCase(longName, std::string(hive) + neighbour)) return "a user's registry hive";
  if (platform::EqualsNoCase(longName, "USER.DA0")) return "a user's registry hive";
  return nullptr;
}

bool CoversKey(const std::string& ancestor, const std::string& key) {
  if (ancestor.empty()) return false;
  return ancestor == key || (key.size() > ancestor.size() && key.compare(0, ancestor.size(), ancestor) == 0 &&
                             key[ancestor.size()] == '\\');
}

const GuardedFolders& GuardedFolders::Refreshed() {
  GuardArea& area = Area();
  area.snapshot.emplace();
  area.snapshot->Read(area.known);
  return *area.snapshot;
}

const GuardedFolders& GuardedFolders::Current() {
  GuardArea& area = Area();
  if (!area.snapshot) return Refreshed();
  return *area.snapshot;
}

void GuardedFolders::Read(std::vector<GuardedFolder>& known) {
  folders_.clear();
  auto add = [&](const std::string& folder, const char* what, GuardedKind kind) {
    if (platform::forms::Trim(folder).empty()) return;
    folders_.push_back({ResolvedKey(folder), what, kind});
  };
  add(g_WindowsDir, "the Windows folder", GuardedKind::System);
  add(g_SystemDir, "the system folder", GuardedKind::System);
  add("C:\\Program Files", "the Program Files folder", GuardedKind::ProgramFiles);
  add(platform::forms::App.Path(), "the program's folder", GuardedKind::Program);
  // Read from the registry, so remembered as profile roots are: a row that
  // deletes the value must not unguard the folder.
  ProfileRoots roots(known);
  roots.Add(RegistryFolder("SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir"),
            "the Program Files folder", GuardedKind::ProgramFiles);
  roots.ReadMachine();
  folders_.insert(folders_.end(), known.begin(), known.end());
}

const GuardedFolder* GuardedFolders::Exactly(const std::string& key) const {
  for (const auto& folder : folders_)
    if (folder.key == key) return &folder;
  return nullptr;
}

const GuardedFolder* GuardedFolders::ProgramTreeOf(const std::string& key) const {
  for (const auto& folder : folders_)
    if (folder.kind == GuardedKind::Program && CoversKey(folder.key, key)) return &folder;
  return nullptr;
}

const GuardedFolder* GuardedFolders::ProfileRoot(const std::string& key) const {
  for (const auto& folder : folders_)
    if (folder.kind == GuardedKind::Profile && folder.key == key) return &folder;
  return nullptr;
}

}  // namespace cleaning
