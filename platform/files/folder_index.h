#pragma once
// The names a few folders hold, read once, so that a look-up of a name a
// folder does not hold under its exact spelling (another case, an alias,
// or no such entry at all, as after a deletion) needs no new listing: the
// cost of a miss does not grow with the folder.
//
// A folder's names count while the folder is the same host folder with the
// same change times as when they were read. The layer's own creations,
// renames and deletions keep them true: each change checks the times
// before it and, after it, records the name and the folder's new times; so
// filling or emptying a big folder reads it once. A change on the host
// that leaves the times as they were (within the clock's step of the
// layer's own last change) goes unseen until the next one.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/files/folder_cache.h"

namespace platform::files {

class FolderIndex {
 public:
  struct Names {
    // Upper-case Windows name -> the host names of that name (more than
    // one only where the host tells case apart), as read.
    std::unordered_map<std::string, std::vector<std::string>> byKey;
    // Every entry had its 8.3 alias when the names were read, and the
    // layer gives one to each entry it makes: a miss on an alias needs no
    // listing either.
    bool aliasesAssigned = false;
  };

  // The names of the folder open on `folderFd` while they still count;
  // null otherwise.
  const Names* Find(int folderFd);
  // Reads the folder's names and keeps them; null when it cannot be read.
  const Names* Read(int folderFd);
  // Keeps names listed by the caller from the folder whose state `before`
  // gives, taken before the listing (a change in between makes them not
  // count).
  void Store(const struct stat& before, Names names);
  // Marks the kept names of the folder (when they still count) as holding
  // every alias.
  void MarkAliasesAssigned(int folderFd);

  // Around a change the layer makes in a folder: before it, kept names
  // that no longer count go; after it, the name is added or removed and
  // the folder's new times recorded. A folder whose names are not kept
  // costs no call to the host (once it is known).
  void BeforeChange(HeldFolder& folder);
  void Added(HeldFolder& folder, const std::string& name, const std::string& hostName);
  void Removed(HeldFolder& folder, const std::string& name, const std::string& hostName);

  void Clear() { folders_.clear(); }

 private:
  // A big walk meets many folders; only the last few are kept.
  static constexpr std::size_t kFolders = 8;

  struct Folder {
    dev_t device = 0;
    ino_t inode = 0;
    struct timespec modified {
    }, changed{};
    std::uint64_t lastUse = 0;
    Names names;
  };
  Folder* Current(int folderFd, struct stat* now = nullptr);
  Folder& Keep(const struct stat& taken);
  // The kept names of `folder`, whether they still count or not; null when
  // none are kept.
  Folder* KeptFor(HeldFolder& folder);
  // Records a change's name and the folder's times after it.
  void AfterChange(HeldFolder& folder, const std::function<void(Names&)>& change);

  std::vector<Folder> folders_;
  std::uint64_t uses_ = 0;
};

}  // namespace platform::files
