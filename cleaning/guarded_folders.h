#pragma once
// The folders no cleaning may take from, read from the machine as one
// snapshot: the Windows, system and Program Files folders, the program's own
// folder with everything below it, and every profile root the machine knows
// (each registered profile, the profiles folder, Default User and All Users;
// on the 9x family the Profiles folder under the Windows folder and each
// user folder in it). A profile root or Program Files folder once read from
// the registry stays guarded while the program runs, so a registry row run
// earlier cannot unregister it before a folder row names it.
#include <string>
#include <string_view>
#include <vector>

namespace cleaning {

enum class GuardedKind {
  System,        // the Windows and system folders: a file directly in them is refused
  ProgramFiles,  // the Program Files folder
  Program,       // the program's own folder, guarded with everything below it
  Profile,       // a profile root: a file directly in it is refused
};

struct GuardedFolder {
  std::string key;   // as the file layer resolves it: upper case, "C:" for a root
  std::string what;  // "the Windows folder", "a user profile", ...
  GuardedKind kind;
};

// The key the file layer resolves `path` to ("C:\PROGRAM FILES" for
// "c:/progra~1/."); the normalised spelling (upper case, "\" only, no
// doubled or trailing "\") when some folder on the way does not exist.
std::string ResolvedKey(const std::string& path);

// `ancestor` is `key` or one of its ancestors (both keys).
bool CoversKey(const std::string& ancestor, const std::string& key);

// What a file the program keeps outside its own folder is, by its long name
// in any case ("the list of disabled start-up programs", "a user's registry
// hive" ...), wherever it lies; null for any other name. No cleaning takes
// one; the program's own work on them does not ask.
const char* KeptFileKind(std::string_view longName);

class GuardedFolders {
 public:
  // Reads the machine afresh; folders read from the registry before stay.
  static const GuardedFolders& Refreshed();
  // The last snapshot; read now when there is none yet.
  static const GuardedFolders& Current();

  const std::vector<GuardedFolder>& folders() const { return folders_; }
  // The guarded folder `key` is exactly, or null.
  const GuardedFolder* Exactly(const std::string& key) const;
  // The program's own folder when `key` is it or lies below it, else null.
  const GuardedFolder* ProgramTreeOf(const std::string& key) const;
  // The profile root `key` is, or null.
  const GuardedFolder* ProfileRoot(const std::string& key) const;

  // Fills the snapshot; `known` holds the folders read from the registry
  // before (profile roots, Program Files) and receives those read now.
  void Read(std::vector<GuardedFolder>& known);

 private:
  std::vector<GuardedFolder> folders_;
};

}  // namespace cleaning
