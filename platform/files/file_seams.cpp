/*
 * Lets callers act on the current FileSystem by Windows path or drive letter: hold, release or
 * mark a file in use, set the write budget and host room, read counters, and change a drive. With
 * no current file system, the path calls return ERROR_NOT_READY, the counters return 0 and the
 * rest do nothing.
 */
#include "platform/files/file_seams.h"

namespace platform::files {
namespace {

// Resolution errors pass through unchanged, and a missing entry gives ERROR_FILE_NOT_FOUND. The
// action runs only on an existing entry's key.
template <typename Action>
DWORD OnExistingFile(std::string_view windowsPath, Action action) {
  FileSystem* fs = CurrentFileSystem();
  if (!fs) return ERROR_NOT_READY;
  Resolved r;
  if (DWORD error = fs->Resolve(windowsPath, r)) return error;
  if (!r.exists) return ERROR_FILE_NOT_FOUND;
  action(*fs, r.key);
  return ERROR_SUCCESS;
}

}  // namespace

DWORD HoldFileByOtherProcess(std::string_view windowsPath, HoldMode mode) {
  return OnExistingFile(windowsPath, [mode](FileSystem& fs, const std::string& key) { fs.Hold(key, mode); });
}

DWORD ReleaseHeldFile(std::string_view windowsPath) {
  return OnExistingFile(windowsPath, [](FileSystem& fs, const std::string& key) { fs.Release(key); });
}

DWORD MarkFileInUse(std::string_view windowsPath) {
  return OnExistingFile(windowsPath, [](FileSystem& fs, const std::string& key) { fs.MarkInUse(key); });
}

void SetWriteBudget(std::optional<std::uint64_t> bytes) {
  if (FileSystem* fs = CurrentFileSystem()) fs->SetWriteBudget(bytes);
}

std::uint64_t PeakUsedBytes(char drive) {
  FileSystem* fs = CurrentFileSystem();
  return fs ? fs->PeakUsedBytes(drive) : 0;
}

void ResetPeakUsedBytes(char drive) {
  if (FileSystem* fs = CurrentFileSystem()) fs->ResetPeakUsedBytes(drive);
}

std::uint64_t FolderReads() {
  FileSystem* fs = CurrentFileSystem();
  return fs ? fs->folderReads() : 0;
}

void SetHostRoom(char drive, std::optional<std::uint64_t> bytes) {
  if (FileSystem* fs = CurrentFileSystem()) fs->SetHostRoom(drive, bytes);
}

// Returns false when there is no current file system as well as when the machine refuses the
// change.
bool ChangeDrive(char drive, bool mediaPresent, bool readOnly) {
  FileSystem* fs = CurrentFileSystem();
  return fs && fs->machine().ChangeDrive(drive, mediaPresent, readOnly);
}

}  // namespace platform::files
