// CreateFileA and the calls on file handles. Share modes apply between this
// process's handles and against files another process holds.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/base/host_wait.h"
#include "platform/files/call_result.h"
#include "platform/files/file_operations.h"
#include "platform/files/kernel32_files.h"

namespace platform::files {
namespace {

// One open file. Its OpenRecord goes into the open table under the file's key, where several
// handles of one file sit side by side. The table is held weakly, so a handle that outlives its
// files area only closes its descriptor. position belongs to the handle, and every transfer uses
// pread or pwrite at it, so the descriptor's own offset is never used.
class FileHandle : public KernelObject {
 public:
  FileHandle(const std::shared_ptr<OpenTable>& table, const Resolved& r, int fd, DWORD access, DWORD share)
      : table_(table), key(r.key), folderKey(r.folderKey), nameKey(r.nameKey), drive(r.drive()), fd(fd) {
    record.access = access;
    record.share = share;
    // The table stores the address of the member record, which lives exactly as long as the
    // handle. The destructor removes that same pointer.
    table->byKey.emplace(key, &record);
  }
  ~FileHandle() override {
    ::close(fd);
    auto table = table_.lock();
    if (!table) return;
    // Several records may share the key, so only the entry pointing at this handle's record is
    // erased.
    auto range = table->byKey.equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
      if (it->second == &record) {
        table->byKey.erase(it);
        break;
      }
    // The last handle of a file to be deleted on close takes it along.
    auto pending = table->deleteOnClose.find(key);
    // Deletion waits until no record with the key remains, so the last of several handles triggers
    // it.
    if (pending == table->deleteOnClose.end() || table->byKey.count(key)) return;
    DeleteOnClose file = std::move(pending->second);
    table->deleteOnClose.erase(pending);
    // The pending entry is erased in every case, but the file is deleted only while the bound file
    // system still owns this same open table.
    if (FileSystem* fs = CurrentFileSystem(); fs && fs->openTable() == table) DeleteClosedFile(*fs, file);
  }
  // The handle belongs to the bound machine's files area.
  bool BelongsTo(const FileSystem& fs) const { return table_.lock() == fs.openTable(); }

