// The shell's special folders, the folder picker and item-id paths.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/base/journal.h"
#include "platform/base/last_error.h"
#include "platform/base/windows_path.h"
#include "platform/files/kernel32_files.h"
#include "platform/forms/answers.h"
#include "platform/forms/window_messages.h"
#include "platform/registry/advapi32.h"
#include "platform/shell/item_ids.h"
#include "platform/shell/shell32.h"

namespace {

using platform::shell::NewItemIdList;

// Pairs a CSIDL number with its value name under the Shell Folders registry key.
struct SpecialFolder {
  int csidl;
  const char* shellFolderValue;
};

constexpr SpecialFolder kSpecialFolders[] = {
    {CSIDL_DESKTOPDIRECTORY, "Desktop"}, {CSIDL_PERSONAL, "Personal"}, {CSIDL_APPDATA, "AppData"},
    {CSIDL_FAVORITES, "Favorites"},      {CSIDL_COOKIES, "Cookies"},   {CSIDL_HISTORY, "History"},
    {CSIDL_INTERNET_CACHE, "Cache"},
};

constexpr const char* kShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* kDesktopName = "Desktop";

// This succeeds only for an existing REG_SZ value that is not empty; strnlen bounds the copy to
// the buffer even if the stored string has no terminator.
bool ReadShellFolder(const char* value, std::string& path) {
  HKEY key = 0;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kShellFoldersKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  char buffer[MAX_PATH] = {};
  DWORD size = sizeof buffer, type = 0;
  LONG result = RegQueryValueExA(key, value, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_SZ) return false;
  path.assign(buffer, strnlen(buffer, sizeof buffer));
  return !path.empty();
}

// The name a picked folder shows: its own, or a whole drive root.
std::string ShownName(const std::string& path) {
  // Paths of three characters or fewer, such as a drive root, are shown whole; a longer path shows
  // only its last component, so a Documents folder shows as "Documents".
  return path.size() <= 3 ? path : platform::windows_path::FileName(path);
}

std::string RootText(LPCITEMIDLIST root) {
  // Gives a readable root for the journal: "(namespace)" for no root, "(invalid)" for a list
  // without a path, and otherwise the path or, when it is empty, the list's name.
  if (!root) return "(namespace)";
  std::string path;
  if (!platform::shell::ItemIdListPath(root, path)) return "(invalid)";
  return path.empty() ? platform::shell::ItemIdListName(root) : path;
}

// Checks a scripted path against the picker's flags (a wrong answer is a
// fault of the script, not of the program).
void CheckPickable(const std::string& path, UINT flags) {
  // Existence is checked first, so a missing path is reported as missing before the flag rules are
  // applied.
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    throw platform::forms::AnswerScriptError("the folder picker was answered with a missing path \"" + path + "\"");
  bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (!folder && !(flags & BIF_BROWSEINCLUDEFILES))
    throw platform::forms::AnswerScriptError("the folder picker offers no files, but was answered \"" + path + "\"");
  if (!folder && (flags & BIF_RETURNONLYFSDIRS))
    throw platform::forms::AnswerScriptError("the folder picker takes only folders, but was answered \"" + path + "\"");
}

}  // namespace

HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* pidl) {
  if (!pidl) return E_INVALIDARG;
  *pidl = nullptr;
  // The desktop gets an empty path, so SHGetPathFromIDListA returns FALSE for it.
  if (folder == CSIDL_DESKTOP) {
    *pidl = NewItemIdList("", kDesktopName);
    return S_OK;
  }
  for (const auto& special : kSpecialFolders) {
    if (special.csidl != folder) continue;
    std::string path;
    if (!ReadShellFolder(special.shellFolderValue, path)) return E_FAIL;
    *pidl = NewItemIdList(path, ShownName(path));
    return S_OK;
  }
  // A CSIDL outside the table gives E_INVALIDARG, while a known folder whose registry value cannot
  // be read gives E_FAIL.
  return E_INVALIDARG;
}

LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* info) {
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string title = info->lpszTitle ? info->lpszTitle : "";
  // The call is journalled before the question is asked, so a cancelled picker still appears in
  // the journal.
  platform::TheJournal().Record("SHBrowseForFolder",
                                {platform::forms::HexText(info->hwndOwner), RootText(info->pidlRoot), title,
                                 platform::forms::HexText(info->ulFlags)});
  platform::forms::AskRequest request;
  request.kind = platform::forms::AskKind::FolderPicker;
  request.prompt = title;
  request.style = static_cast<long>(info->ulFlags);
  request.choices = {"OK", "Cancel"};
  // Index 1 is "Cancel", the answer used when no other is given.
  request.defaultChoice = 1;
  platform::forms::AskAnswer answer = platform::forms::Answers().Ask(request);
  // Any answer other than "OK" gives a null list, as a cancelled dialog does.
  if (answer.choice != "OK") return nullptr;

  std::string path, name;
  if (platform::windows_path::StartsWithDriveLetter(answer.text)) {
    // "C:" is picked as "C:\", "C:\a\" as "C:\a".
    path = platform::windows_path::WithoutTrailingSeparatorsKeepingDriveRoot(
        platform::windows_path::WithTrailingSeparator(answer.text));
    // The check runs on the normalized path, so "C:" is tested as the drive root.
    CheckPickable(path, info->ulFlags);
    name = ShownName(path);
  } else {
    // An answer without a drive letter names a virtual item with an empty path, which cannot
    // satisfy a picker limited to file-system folders.
    if (info->ulFlags & BIF_RETURNONLYFSDIRS)
      throw platform::forms::AnswerScriptError("the folder picker takes only folders, but was answered \"" +
                                               answer.text + "\"");
    name = answer.text.empty() ? kDesktopName : answer.text;
  }
  if (info->pszDisplayName) {
    // The name is cut to MAX_PATH - 1 characters plus a terminator, which assumes the caller's
    // buffer holds MAX_PATH characters.
    std::size_t length = std::min<std::size_t>(name.size(), MAX_PATH - 1);
    std::memcpy(info->pszDisplayName, name.data(), length);
    info->pszDisplayName[length] = '\0';
  }
  return NewItemIdList(path, name);
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR buffer) {
  if (!buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string path;
  bool known = platform::shell::ItemIdListPath(pidl, path);
  // The path is copied and terminated before the result is known, and cleared to an empty string
  // on failure, so the buffer always ends up terminated.
  std::size_t length = std::min<std::size_t>(path.size(), MAX_PATH - 1);
  std::memcpy(buffer, path.data(), length);
  buffer[length] = '\0';
  if (!known || path.empty()) {
    buffer[0] = '\0';
    return FALSE;
  }
  return TRUE;
}
