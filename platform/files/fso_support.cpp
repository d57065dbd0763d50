/*
 * Maps Win32 error codes to the runtime error numbers the file-system object raises, using a
 * linear search of a small table that falls back to kPathFileAccessError. It also lists what a
 * path or pattern finds into name, attribute and size records.
 */
#include "platform/files/fso_support.h"

#include "platform/base/runtime_error.h"
#include "platform/files/kernel32_files.h"

namespace platform::scripting::detail {
namespace {

struct Row {
  DWORD win32;
  std::int32_t runtime;
};
// Several Win32 codes share one runtime number. The codes are all distinct, so the order of the
// rows does not matter.
constexpr Row kFsoErrors[] = {
    {ERROR_FILE_NOT_FOUND, kFileNotFound},      {ERROR_PATH_NOT_FOUND, kPathNotFound},
    {ERROR_ACCESS_DENIED, kPermissionDenied},   {ERROR_WRITE_PROTECT, kPermissionDenied},
    {ERROR_NOT_READY, kDiskNotReady},           {ERROR_SHARING_VIOLATION, kPermissionDenied},
    {ERROR_LOCK_VIOLATION, kPermissionDenied},  {ERROR_FILE_EXISTS, kFileAlreadyExists},
    {ERROR_ALREADY_EXISTS, kFileAlreadyExists}, {ERROR_DISK_FULL, kDiskFull},
    {ERROR_INVALID_NAME, kBadFileNameOrNumber}, {ERROR_FILENAME_EXCED_RANGE, kPathNotFound},
};

}  // namespace

std::int32_t FsoErrorFor(DWORD win32Code) {
  for (const Row& row : kFsoErrors)
    if (row.win32 == win32Code) return row.runtime;
  // Any code not in the table, 0 included, gets the general access error.
  return kPathFileAccessError;
}

void RaiseFsoError(DWORD win32Code) { RaiseRuntimeError(FsoErrorFor(win32Code)); }

DWORD List(std::string_view pattern, std::vector<Listed>& out) {
  // Cleared first, so a failed search leaves `out` empty.
  out.clear();
  WIN32_FIND_DATAA data{};
  HANDLE search = FindFirstFileA(std::string(pattern).c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return GetLastError();
  do {
    std::string_view name = data.cFileName;
    // In a do-while loop, `continue` jumps to the condition, so FindNextFileA still moves past "."
    // and "..".
    if (name == "." || name == "..") continue;
    out.push_back(
        {std::string(name), data.dwFileAttributes, (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow});
  } while (FindNextFileA(search, &data));
  FindClose(search);
  return ERROR_SUCCESS;
}

}  // namespace platform::scripting::detail