  std::weak_ptr<OpenTable> table_;
  OpenRecord record;
  std::string key, folderKey, nameKey;
  char drive;
  int fd;
  std::uint64_t position = 0;
};

// The handle and its machine's files area, or null with 6.
FileHandle* HandleOf(HANDLE handle, FileSystem*& fs) {
  auto* file = LookupKernelObjectAs<FileHandle>(handle);
  fs = CurrentFileSystem();
  if (!file || !fs || !file->BelongsTo(*fs)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return file;
}

// The current size comes from fstat on the descriptor, so writes through other handles are seen. A
// failed fstat gives 0.
std::uint64_t SizeOf(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

// The stored metadata is written only when the archive bit is clear, so repeated writes do not
// store it again.
void MarkHandleWritten(FileSystem& fs, const FileHandle& file) {
  const FileMeta* meta = fs.metadata().Find(file.folderKey, file.nameKey);
  DWORD current = StoredOrDefaultAttributes(meta, false) & kStoredAttributes;
  if (!(current & FILE_ATTRIBUTE_ARCHIVE))
    fs.SetStoredAttributes(file.folderKey, file.nameKey, current | FILE_ATTRIBUTE_ARCHIVE);
}

}  // namespace

// The order decides which error wins. Directories are refused first. A missing file is not found
// for OPEN_EXISTING and TRUNCATE_EXISTING, and otherwise needs permission to create. An existing
// file passes system locks, read permission, holds by other processes, and, when written or
// truncated, modify permission, the read-only attribute and in-use checks, before this process's
// own handles are compared.
DWORD CheckOpen(FileSystem& fs, const Resolved& r, DWORD access, DWORD share, DWORD disposition) {
  bool wantWrite = (access & GENERIC_WRITE) != 0;
  bool truncates = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
  if (r.isDirectory()) return ERROR_ACCESS_DENIED;
  if (!r.exists) {
    if (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING) return ERROR_FILE_NOT_FOUND;
    return fs.CheckCanModify(r);
  }
  if (disposition == CREATE_NEW) return ERROR_FILE_EXISTS;
  if (fs.IsSystemLocked(r)) return ERROR_SHARING_VIOLATION;
  if (DWORD error = fs.CheckCanRead(r)) return error;
  auto held = fs.HeldMode(r.key);
  // Any hold refuses writing or truncating, but a file held other than DenyAll can still be opened
  // to read.
  if (held == HoldMode::DenyAll || (held && (wantWrite || truncates))) return ERROR_SHARING_VIOLATION;
  if (wantWrite || truncates) {
    if (DWORD error = fs.CheckCanModify(r)) return error;
    if (fs.AttributesOf(r) & FILE_ATTRIBUTE_READONLY) return ERROR_ACCESS_DENIED;
    if (fs.IsInUse(r.key)) return ERROR_SHARING_VIOLATION;
  }
  return fs.CheckOwnHandles(r.key, access, share);
}

namespace {

// How many of `count` bytes at the handle's position the drive's host
// takes: all, but for a drive given little room by the test seam.
DWORD HostRoomFor(FileSystem& fs, const FileHandle& file, DWORD count, std::uint64_t oldSize) {
  // Room is counted from the old end of file. With oldSize 100, room 50, position 120 and count
  // 100, the end is 150 and 30 bytes fit; at position 160 none fit.
  std::optional<std::uint64_t> room = fs.HostRoom(file.drive);
  if (!room) return count;
  std::uint64_t end = oldSize + *room;
  if (file.position >= end) return 0;
  return static_cast<DWORD>(std::min<std::uint64_t>(count, end - file.position));
}

// The handle of a read or write: checks the arguments and the handle's
// access, zeroes the count done; null (last error set) when the call fails.
FileHandle* TransferHandle(HANDLE handle, FileSystem*& fs, const void* buffer, DWORD count, DWORD* done, DWORD access) {
  FileHandle* file = HandleOf(handle, fs);
  if (!file) return nullptr;
  // The checks run in order: handle, then arguments, then the count is zeroed, then access, so a
  // refused read still reports 0 bytes done. Only writes check that the drive is writable.
  if (!done || (!buffer && count > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  *done = 0;
  if (!(file->record.access & access)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  if (DWORD error = access == GENERIC_WRITE ? fs->CheckDriveWritable(file->drive) : ERROR_SUCCESS) {
    SetLastError(error);
    return nullptr;
  }
  return file;
}

}  // namespace
}  // namespace platform::files

using namespace platform::files;

HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE) {
  // The security attributes and template handle are unnamed and ignored.
  if (!fileName || creationDisposition < CREATE_NEW || creationDisposition > TRUNCATE_EXISTING) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  FileSystem* fs = CurrentFileSystem();
  Resolved r;
  DWORD error = fs ? fs->Resolve(fileName, r) : ERROR_NOT_READY;
  if (error == ERROR_SUCCESS) error = CheckOpen(*fs, r, desiredAccess, shareMode, creationDisposition);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  bool deleteOnClose = (flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) != 0;
  // Only an existing file is checked for deletability here; a new file is created by this call and
  // skips the check.
  if (deleteOnClose && r.exists && (error = CheckFileDeletable(*fs, r))) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  bool wantWrite = (desiredAccess & GENERIC_WRITE) != 0;
  // O_NOFOLLOW refuses a symbolic link as the final name. For a new file, O_EXCL makes the open
  // fail if something appeared under that name after the checks.
  int flags = (wantWrite ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_CLOEXEC;
  if (!r.exists) flags |= O_CREAT | O_EXCL;
  platform::UniqueFd opened;
  if (DWORD failure = OpenResolved(*fs, r, flags, opened)) {
    SetLastError(failure);
    return INVALID_HANDLE_VALUE;
  }
  // From here the raw descriptor must be closed by hand on failure or handed to the FileHandle,
  // which closes it.
  int fd = opened.release();
  bool truncates = creationDisposition == CREATE_ALWAYS || creationDisposition == TRUNCATE_EXISTING;
  if (!r.exists) {
    // A new file gets the caller's storable attributes plus the archive bit, a short alias and a
    // fresh write time.
    fs->RecordCreation(r.folderKey, r.nameKey, (flagsAndAttributes & kStoredAttributes) | FILE_ATTRIBUTE_ARCHIVE);
    fs->AssignAliasOnCreation(r.host.parent_path(), r.folderKey, r.entry.name, r.folder->fd.get());
    StampWriteTime(*fs, fd);
  } else if (truncates && r.entry.size > 0) {
    if (::ftruncate(fd, 0) != 0) {
      SetLastError(HostWriteError(errno));
      ::close(fd);
      return INVALID_HANDLE_VALUE;
    }
    fs->CommitGrowth(r.drive(), r.entry.size, 0, 0);
    fs->MarkWritten(r);
    StampWriteTime(*fs, fd);
  }
  if (deleteOnClose) {
    struct stat st {};
    ::fstat(fd, &st);
    // The entry is keyed by the file's key, so a later delete-on-close open of the same file
    // replaces it. Device and inode come from fstat on the new descriptor.
    fs->openTable()->deleteOnClose[r.key] = DeleteOnClose{r.folder,  r.entry.name, r.entry.hostName, r.folderKey,
                                                          r.nameKey, r.drive(),    st.st_dev,        st.st_ino};
  }
  auto file = std::make_unique<FileHandle>(fs->openTable(), r, fd, desiredAccess, shareMode);
  // ERROR_ALREADY_EXISTS is reported only when CREATE_ALWAYS or OPEN_ALWAYS met an existing file.
  // Every other success clears the last error.
  bool existed = r.exists && (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS);
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return platform::RegisterKernelObject(std::move(file));
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD bytesToRead, DWORD* bytesRead, OVERLAPPED*) {
  FileSystem* fs = nullptr;
  FileHandle* file = TransferHandle(handle, fs, buffer, bytesToRead, bytesRead, GENERIC_READ);
  if (!file) return FALSE;
  DWORD done = 0;
  // pread runs until the count is reached or end of file returns 0, and EINTR is retried. A short
  // read at end of file still succeeds. On another error the position is not moved and the count
  // stays 0.
  while (done < bytesToRead) {
    ssize_t n = ::pread(file->fd, static_cast<char*>(buffer) + done, bytesToRead - done,
                        static_cast<off_t>(file->position + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  file->position += done;
  *bytesRead = done;
  return TRUE;
}

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten, OVERLAPPED*) {
  FileSystem* fs = nullptr;
  FileHandle* file = TransferHandle(handle, fs, buffer, bytesToWrite, bytesWritten, GENERIC_WRITE);
  if (!file) return FALSE;
  std::uint64_t oldSize = SizeOf(file->fd);
  // The end of file moves only if the write reaches past it: position 90, size 100 and 20 bytes
  // give a new size of 110.
  std::uint64_t newSize = std::max(oldSize, file->position + bytesToWrite);
  // Quota is checked before any byte is written, so a refused write leaves the file unchanged.
  if (DWORD error = fs->CheckGrowth(file->drive, oldSize, newSize, bytesToWrite)) {
    SetLastError(error);
    return FALSE;
  }
  DWORD done = 0;
  const DWORD fits = HostRoomFor(*fs, *file, bytesToWrite, oldSize);
  while (done < bytesToWrite) {
    ssize_t n = -1;
    // Past what the host can take, ENOSPC is set by hand so a full drive takes the same failure
    // path as a real host error.
    if (done < fits)
      n = ::pwrite(file->fd, static_cast<const char*>(buffer) + done, fits - done,
                   static_cast<off_t>(file->position + done));
    else
      errno = ENOSPC;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // pwrite returning 0 bytes is reported as ERROR_ACCESS_DENIED.
      DWORD error = n < 0 ? HostWriteError(errno) : ERROR_ACCESS_DENIED;
      // Undo a partial write so the file keeps its old size.
      if (::ftruncate(file->fd, static_cast<off_t>(oldSize)) != 0) {
      }
      SetLastError(error);
      return FALSE;
    }
    done += static_cast<DWORD>(n);
  }
  // Growth is committed only after every byte has been written.
  fs->CommitGrowth(file->drive, oldSize, newSize, bytesToWrite);
  file->position += done;
  *bytesWritten = done;
  // A zero-byte write leaves the write time and the archive bit untouched.
  if (done > 0) {
    StampWriteTime(*fs, file->fd);
    MarkHandleWritten(*fs, *file);
  }
  return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distanceToMove, LONG* distanceToMoveHigh, DWORD moveMethod) {
  FileSystem* fs = nullptr;
  FileHandle* file = HandleOf(handle, fs);
  if (!file) return INVALID_SET_FILE_POINTER;
  // With a high part, the two halves form one 64-bit distance: high 0 and low 0xFFFFFFFF give
  // 4294967295. Without one, the low LONG is sign-extended, so -1 moves back one byte.
  std::int64_t distance =
      distanceToMoveHigh
          ? static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<DWORD>(*distanceToMoveHigh)) << 32) |
                                      static_cast<DWORD>(distanceToMove))
          : distanceToMove;
  std::int64_t base = 0;
  switch (moveMethod) {
    case FILE_BEGIN: break;
    case FILE_CURRENT: base = static_cast<std::int64_t>(file->position); break;
    case FILE_END: base = static_cast<std::int64_t>(SizeOf(file->fd)); break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_SET_FILE_POINTER;
  }
  std::int64_t target = base + distance;
  // A negative target is refused and the position is left unchanged. A target past the end is
  // allowed, and a later write there grows the file.
  if (target < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  file->position = static_cast<std::uint64_t>(target);
  // The high half is written back only when the caller passed a place for it. The low half is
  // returned.
  if (distanceToMoveHigh) *distanceToMoveHigh = static_cast<LONG>(file->position >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(file->position & 0xFFFFFFFFu);
}

DWORD GetFileSize(HANDLE handle, DWORD* fileSizeHigh) {
  FileSystem* fs = nullptr;
  FileHandle* file = HandleOf(handle, fs);
  if (!file) return INVALID_FILE_SIZE;
  // The size comes from the descriptor, not from the handle's position.
  std::uint64_t size = SizeOf(file->fd);
  if (fileSizeHigh) *fileSizeHigh = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

BOOL SetEndOfFile(HANDLE handle) {
  FileSystem* fs = nullptr;
  FileHandle* file = HandleOf(handle, fs);
  if (!file) return FALSE;
  if (!(file->record.access & GENERIC_WRITE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (DWORD error = fs->CheckDriveWritable(file->drive)) {
    SetLastError(error);
    return FALSE;
  }
  // The end of file moves to the position, either shrinking or growing the file. With size 100 and
  // position 40 the file shrinks to 40 and grown is 0. With position 150, grown is 50 and is
  // checked against the drive's room.
  std::uint64_t oldSize = SizeOf(file->fd), newSize = file->position;
  std::uint64_t grown = newSize > oldSize ? newSize - oldSize : 0;
  if (DWORD error = fs->CheckGrowth(file->drive, oldSize, newSize, grown)) {
    SetLastError(error);
    return FALSE;
  }
  if (::ftruncate(file->fd, static_cast<off_t>(newSize)) != 0) {
    SetLastError(HostWriteError(errno));
    return FALSE;
  }
  fs->CommitGrowth(file->drive, oldSize, newSize, grown);
  StampWriteTime(*fs, file->fd);
  MarkHandleWritten(*fs, *file);
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle) {
  FileSystem* fs = nullptr;
  FileHandle* file = HandleOf(handle, fs);
  if (!file) return FALSE;
  if (!(file->record.access & GENERIC_WRITE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (DWORD error = fs->CheckDriveWritable(file->drive)) {
    SetLastError(error);
    return FALSE;
  }
  // The disk may keep the caller waiting: its windows are answered meanwhile.
  int fd = file->fd;
  int error = 0;
  // fdatasync runs through WaitForHost, and its errno is captured for the failure path.
  if (!platform::WaitForHost([fd, &error] {
        if (::fdatasync(fd) == 0) return true;
        error = errno;
        return false;
      })) {
    // A host that finds no room for data written earlier says so only now.
    SetLastError(HostWriteError(error));
    return FALSE;
  }
  return TRUE;
}

BOOL GetFileInformationByHandle(HANDLE handle, BY_HANDLE_FILE_INFORMATION* information) {
  FileSystem* fs = nullptr;
  FileHandle* file = HandleOf(handle, fs);
  if (!file) return FALSE;
  if (!information) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  struct stat st {};
  if (::fstat(file->fd, &st) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  auto fileTime = [](std::int64_t units) {
    auto value = static_cast<std::uint64_t>(units);
    return FILETIME{static_cast<DWORD>(value & 0xFFFFFFFFu), static_cast<DWORD>(value >> 32)};
  };
  *information = BY_HANDLE_FILE_INFORMATION{};
  // Attributes come from stored metadata under the folder and name keys captured at open, and
  // every time is the host modification time.
  information->dwFileAttributes = StoredOrDefaultAttributes(fs->metadata().Find(file->folderKey, file->nameKey), false);
  information->ftLastWriteTime = information->ftLastAccessTime = fileTime(FileTimeOf(st.st_mtim));
  information->ftCreationTime = information->ftLastWriteTime;
  information->nFileSizeHigh = static_cast<DWORD>(static_cast<std::uint64_t>(st.st_size) >> 32);
  information->nFileSizeLow = static_cast<DWORD>(static_cast<std::uint64_t>(st.st_size) & 0xFFFFFFFFu);
  information->nNumberOfLinks = static_cast<DWORD>(st.st_nlink);
  information->nFileIndexHigh = static_cast<DWORD>(static_cast<std::uint64_t>(st.st_ino) >> 32);
  information->nFileIndexLow = static_cast<DWORD>(static_cast<std::uint64_t>(st.st_ino) & 0xFFFFFFFFu);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
