// GetFileAttributesA, SetFileAttributesA, GetShortPathNameA.
#include "platform/base/cp1252.h"
#include "platform/base/windows_path.h"
#include "platform/files/call_result.h"
#include "platform/files/file_operations.h"
#include "platform/files/kernel32_files.h"
#include "platform/files/short_names.h"

namespace platform::files {
namespace {

// Any error from Resolve is returned unchanged, before a short form is tried.
DWORD ShortPathOf(FileSystem& fs, const char* path, std::string& out) {
  Resolved r;
  if (DWORD error = fs.Resolve(path, r)) return error;
  return ShortFormOf(fs, r, out);
}

}  // namespace

// "C:\PROGRA~1\COMMON~1": each component by its short name.
DWORD ShortFormOf(FileSystem& fs, const Resolved& r, std::string& out) {
  // Only an existing file or folder has a short form.
  if (!r.exists) return ERROR_FILE_NOT_FOUND;
  std::vector<std::string> longNames;
  {
    std::string_view rest(r.longPath);
    // The drive part ("C:\") is skipped and the rest split at backslashes. Example: "C:\Program
    // Files\Common Files" gives "Program Files" and "Common Files", and "C:\" gives none.
    rest.remove_prefix(std::min<std::size_t>(3, rest.size()));
    while (!rest.empty()) {
      std::size_t slash = rest.find('\\');
      longNames.emplace_back(rest.substr(0, slash));
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
  }
  // The host folder holding component i, for a folder whose aliases are
  // unmet (rare: most were met on the way here).
  auto hostFolder = [&](std::size_t i) {
    std::filesystem::path host = r.host;
    // Goes up one parent per component from i to the end. With two components, i 0 goes up twice,
    // to the drive's host folder.
    for (std::size_t up = longNames.size(); up > i; --up) host = host.parent_path();
    return host;
  };
  out = windows_path::DriveRoot(r.drive());
  std::string folderKey{r.drive(), ':'};
  for (std::size_t i = 0; i < longNames.size(); ++i) {
    const std::string& name = longNames[i];
    std::string nameKey = ToUpper(name);
    std::string shortName = name;
    // A name that is already a valid 8.3 name, or any name when short names are off, stays as it
    // is. When no alias is known, the folder is listed and the metadata asked again. If there is
    // still none, the long name is used.
    if (fs.shortNamesOn() && !IsValidShortName(name)) {
      const FileMeta* meta = fs.metadata().Find(folderKey, nameKey);
      if (!meta || meta->alias.empty()) {
        std::vector<Entry> entries;
        fs.ListFolder(hostFolder(i), folderKey, entries);
        meta = fs.metadata().Find(folderKey, nameKey);
      }
      if (meta && !meta->alias.empty()) shortName = meta->alias;
    }
    if (i) out += '\\';
    out += shortName;
    // The key moves down to the folder that holds the next component.
    folderKey = JoinKey(folderKey, nameKey);
  }
  // A root already ends in a backslash, so only other paths get the trailing one their spelling
  // had.
  if (r.path.trailingSeparator && !r.isRoot()) out += '\\';
  fs.KeepShortForm(out, r);  // callers go on with the short form
  return ERROR_SUCCESS;
}

}  // namespace platform::files

using namespace platform::files;

DWORD GetFileAttributesA(LPCSTR fileName) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  FileSystem* fs = CurrentFileSystem();
  Resolved r;
  // Without a file system the call fails with ERROR_NOT_READY. A path that resolves to nothing
  // gives ERROR_FILE_NOT_FOUND.
  DWORD error = fs ? fs->Resolve(fileName, r) : ERROR_NOT_READY;
  if (error == ERROR_SUCCESS && !r.exists) error = ERROR_FILE_NOT_FOUND;
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return INVALID_FILE_ATTRIBUTES;
  }
  return fs->AttributesOf(r);
}

BOOL SetFileAttributesA(LPCSTR fileName, DWORD attributes) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return RunBoolCall([&](FileSystem& fs) { return SetAttributesAt(fs, fileName, attributes); });
}

DWORD GetShortPathNameA(LPCSTR longPath, LPSTR shortPath, DWORD size) {
  // A null output buffer is allowed only with size 0.
  if (!longPath || (!shortPath && size > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  FileSystem* fs = CurrentFileSystem();
  std::string text;
  // How the text and `size` make the return value is up to CopyOut.
  DWORD error = fs ? ShortPathOf(*fs, longPath, text) : ERROR_NOT_READY;
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return 0;
  }
  return CopyOut(text, shortPath, size);
}
