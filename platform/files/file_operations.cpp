/*
 * Implements Win32-style file operations on host files. Each public operation resolves its Windows
 * path through FileSystem::Resolve and runs checks that return Win32 codes before anything
 * changes. It then acts on the host through POSIX calls, relative to the held folder descriptor
 * where one exists. After each host change it keeps the folder index, the per-drive growth
 * accounting and the metadata store in step: BeforeChange comes before a host call that alters a
 * folder, Added or Removed follows its success, and CommitGrowth records the final sizes. New
 * content always goes through ReplaceContent, which writes a scratch file and renames it over the
 * target.
 */
#include "platform/files/file_operations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdio.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <string>

#include "platform/base/cp1252.h"
#include "platform/base/host_file.h"

namespace platform::files {
namespace {

// The Win32 GENERIC_WRITE access right, passed to CheckOwnHandles as the access a write needs.
constexpr DWORD kGenericWrite = 0x40000000;
// A 64 KiB buffer for each read in CopyFileAt.
constexpr std::size_t kCopyChunk = 1 << 16;

// If either stat fails, the paths count as one file system, so NewScratchFile keeps the scratch
// file in the scratch folder.
bool OnOneFileSystem(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat first {
  }, second{};
  if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return true;
  return first.st_dev == second.st_dev;
}

// Where a replacement is written before its rename: the scratch folder
// outside the drives, or, for a drive on another host file system than the
// machine's state (a rename cannot cross file systems), beside the target
// with a marker in the scratch folder that names it.
struct ScratchFile {
  std::filesystem::path path;
  std::optional<std::string> besideTag;  // set when it lies beside the target
};

// The tag joins the process id with a counter shared by all calls, giving distinct names within
// one run, e.g. "4312-0", then "4312-1". A failure to create the scratch folder is ignored here. A
// scratch beside the target is tried only across file systems, and if ScratchBeside returns
// nothing the scratch folder is used anyway.
ScratchFile NewScratchFile(FileSystem& fs, const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path folder = fs.scratchFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string tag = std::to_string(::getpid()) + "-" + std::to_string(counter++);
  std::filesystem::path beside = target.parent_path();
  if (!OnOneFileSystem(folder, beside))
    if (std::optional<std::filesystem::path> scratch = platform::ScratchBeside(folder, beside, tag))
      return {*scratch, tag};
  return {folder / ("replace-" + tag), std::nullopt};
}

// Writes a new content through the layer's one replacement (a scratch file
// outside the drives, renamed over the target), so a failure at any point
// leaves the old content.
DWORD ReplaceContent(FileSystem& fs, const Resolved& target, std::uint64_t newSize,
                     const std::function<bool(int fd)>& writer, std::optional<DWORD> newAttributes) {
  // A file that does not exist yet counts as growing from 0 bytes.
  std::uint64_t oldSize = target.exists ? target.entry.size : 0;
  // Growth is checked before any host change, so a refusal leaves both the target and the
  // accounting as they were.
  if (DWORD error = fs.CheckGrowth(target.drive(), oldSize, newSize, newSize)) return error;
  if (target.folder) fs.folderIndex().BeforeChange(*target.folder);
  ScratchFile scratch = NewScratchFile(fs, target.host);
  // The writer stamps the write time on the scratch descriptor before the rename, so the
  // replacement appears with its time already set. MustBeNew is requested when the target did not
  // exist at resolution.
  int error = ReplaceHostFile(
      target.host, scratch.path,
      [&](int fd) {
        if (!writer(fd)) return false;
        StampWriteTime(fs, fd);
        return true;
      },
      target.exists ? ReplaceTarget::Any : ReplaceTarget::MustBeNew);
  // The marker is dropped whether or not the replacement succeeded.
  if (scratch.besideTag) platform::DropScratchMarker(fs.scratchFolder(), *scratch.besideTag);
  if (error != 0) return HostWriteError(error);
  if (target.folder) fs.folderIndex().Added(*target.folder, target.entry.name, target.host.filename().string());
  fs.CommitGrowth(target.drive(), oldSize, newSize, newSize);
  // A new file always gets the archive bit: CopyFileAt's READONLY|ARCHIVE is kept as is, and no
  // attributes give ARCHIVE alone. An existing file given attributes gets them plus archive;
  // otherwise MarkWritten records the write.
  if (!target.exists) {
    fs.RecordCreation(target.folderKey, target.nameKey,
                      newAttributes.value_or(FILE_ATTRIBUTE_ARCHIVE) | FILE_ATTRIBUTE_ARCHIVE);
    fs.AssignAliasOnCreation(target.host.parent_path(), target.folderKey, target.entry.name,
                             target.folder ? target.folder->fd.get() : -1);
  } else if (newAttributes) {
    fs.SetStoredAttributes(target.folderKey, target.nameKey, *newAttributes | FILE_ATTRIBUTE_ARCHIVE);
  } else {
    fs.MarkWritten(target);
  }
  return ERROR_SUCCESS;
}

}  // namespace

// Callers pass errno straight from the failing host call.
DWORD HostWriteError(int error) {
  if (error == ENOSPC || error == EDQUOT || error == EFBIG) return ERROR_DISK_FULL;
  return error == EROFS ? ERROR_WRITE_PROTECT : ERROR_ACCESS_DENIED;
}

// The clock's value less kUnixEpochAsFileTime is split at 10^7 units per second, with the
// remainder times 100 giving nanoseconds: 15000000 units become 1 s and 500000000 ns. Access and
// modification times both get this value.
void StampWriteTime(FileSystem& fs, int fd) {
  std::int64_t units = fs.machine().clock().NowUtc() - kUnixEpochAsFileTime;
  struct timespec times[2];
  times[0].tv_sec = static_cast<time_t>(units / 10000000);
  times[0].tv_nsec = static_cast<long>(units % 10000000) * 100;
  times[1] = times[0];
  ::futimens(fd, times);
}

// The order of checks decides which code comes back when several apply. The read-only attribute
// counts only for an entry that exists, and any hold at all refuses a write.
DWORD CheckFileWritable(FileSystem& fs, const Resolved& r) {
  if (fs.IsSystemLocked(r)) return ERROR_SHARING_VIOLATION;
  if (DWORD error = fs.CheckCanModify(r)) return error;
  if (r.exists && (fs.AttributesOf(r) & FILE_ATTRIBUTE_READONLY)) return ERROR_ACCESS_DENIED;
  if (fs.HeldMode(r.key)) return ERROR_SHARING_VIOLATION;
  if (fs.IsInUse(r.key)) return ERROR_SHARING_VIOLATION;
  return fs.CheckOwnHandles(r.key, kGenericWrite, 0x7);
}

// Only a deny-all hold refuses a read; other holds let it through.
DWORD CheckFileReadable(FileSystem& fs, const Resolved& r) {
  if (fs.IsSystemLocked(r)) return ERROR_SHARING_VIOLATION;
  if (DWORD error = fs.CheckCanRead(r)) return error;
  if (fs.HeldMode(r.key) == HoldMode::DenyAll) return ERROR_SHARING_VIOLATION;
  return ERROR_SUCCESS;
}

DWORD DeleteFileAt(FileSystem& fs, std::string_view path) {
  Resolved r;
  if (DWORD error = fs.Resolve(path, r)) return error;
  return DeleteResolved(fs, r);
}

// Unlike CheckFileWritable, being in use gives ERROR_ACCESS_DENIED here, and the read-only
// attribute is checked whether or not the entry exists.
DWORD CheckFileDeletable(FileSystem& fs, const Resolved& r) {
  if (fs.IsSystemLocked(r)) return ERROR_SHARING_VIOLATION;
  if (DWORD error = fs.CheckCanModify(r)) return error;
  if (fs.AttributesOf(r) & FILE_ATTRIBUTE_READONLY) return ERROR_ACCESS_DENIED;
  if (fs.HeldMode(r.key)) return ERROR_SHARING_VIOLATION;
  if (DWORD error = fs.CheckOwnHandles(r.key, 0, 0, true)) return error;
  if (fs.IsInUse(r.key)) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

// Directories are refused. The unlink goes through the held folder descriptor, and only after
// FolderStillInPlace confirms the folder, so a folder moved since resolution is not touched.
// Afterwards the file's size leaves the growth accounting and its metadata is removed.
DWORD DeleteResolved(FileSystem& fs, const Resolved& r) {
  if (!r.exists) return ERROR_FILE_NOT_FOUND;
  if (r.isDirectory()) return ERROR_ACCESS_DENIED;
  if (DWORD error = CheckFileDeletable(fs, r)) return error;
  if (!r.folder || !fs.FolderStillInPlace(r)) return ERROR_PATH_NOT_FOUND;
  fs.folderIndex().BeforeChange(*r.folder);
  if (::unlinkat(r.folder->fd.get(), r.entry.hostName.c_str(), 0) != 0)
    return errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;  // gone since it was found
  fs.folderIndex().Removed(*r.folder, r.entry.name, r.entry.hostName);
  fs.CommitGrowth(r.drive(), r.entry.size, 0, 0);
  fs.metadata().Remove(r.folderKey, r.nameKey);
  return ERROR_SUCCESS;
}

// Runs without permission checks. The device and inode recorded at open are compared with what the
// name leads to now, without following a link, so a different file placed under that name is left
// alone. The size freed is the file's current size.
void DeleteClosedFile(FileSystem& fs, const DeleteOnClose& file) {
  if (!file.folder) return;
  int folder = file.folder->fd.get();
  struct stat st {};
  if (::fstatat(folder, file.hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_dev != file.device ||
      st.st_ino != file.inode)
    return;
  fs.folderIndex().BeforeChange(*file.folder);
  if (::unlinkat(folder, file.hostName.c_str(), 0) != 0) return;
  fs.folderIndex().Removed(*file.folder, file.name, file.hostName);
  fs.CommitGrowth(file.drive, static_cast<std::uint64_t>(st.st_size), 0, 0);
  fs.metadata().Remove(file.folderKey, file.nameKey);
}

// Only an open that may create a file alters the folder, so only such an open is bracketed by
// BeforeChange and Added. Mode 0644 applies only when a file is created.
DWORD OpenResolved(FileSystem& fs, const Resolved& r, int flags, UniqueFd& fd) {
  if (!r.folder || !fs.FolderStillInPlace(r)) return ERROR_PATH_NOT_FOUND;
  int folder = r.folder->fd.get();
  bool creates = (flags & O_CREAT) != 0;
  if (creates) fs.folderIndex().BeforeChange(*r.folder);
  fd = UniqueFd(::openat(folder, r.entry.hostName.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (fd && creates) fs.folderIndex().Added(*r.folder, r.entry.name, r.entry.hostName);
  if (fd) return ERROR_SUCCESS;
  return (flags & (O_CREAT | O_WRONLY | O_RDWR)) ? HostWriteError(errno) : ERROR_ACCESS_DENIED;
}

// A directory that appears between Resolve and mkdir is reported as already existing. A new
// directory gets 0 stored attributes and an alias assigned through its parent folder, or through
// -1 when no folder is held.
DWORD CreateDirectoryAt(FileSystem& fs, std::string_view path) {
  Resolved r;
  if (DWORD error = fs.Resolve(path, r)) return error;
  if (r.exists) return ERROR_ALREADY_EXISTS;
  if (DWORD error = fs.CheckCanModify(r)) return error;
  if (r.folder) fs.folderIndex().BeforeChange(*r.folder);
  if (::mkdir(r.host.c_str(), 0755) != 0) return errno == EEXIST ? ERROR_ALREADY_EXISTS : HostWriteError(errno);
  if (r.folder) fs.folderIndex().Added(*r.folder, r.entry.name, r.entry.hostName);
  fs.RecordCreation(r.folderKey, r.nameKey, 0);
  fs.AssignAliasOnCreation(r.host.parent_path(), r.folderKey, r.entry.name, r.folder ? r.folder->fd.get() : -1);
  return ERROR_SUCCESS;
}

// The root and non-directories are refused. rmdir reports a non-empty directory as either
// ENOTEMPTY or EEXIST, and both map to ERROR_DIR_NOT_EMPTY. The metadata Remove then drops the
// entry and the folder tables below it.
DWORD RemoveDirectoryAt(FileSystem& fs, std::string_view path) {
  Resolved r;
  if (DWORD error = fs.Resolve(path, r)) return error;
  if (!r.exists) return ERROR_FILE_NOT_FOUND;
  if (r.isRoot() || !r.isDirectory()) return ERROR_ACCESS_DENIED;
  if (DWORD error = fs.CheckCanModify(r)) return error;
  if (fs.AttributesOf(r) & FILE_ATTRIBUTE_READONLY) return ERROR_ACCESS_DENIED;
  if (r.folder) fs.folderIndex().BeforeChange(*r.folder);
  if (::rmdir(r.host.c_str()) != 0)
    return (errno == ENOTEMPTY || errno == EEXIST) ? ERROR_DIR_NOT_EMPTY : ERROR_ACCESS_DENIED;
  if (r.folder) fs.folderIndex().Removed(*r.folder, r.entry.name, r.entry.hostName);
  fs.metadata().Remove(r.folderKey, r.nameKey);
  return ERROR_SUCCESS;
}

DWORD SetAttributesAt(FileSystem& fs, std::string_view path, DWORD attributes) {
  Resolved r;
  if (DWORD error = fs.Resolve(path, r)) return error;
  return SetAttributesOf(fs, r, attributes);
}

// Only the bits in kStoredAttributes are stored. Unlike a write, holds and open handles do not
// block an attribute change.
DWORD SetAttributesOf(FileSystem& fs, const Resolved& r, DWORD attributes) {
  if (!r.exists) return ERROR_FILE_NOT_FOUND;
  if (r.isRoot()) return ERROR_ACCESS_DENIED;
  if (fs.IsSystemLocked(r)) return ERROR_SHARING_VIOLATION;
  if (DWORD error = fs.CheckCanModify(r)) return error;
  fs.SetStoredAttributes(r.folderKey, r.nameKey, attributes & kStoredAttributes);
  return ERROR_SUCCESS;
}

// All checks run, source first, before any host change. On one drive the entry is renamed on the
// host and the index and metadata follow it; across drives a file is copied, then deleted.
DWORD MoveEntry(FileSystem& fs, std::string_view source, std::string_view destination, bool replaceExisting) {
  Resolved from, to;
  if (DWORD error = fs.Resolve(source, from)) return error;
  if (!from.exists) return ERROR_FILE_NOT_FOUND;
  if (from.isRoot()) return ERROR_ACCESS_DENIED;
  if (DWORD error = fs.Resolve(destination, to)) return error;
  if (to.isRoot()) return ERROR_ALREADY_EXISTS;
  if (fs.IsSystemLocked(from)) return ERROR_SHARING_VIOLATION;
  if (fs.HeldMode(from.key)) return ERROR_SHARING_VIOLATION;
  if (DWORD error = fs.CheckOwnHandles(from.key, 0, 0, true)) return error;
  if (DWORD error = fs.CheckCanModify(from)) return error;
  if (DWORD error = fs.CheckCanModify(to)) return error;
  // A folder cannot move into itself.
  if (to.key.size() > from.key.size() && to.key.compare(0, from.key.size(), from.key) == 0 &&
      to.key[from.key.size()] == '\\')
    return ERROR_ACCESS_DENIED;

  // The destination resolving to the source's own key, as when only the spelling changes, skips
  // the replacement checks and the first rename.
  bool sameEntry = to.exists && to.key == from.key;
  if (to.exists && !sameEntry) {
    if (!replaceExisting) return ERROR_ALREADY_EXISTS;
    if (to.isDirectory() || from.isDirectory()) return ERROR_ACCESS_DENIED;
    if (DWORD error = CheckFileWritable(fs, to)) return error;
  }
  // The last Windows component is in CP-1252 and becomes the host name in UTF-8.
  const std::string& newName = to.path.components.back();
  std::filesystem::path newHost = to.host.parent_path() / Cp1252ToUtf8(newName);

  // Across drives only files move, by CopyFileAt and then DeleteFileAt, so a failed copy leaves
  // the source in place. Stored attributes and creation time are read beforehand and put back on
  // the copy afterwards.
  if (from.drive() != to.drive()) {
    if (from.isDirectory() || fs.IsInUse(from.key)) return ERROR_ACCESS_DENIED;
    if (fs.AttributesOf(from) & FILE_ATTRIBUTE_READONLY) {
      // Moving between drives deletes the source, which read-only forbids.
      return ERROR_ACCESS_DENIED;
    }
    DWORD attributes = fs.AttributesOf(from) & kStoredAttributes;
    std::optional<std::int64_t> created;
    if (const FileMeta* meta = fs.metadata().Find(from.folderKey, from.nameKey)) created = meta->creationTime;
    if (DWORD error = CopyFileAt(fs, source, destination, false)) return error;
    if (DWORD error = DeleteFileAt(fs, source)) return error;
    Resolved copied;
    if (fs.Resolve(destination, copied) == ERROR_SUCCESS && copied.exists) {
      fs.SetStoredAttributes(copied.folderKey, copied.nameKey, attributes);
      if (created) fs.metadata().Edit(copied.folderKey, copied.nameKey).creationTime = created;
    }
    return ERROR_SUCCESS;
  }

  // Both folders are told before the rename, since either may change.
  FolderIndex& index = fs.folderIndex();
  for (const Resolved* side : {&from, &to})
    if (side->folder) index.BeforeChange(*side->folder);
  std::filesystem::path target = to.exists ? to.host : newHost;
  if (!sameEntry) {
    // An existing destination is replaced with rename, while a free name goes through
    // RenameOntoFreeName.
    bool moved = to.exists ? ::rename(from.host.c_str(), target.c_str()) == 0 : RenameOntoFreeName(from.host, target);
    if (!moved) return HostWriteError(errno);
  }
  // The new spelling (also a change of case only).
  if (target != newHost && !RenameOntoFreeName(target, newHost)) newHost = target;
  // Index updates follow the host changes: the old name leaves the source folder, a replaced file
  // leaves the destination, and the new spelling is added. The replaced file's size is also
  // released.
  if (from.folder) index.Removed(*from.folder, from.entry.name, from.entry.hostName);
  if (to.exists && !sameEntry && to.folder) index.Removed(*to.folder, to.entry.name, to.entry.hostName);
  if (to.folder) index.Added(*to.folder, newName, newHost.filename().string());
  if (to.exists && !sameEntry) fs.CommitGrowth(to.drive(), to.entry.size, 0, 0);
  // Metadata moves under the upper-cased new name, keeping its attributes and creation time.
  // AssignAliasOnCreation then gives the moved entry an alias at its new place.
  std::string newNameKey = ToUpper(newName);
  fs.metadata().Move(from.folderKey, from.nameKey, to.folderKey, newNameKey);
  fs.AssignAliasOnCreation(newHost.parent_path(), to.folderKey, newName, to.folder ? to.folder->fd.get() : -1);
  return ERROR_SUCCESS;
}

// Copying a file onto itself is a sharing violation. The source is opened without following links,
// and its size from fstat feeds the growth check. It is copied in 64 KiB reads, which are retried
// on EINTR.
DWORD CopyFileAt(FileSystem& fs, std::string_view source, std::string_view destination, bool failIfExists) {
  Resolved from, to;
  if (DWORD error = fs.Resolve(source, from)) return error;
  if (!from.exists) return ERROR_FILE_NOT_FOUND;
  if (from.isDirectory()) return ERROR_ACCESS_DENIED;
  if (DWORD error = CheckFileReadable(fs, from)) return error;
  if (DWORD error = fs.Resolve(destination, to)) return error;
  if (to.isDirectory()) return ERROR_ACCESS_DENIED;
  if (to.exists) {
    if (failIfExists) return ERROR_FILE_EXISTS;
    if (to.key == from.key) return ERROR_SHARING_VIOLATION;
    if (DWORD error = CheckFileWritable(fs, to)) return error;
  } else if (DWORD error = fs.CheckCanModify(to)) {
    return error;
  }
  UniqueFd in(::open(from.host.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!in) return ERROR_ACCESS_DENIED;
  struct stat st {};
  if (::fstat(in.get(), &st) != 0) return ERROR_ACCESS_DENIED;
  auto copy = [&](int out) {
    std::string buffer(kCopyChunk, '\0');
    for (;;) {
      ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      if (n == 0) return true;
      if (!WriteAllToHost(out, buffer.data(), static_cast<std::size_t>(n))) return false;
    }
  };
  // The copy keeps the source's read-only, hidden and system bits and adds archive, so a hidden
  // source gives HIDDEN|ARCHIVE.
  DWORD attributes =
      (fs.AttributesOf(from) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) |
      FILE_ATTRIBUTE_ARCHIVE;
  return ReplaceContent(fs, to, static_cast<std::uint64_t>(st.st_size), copy, attributes);
}

// An open that fails after the checks is reported as not found. `bytes` is assigned only on
// success, so the caller's string is unchanged on failure.
DWORD ReadContent(FileSystem& fs, std::string_view path, std::string& bytes) {
  Resolved r;
  if (DWORD error = fs.Resolve(path, r)) return error;
  if (!r.exists) return ERROR_FILE_NOT_FOUND;
  if (r.isDirectory()) return ERROR_ACCESS_DENIED;
  if (DWORD error = CheckFileReadable(fs, r)) return error;
  UniqueFd fd(::open(r.host.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return ERROR_FILE_NOT_FOUND;
  std::string data;
  char buffer[1 << 14];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ERROR_ACCESS_DENIED;
    if (n == 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  bytes = std::move(data);
  return ERROR_SUCCESS;
}

// An existing file needs the full write checks, a new one only CheckCanModify. Passing no
// attributes means a new file gets archive alone and an existing one is marked written.
DWORD WriteContent(FileSystem& fs, std::string_view path, std::string_view bytes) {
  Resolved r;
  if (DWORD error = fs.Resolve(path, r)) return error;
  if (r.isDirectory()) return ERROR_ACCESS_DENIED;
  if (DWORD error = r.exists ? CheckFileWritable(fs, r) : fs.CheckCanModify(r)) return error;
  auto write = [&](int fd) { return WriteAllToHost(fd, bytes.data(), bytes.size()); };
  return ReplaceContent(fs, r, bytes.size(), write, std::nullopt);
}

}  // namespace platform::files
