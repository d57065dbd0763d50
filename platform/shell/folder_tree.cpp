/*
 * Deletes everything inside a folder except the direct entries named in keep, which are matched
 * without regard to case, and reports whether every removal worked. Each folder is listed in full
 * before anything is removed. Each entry's attributes are reset to normal before deletion, and a
 * subfolder is emptied by a recursive call before it is removed itself. A failure on one entry
 * does not stop the others.
 */
#include "platform/shell/folder_tree.h"

#include <cstring>

#include "platform/base/cp1252.h"
#include "platform/base/windows_path.h"
#include "platform/files/kernel32_files.h"

namespace platform::shell {
namespace {

struct Listed {
  std::string name;
  bool folder;
};

// The folder's entries without "." and ".." (the listing is taken first so
// that removing entries does not disturb it).
std::vector<Listed> List(const std::string& folder) {
  std::vector<Listed> entries;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(windows_path::Join(folder, "*").c_str(), &data);
  // A folder that cannot be listed yields no entries, so emptying it reports success.
  if (find == INVALID_HANDLE_VALUE) return entries;
  do {
    std::string name(data.cFileName, strnlen(data.cFileName, sizeof data.cFileName));
    if (name == "." || name == "..") continue;
    entries.push_back({name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return entries;
}

bool RemoveEntry(const std::string& path, bool folder) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!folder) return DeleteFileA(path.c_str()) != FALSE;
  bool emptied = RemoveFolderContents(path);
  // The folder is removed even if emptying it failed, and success needs both steps to work.
  return RemoveDirectoryA(path.c_str()) != FALSE && emptied;
}

}  // namespace

bool RemoveFolderContents(const std::string& folder, const std::vector<std::string>& keep) {
  bool complete = true;
  for (const auto& entry : List(folder)) {
    bool kept = false;
    // Keep applies only at this level; nested folders are emptied by a call given just their path.
    for (const auto& name : keep) kept = kept || EqualsNoCase(name, entry.name);
    if (kept) continue;
    if (!RemoveEntry(windows_path::Join(folder, entry.name), entry.folder)) complete = false;
  }
  return complete;
}

}  // namespace platform::shell
