/*
 * Keeps the name listings of at most eight folders, each known by device and inode and counted
 * only while its modification and change times match the ones recorded. Every look-up goes through
 * Current, which stats the descriptor, marks the entry as used when the times match and drops it
 * when they do not. Read lists a folder and Keep puts the names in that folder's slot, or in the
 * least recently used one when all are taken. BeforeChange and AfterChange wrap the layer's own
 * changes: the first drops stale names, the second edits them and takes on the folder's new times,
 * so the layer's own change does not force a new listing.
 */
#include "platform/files/folder_index.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/base/cp1252.h"
#include "platform/files/dir_handle.h"

namespace platform::files {
namespace {

// Seconds and nanoseconds must both match, so any step in either one counts as a change.
bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

FolderIndex::Folder* FolderIndex::Current(int folderFd, struct stat* now) {
  struct stat st {};
  if (::fstat(folderFd, &st) != 0) return nullptr;
  // `now` gets the fresh stat even when no kept folder matches, or when the one that matched is
  // dropped.
  if (now) *now = st;
  for (auto it = folders_.begin(); it != folders_.end(); ++it) {
    if (it->device != st.st_dev || it->inode != st.st_ino) continue;
    if (SameTime(it->modified, st.st_mtim) && SameTime(it->changed, st.st_ctim)) {
      it->lastUse = ++uses_;
      return &*it;
    }
    // The erase comes right before the return, so the loop never goes on with an iterator the
    // erase made invalid.
    folders_.erase(it);  // changed behind the layer's back
    return nullptr;
  }
  return nullptr;
}

// Reuses the slot that already has this device and inode; otherwise, with all kFolders taken, the
// one with the lowest lastUse. Example: eight slots with lastUse 3 to 10 and a new folder replace
// the slot at 3.
FolderIndex::Folder& FolderIndex::Keep(const struct stat& taken) {
  auto same = std::find_if(folders_.begin(), folders_.end(),
                           [&](const Folder& f) { return f.device == taken.st_dev && f.inode == taken.st_ino; });
  if (same == folders_.end() && folders_.size() >= kFolders)
    same = std::min_element(folders_.begin(), folders_.end(),
                            [](const Folder& a, const Folder& b) { return a.lastUse < b.lastUse; });
  if (same == folders_.end()) same = folders_.insert(folders_.end(), Folder{});
  *same = Folder{taken.st_dev, taken.st_ino, taken.st_mtim, taken.st_ctim, ++uses_, {}};
  return *same;
}

const FolderIndex::Names* FolderIndex::Find(int folderFd) {
  Folder* folder = Current(folderFd);
  return folder ? &folder->names : nullptr;
}

// The stat is taken before the listing. If the folder changes during the read, the recorded times
// are older than the folder's, and the names never count.
const FolderIndex::Names* FolderIndex::Read(int folderFd) {
  struct stat before {};
  if (::fstat(folderFd, &before) != 0) return nullptr;
  // The listing gets its own readable descriptor, so folderFd itself is only used as the folder to
  // open "." in.
  int listed = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DirPtr dir(listed < 0 ? nullptr : ::fdopendir(listed));
  if (!dir) {
    // The descriptor is still ours only when fdopendir was the call that failed.
    if (listed >= 0) ::close(listed);
    return nullptr;
  }
  Names names;
  while (dirent* d = ::readdir(dir.get())) {
    std::string_view raw = d->d_name;
    if (raw == "." || raw == "..") continue;
    auto converted = Utf8ToCp1252(raw);
    // Names with no cp1252 form are left out. The key is the upper-case converted name and the
    // value is the raw host spelling.
    if (converted) names.byKey[ToUpper(*converted)].emplace_back(raw);
  }
  Store(before, std::move(names));
  // Find stats again, so names that were outdated by a change during the listing come back as
  // null.
  return Find(folderFd);
}

void FolderIndex::Store(const struct stat& before, Names names) {
  // A folder changed while it was read has new times: the names, of no
  // one moment, do not count.
  Keep(before).names = std::move(names);
}

void FolderIndex::MarkAliasesAssigned(int folderFd) {
  if (Folder* folder = Current(folderFd)) folder->names.aliasesAssigned = true;
}

// Device and inode are kept in the HeldFolder after the first fstat. When no folder is kept, the
// method returns before any call to the host.
FolderIndex::Folder* FolderIndex::KeptFor(HeldFolder& held) {
  if (folders_.empty()) return nullptr;
  if (!held.identified) {
    struct stat st {};
    if (::fstat(held.fd.get(), &st) != 0) return nullptr;
    held.identified = true;
    held.device = st.st_dev;
    held.inode = st.st_ino;
  }
  for (Folder& folder : folders_)
    if (folder.device == held.device && folder.inode == held.inode) return &folder;
  return nullptr;
}

void FolderIndex::BeforeChange(HeldFolder& held) {
  // Only for a kept folder: Current is called for its side effect of dropping stale names, and its
  // result is not used.
  if (KeptFor(held)) Current(held.fd.get());
}

void FolderIndex::AfterChange(HeldFolder& held, const std::function<void(Names&)>& change) {
  Folder* folder = KeptFor(held);
  struct stat now {};
  if (!folder || ::fstat(held.fd.get(), &now) != 0) return;
  change(folder->names);
  folder->modified = now.st_mtim;
  folder->changed = now.st_ctim;
}

void FolderIndex::Added(HeldFolder& held, const std::string& name, const std::string& hostName) {
  AfterChange(held, [&](Names& names) {
    auto& hostNames = names.byKey[ToUpper(name)];
    // A host name already listed under the key is not added again.
    if (std::find(hostNames.begin(), hostNames.end(), hostName) == hostNames.end()) hostNames.push_back(hostName);
  });
}

void FolderIndex::Removed(HeldFolder& held, const std::string& name, const std::string& hostName) {
  AfterChange(held, [&](Names& names) {
    auto it = names.byKey.find(ToUpper(name));
    if (it == names.byKey.end()) return;
    std::erase(it->second, hostName);
    // A key with no host names left is removed, so a look-up of it misses.
    if (it->second.empty()) names.byKey.erase(it);
  });
}

}  // namespace platform::files
