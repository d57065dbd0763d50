// What a drive holds and may still take, and who may do what to an
// entry: folder rights, locks, holds and the process's own handles.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/base/cp1252.h"
#include "platform/base/windows_path.h"
#include "platform/files/dir_handle.h"
#include "platform/files/file_system.h"

namespace platform::files {
namespace {

// True when key is the folder itself or lies beneath it. The prefix must be followed by a
// backslash, so "C:\DATA" covers "C:\DATA\X" but not "C:\DATABASE".
bool IsUnder(const std::string& key, const std::string& folder) {
  return key == folder ||
         (key.size() > folder.size() && key.compare(0, folder.size(), folder) == 0 && key[folder.size()] == '\\');
}

// Builds the same form of key that IsUnder compares. For example, drive 'C' with components
// {"Data", "x.txt"} gives "C:\DATA\X.TXT", and a path with no components gives just "C:".
std::string KeyOfPath(const WindowsPath& path) {
  std::string key{path.drive, ':'};
  for (const auto& c : path.components) key += '\\' + ToUpper(c);
  return key;
}

}  // namespace

// Rounds up to whole clusters, taking 512 when the drive has no description or its cluster size is
// zero. For example, with 4096-byte clusters, 1 gives 4096, 4097 gives 8192 and 0 stays 0.
std::uint64_t FileSystem::ClusterRounded(char drive, std::uint64_t size) const {
  const DriveDescription* d = machine_.description().drive(drive);
  std::uint64_t cluster = d && d->clusterSize ? d->clusterSize : 512;
  return (size + cluster - 1) / cluster * cluster;
}

// The first call for a drive walks its host folder depth-first with an explicit stack and caches
// the total under the upper-case letter. Later calls return the cached value, which CommitGrowth
// keeps adjusting.
std::uint64_t FileSystem::UsedBytes(char drive) {
  drive = UpperChar(drive);
  auto it = used_.find(drive);
  if (it != used_.end()) return it->second;
  // Walked once per drive; writes through the layer keep it current.
  std::uint64_t total = 0;
  std::vector<std::filesystem::path> pending{machine_.driveFolder(drive)};
  while (!pending.empty()) {
    std::filesystem::path folder = std::move(pending.back());
    pending.pop_back();
    DirPtr dir(::opendir(folder.c_str()));
    // A folder that cannot be opened is skipped silently, so its contents count as zero.
    if (!dir) continue;
    while (dirent* d = ::readdir(dir.get())) {
      std::string_view raw = d->d_name;
      if (raw == "." || raw == "..") continue;
      struct stat st {};
      // Because links are not followed, a symlink is neither a folder nor a regular file and adds
      // nothing. Folders add nothing themselves, only their files do.
      if (::fstatat(::dirfd(dir.get()), d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (S_ISDIR(st.st_mode))
        pending.push_back(folder / d->d_name);
      else if (S_ISREG(st.st_mode))
        total += ClusterRounded(drive, static_cast<std::uint64_t>(st.st_size));
    }
  }
  used_[drive] = total;
  return total;
}

// The write budget spans all drives and is checked first, so it can report a full disk even for an
// unknown drive. Growth that stays within the same clusters always passes, even on a full drive.
DWORD FileSystem::CheckGrowth(char drive, std::uint64_t oldSize, std::uint64_t newSize, std::uint64_t bytesWritten) {
  if (writeBudget_ && budgetUsed_ + bytesWritten > *writeBudget_) return ERROR_DISK_FULL;
  const DriveDescription* d = machine_.description().drive(drive);
  if (!d) return ERROR_PATH_NOT_FOUND;
  std::uint64_t before = ClusterRounded(drive, oldSize), after = ClusterRounded(drive, newSize);
  if (after <= before) return ERROR_SUCCESS;
  std::uint64_t used = UsedBytes(drive);
  // This swaps the file's old rounded size for its new one, clamped at zero in case the cached
  // total is below it. Example: capacity 10000, used 9800, 512-byte clusters, growing from 100 to
  // 1000 bytes: (9800 - 512) + 1024 = 10312 exceeds 10000, so the disk is full.
  std::uint64_t rest = used >= before ? used - before : 0;
  if (rest + after > d->capacity) return ERROR_DISK_FULL;
  return ERROR_SUCCESS;
}

// Passing no value removes the room limit for that drive.
void FileSystem::SetHostRoom(char drive, std::optional<std::uint64_t> bytes) {
  if (bytes)
    hostRoom_[UpperChar(drive)] = *bytes;
  else
    hostRoom_.erase(UpperChar(drive));
}

std::optional<std::uint64_t> FileSystem::HostRoom(char drive) const {
  auto it = hostRoom_.find(UpperChar(drive));
  if (it == hostRoom_.end()) return std::nullopt;
  return it->second;
}

// Records a write that CheckGrowth allowed. The host room moves by the raw size change, not the
// cluster-rounded one, and stops at zero. For example, a room of 100 that grows by 150 becomes 0.
void FileSystem::CommitGrowth(char drive, std::uint64_t oldSize, std::uint64_t newSize, std::uint64_t bytesWritten) {
  budgetUsed_ += bytesWritten;
  if (auto room = hostRoom_.find(UpperChar(drive)); room != hostRoom_.end())
    room->second = newSize >= oldSize ? room->second - std::min(room->second, newSize - oldSize)
                                      : room->second + (oldSize - newSize);
  std::uint64_t before = ClusterRounded(drive, oldSize), after = ClusterRounded(drive, newSize);
  // A drive not walked yet: its walk, when asked, sees what shrank on the
  // host already, and a shrink raises no peak (deleting never walks it).
  if (after <= before && !used_.count(UpperChar(drive))) return;
  std::uint64_t used = UsedBytes(drive);
  used = used >= before ? used - before : 0;
  // The cached total and the peak follow the same swap of old rounded size for new that
  // CheckGrowth tested.
  used_[UpperChar(drive)] = used + after;
  std::uint64_t& peak = peakUsed_[UpperChar(drive)];
  peak = std::max(peak, used + after);
}

// Never below current usage, and it may walk the drive to learn that usage.
std::uint64_t FileSystem::PeakUsedBytes(char drive) {
  std::uint64_t used = UsedBytes(drive);
  auto it = peakUsed_.find(UpperChar(drive));
  return it == peakUsed_.end() ? used : std::max(it->second, used);
}

void FileSystem::ResetPeakUsedBytes(char drive) { peakUsed_[UpperChar(drive)] = UsedBytes(drive); }

// Every folder has Full access except on NT. The longest rule path covering the key wins, and
// since the test is >=, a later rule of equal length replaces an earlier one. For example, rules
// "C:\" Read and "C:\DATA" Full give Full for "C:\DATA\X" and Read for "C:\TEMP".
FolderGrant FileSystem::GrantFor(const std::string& key) const {
  if (!machine_.isNt()) return FolderGrant::Full;
  const auto& description = machine_.description();
  std::size_t bestLength = 0;
  std::optional<FolderGrant> best;
  for (const auto& rule : description.accessRules) {
    // Rules without a drive letter, or that fail to parse, are ignored.
    if (!windows_path::IsDriveQualified(rule.path)) continue;
    WindowsPath parsed;
    if (ParseWindowsPath(rule.path, PathContext{}, parsed) != ERROR_SUCCESS) continue;
    std::string ruleKey = KeyOfPath(parsed);
    if (IsUnder(key, ruleKey) && ruleKey.size() >= bestLength) {
      bestLength = ruleKey.size();
      best = rule.grant == Grant::Full   ? FolderGrant::Full
             : rule.grant == Grant::Read ? FolderGrant::Read
                                         : FolderGrant::None;
    }
  }
  if (best) return *best;
  // A matching rule takes precedence over the limited-user defaults, which apply only when no rule
  // covers the key.
  if (machine_.isLimitedUser()) {
    // A limited user only reads the system's and the programs' folders.
    for (const std::string& folder : {machine_.folders().windows, std::string("C:\\Program Files")})
      if (IsUnder(key, PathKey(folder))) return FolderGrant::Read;
  }
  return FolderGrant::Full;
}

// A read-only drive is reported before folder rights, and a Read grant is refused just as None is.
DWORD FileSystem::CheckCanModify(const Resolved& r) const {
  const DriveDescription* d = machine_.description().drive(r.drive());
  if (d && d->readOnly) return ERROR_WRITE_PROTECT;
  if (GrantFor(r.key) != FolderGrant::Full) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

// Missing media takes precedence over write protection. A drive with no description passes both
// checks.
DWORD FileSystem::CheckDriveWritable(char drive) const {
  const DriveDescription* d = machine_.description().drive(drive);
  if (d && !d->mediaPresent) return ERROR_NOT_READY;
  if (d && d->readOnly) return ERROR_WRITE_PROTECT;
  return ERROR_SUCCESS;
}

DWORD FileSystem::CheckCanRead(const Resolved& r) const {
  return GrantFor(r.key) == FolderGrant::None ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

// Only on NT, and only for PAGEFILE.SYS directly in a drive's root, matched by its upper-case name
// key.
bool FileSystem::IsSystemLocked(const Resolved& r) const {
  return machine_.isNt() && r.path.components.size() == 1 && r.nameKey == "PAGEFILE.SYS";
}

std::optional<HoldMode> FileSystem::HeldMode(const std::string& key) const {
  auto it = holds_.find(key);
  if (it == holds_.end()) return std::nullopt;
  return it->second;
}

bool FileSystem::IsInUse(const std::string& key) const {
  // While restarting, nothing counts as in use, not even the program's own image.
  if (restarting_) return false;
  // The running program's own image cannot be replaced while it runs.
  if (!programImageKey_.empty() && key == programImageKey_) return true;
  return inUse_.count(key) != 0;
}

// Checks a new open against every handle this process holds on the same key. The constants match
// the Windows GENERIC_READ/WRITE and FILE_SHARE_* values, and each side's access must be allowed
// by the other side's share mode. With no open records the result is success.
DWORD FileSystem::CheckOwnHandles(const std::string& key, DWORD access, DWORD share, bool forDelete) const {
  constexpr DWORD kRead = 0x80000000, kWrite = 0x40000000;
  constexpr DWORD kShareRead = 1, kShareWrite = 2, kShareDelete = 4;
  auto range = openTable_->byKey.equal_range(key);
  for (auto it = range.first; it != range.second; ++it) {
    const OpenRecord& other = *it->second;
    // A delete only needs every existing handle to share delete; its own access and share are not
    // compared.
    if (forDelete) {
      if (!(other.share & kShareDelete)) return ERROR_SHARING_VIOLATION;
      continue;
    }
    if ((access & kRead) && !(other.share & kShareRead)) return ERROR_SHARING_VIOLATION;
    if ((access & kWrite) && !(other.share & kShareWrite)) return ERROR_SHARING_VIOLATION;
    if ((other.access & kRead) && !(share & kShareRead)) return ERROR_SHARING_VIOLATION;
    if ((other.access & kWrite) && !(share & kShareWrite)) return ERROR_SHARING_VIOLATION;
  }
  return ERROR_SUCCESS;
}

}  // namespace platform::files
