// Folders, current directories and the temporary folder.
#include "platform/base/cp1252.h"
#include "platform/base/windows_path.h"
#include "platform/files/call_result.h"
#include "platform/files/file_operations.h"
#include "platform/files/kernel32_files.h"
#include "platform/machine/environment.h"

using namespace platform::files;

BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES) {
  // A null path fails before any file system is looked for. The security attributes are ignored.
  if (!pathName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return RunBoolCall([&](FileSystem& fs) { return CreateDirectoryAt(fs, pathName); });
}

BOOL RemoveDirectoryA(LPCSTR pathName) {
  if (!pathName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return RunBoolCall([&](FileSystem& fs) { return RemoveDirectoryAt(fs, pathName); });
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  // A null buffer with size 0 is allowed.
  if (!buffer && size > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  FileSystem* fs = CurrentFileSystem();
  if (!fs) {
    SetLastError(ERROR_NOT_READY);
    return 0;
  }
  // Always the current directory of the current drive.
  return CopyOut(fs->CurrentDirectory(fs->currentDrive()), buffer, size);
}

BOOL SetCurrentDirectoryA(LPCSTR pathName) {
  if (!pathName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return RunBoolCall([&](FileSystem& fs) -> DWORD {
    Resolved r;
    if (DWORD error = fs.Resolve(pathName, r)) return error;
    // A missing path gives ERROR_FILE_NOT_FOUND, and an existing path that is not a folder gives
    // ERROR_PATH_NOT_FOUND. Read access is checked before the drive's directory is set.
    if (!r.exists) return ERROR_FILE_NOT_FOUND;
    if (!r.isDirectory()) return ERROR_PATH_NOT_FOUND;
    if (DWORD error = fs.CheckCanRead(r)) return error;
    fs.SetCurrentDirectory(r.drive(), r.longPath);
    return ERROR_SUCCESS;
  });
}

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
  if (!buffer && size > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  FileSystem* fs = CurrentFileSystem();
  if (!fs) {
    SetLastError(ERROR_NOT_READY);
    return 0;
  }
  bool nt = fs->machine().isNt();
  std::optional<std::string> folder;
  // The first non-empty value of TMP, then TEMP, then on NT only USERPROFILE. The null entry ends
  // the loop on other systems.
  for (const char* name : {"TMP", "TEMP", nt ? "USERPROFILE" : nullptr}) {
    if (!name) break;
    folder = platform::EnvironmentValue(name);
    if (folder && !folder->empty()) break;
    // An empty value is dropped, so it never counts as a folder.
    folder.reset();
  }
  // With nothing found, NT gives the Windows folder and other systems the current directory.
  // Either way a trailing separator is added: a TEMP of "C:\TEMP" becomes "C:\TEMP\".
  if (!folder) folder = nt ? fs->machine().folders().windows : fs->CurrentDirectory(fs->currentDrive());
  *folder = platform::windows_path::WithTrailingSeparator(*folder);
  return CopyOut(*folder, buffer, size);
}
