/*
 * Carries out the engine's file statements and file-system-object calls over Win32, and turns each
 * failure into a runtime error number instead of letting it escape. The free functions look a path
 * up on every call. FileToDelete and FolderToEmpty hold a resolved file or folder, so the steps of
 * one deletion share a single look-up. FolderToEmpty judges its folder once when it is built. Its
 * ForEachEntry then lists the folder, drops and logs what the guard keeps back, and hands each
 * remaining entry to the visitor in the same FoundEntry shape the free ForEachEntry uses.
 */
#include "cleaning/file_actions.h"

#include "cleaning/file_walk.h"
#include "cleaning/guarded_folders.h"
#include "cleaning/protected_folders.h"

#include "platform/base/runtime_error.h"
#include "platform/base/windows_path.h"
#include "platform/files/file_content.h"
#include "platform/files/file_system_object.h"
#include "platform/files/kernel32_files.h"
#include "platform/machine/sysinfo.h"
#include "platform/forms/strings.h"
#include "support/path_helpers.h"

namespace cleaning {

namespace {

constexpr DWORD kShortPathBuffer = 256;
constexpr UINT kFolderBuffer = 256;

// Must run right after the failing Win32 call, before any other call can reset the thread's last
// error.
int LastRuntimeError() { return platform::RuntimeErrorForWin32(GetLastError()); }

// A missing file as the name statements report it (53), else the common mapping.
int NameStatementError(DWORD win32) {
  if (win32 == ERROR_FILE_NOT_FOUND) return platform::kFileNotFound;
  return platform::RuntimeErrorForWin32(win32);
}

// The number of the runtime error the statement raised; 0 when none.
template <typename Statement>
int ErrorNumberOf(Statement statement) {
  // Only platform::RuntimeError is caught; any other exception still propagates to the caller.
  try {
    statement();
  } catch (const platform::RuntimeError& error) {
    return error.number();
  }
  return 0;
}

}  // namespace

std::string ShortPathOf(const std::string& path) {
  std::string buffer(kShortPathBuffer, '\0');
  DWORD length = GetShortPathNameA(path.c_str(), buffer.data(), kShortPathBuffer);
  // Zero means the call failed, for example on a missing path; a result of 256 or more is the size
  // the API needs, so the buffer holds no usable text.
  if (length == 0 || length >= kShortPathBuffer) return "";
  return platform::forms::Trim(TrimNullChars(buffer));
}

std::string FileToDelete::ShortPath() {
  std::string text;
  // A nonzero result from ShortPath is a failure. The 256 limit keeps this answer the same as
  // ShortPathOf's.
  if (file_.ShortPath(text) || text.size() >= kShortPathBuffer) return "";
  return platform::forms::Trim(text);
}

int FileToDelete::SetAttrNormal() {
  DWORD error = file_.SetAttributes(0);
  // A missing folder on the path (ERROR_PATH_NOT_FOUND) is reported as 53, like a missing file,
  // instead of 76.
  return error == ERROR_PATH_NOT_FOUND ? platform::kFileNotFound : error ? NameStatementError(error) : 0;
}

int FileToDelete::FileLength(std::uint64_t& length) {
  DWORD error = file_.Length(length);
  return error ? platform::RuntimeErrorForWin32(error) : 0;
}

int FileToDelete::Kill() {
  DWORD error = file_.Remove();
  return error ? NameStatementError(error) : 0;
}

std::string CurrentWindowsFolder() {
  std::string buffer(kFolderBuffer, '\0');
  UINT length = GetWindowsDirectoryA(buffer.data(), kFolderBuffer);
  // As in ShortPathOf, zero is failure and a length of 256 or more means the buffer was too small.
  return length && length < kFolderBuffer ? TrimNullChars(buffer) : std::string();
}

std::string CurrentSystemFolder() {
  std::string buffer(kFolderBuffer, '\0');
  UINT length = GetSystemDirectoryA(buffer.data(), kFolderBuffer);
  return length && length < kFolderBuffer ? TrimNullChars(buffer) : std::string();
}

DWORD AttributesOf(const std::string& path) { return GetFileAttributesA(path.c_str()); }

bool FileExists(const std::string& path) { return platform::scripting::FileSystemObject().FileExists(path); }

bool FolderExists(const std::string& path) { return platform::scripting::FileSystemObject().FolderExists(path); }

int SetAttrNormal(const std::string& path) {
  return ErrorNumberOf([&] { platform::vb::SetAttr(path, 0); });
}

int FileLength(const std::string& path, std::uint64_t& length) {
  // A folder cannot be opened as a file: both opens fail with access denied (75).
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  // Read/write fails on a read-only file, so the open is retried read-only; the last error is
  // reported only when both opens fail.
  if (file == INVALID_HANDLE_VALUE)
    file =
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastRuntimeError();
  DWORD high = 0;
  DWORD low = GetFileSize(file, &high);
  // Joins the two 32-bit halves: high 1 and low 0 give 4294967296.
  length = (static_cast<std::uint64_t>(high) << 32) | low;
  CloseHandle(file);
  return 0;
}

int Kill(const std::string& path) {
  return ErrorNumberOf([&] { platform::vb::Kill(path); });
}

int FsoDeleteFile(const std::string& path, bool force) {
  return ErrorNumberOf([&] { platform::scripting::FileSystemObject().DeleteFile(path, force); });
}

int FsoDeleteFolder(const std::string& path, bool force) {
  return ErrorNumberOf([&] { platform::scripting::FileSystemObject().DeleteFolder(path, force); });
}

int FsoCreateFolder(const std::string& path) {
  return ErrorNumberOf([&] { platform::scripting::FileSystemObject().CreateFolder(path); });
}

bool ReadWholeFile(const std::string& path, std::string& content) {
  try {
    FileNumber file(path, platform::vb::OpenMode::Input);
    std::int64_t length = platform::vb::Lof(file.get());
    // Input is called only for a positive length; an empty file yields "".
    content = length > 0 ? platform::vb::Input(length, file.get()) : "";
    return true;
  } catch (const platform::RuntimeError&) {
    return false;
  }
}

std::string ReplaceWholeFile(const std::string& path, const std::string& content) {
  DWORD error = platform::files::WriteFileContent(path, content);
  return error == ERROR_SUCCESS ? "" : ErrorText(platform::RuntimeErrorForWin32(error));
}

std::string ErrorText(int number) { return platform::StandardErrorText(number); }

DWORD ForEachEntry(const std::string& folder, const std::string& pattern,
                   const std::function<bool(const FoundEntry&)>& visit) {
  WIN32_FIND_DATAA data{};
  HANDLE search = FindFirstFileA((folder + pattern).c_str(), &data);
  // Only the search's start can fail, for example with 2 when nothing matches or 3 when the folder
  // is missing; after that the result is success, even when visit stopped early.
  if (search == INVALID_HANDLE_VALUE) return GetLastError();
  do {
    FoundEntry entry;
    entry.name = TrimNullChars(std::string_view(data.cFileName, sizeof data.cFileName));
    // In a do-while, continue jumps to the condition, so FindNextFileA still moves past the dot
    // entries.
    if (entry.name == "." || entry.name == "..") continue;
    entry.attributes = data.dwFileAttributes;
    entry.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // Breaking here skips FindNextFileA but still reaches FindClose.
    if (!visit(entry)) break;
  } while (FindNextFileA(search, &data));
  FindClose(search);
  return ERROR_SUCCESS;
}

FolderToEmpty::FolderToEmpty(const std::string& folder, const std::string& pattern, Guard guard)
    : folder_(folder), text_(folder), pattern_(pattern) {
  // An unguarded or unresolvable folder leaves every guard flag false, so its listings pass
  // through unfiltered.
  if (guard == Guard::Off || folder_.error()) return;
  guarded_ = true;
  WalkedFolder verdict = JudgeWalkedFolder(folder_.key(), reason_);
  skip_ = verdict == WalkedFolder::Skip;
  keepFiles_ = verdict == WalkedFolder::KeepFiles;
  // The folder's refusal is logged once, here, and not on each listing.
  if (skip_) LogFolderRefusal(text_, reason_);
}

DWORD FolderToEmpty::ForEachEntry(const std::string& pattern, const std::function<bool(const FoundEntry&)>& visit) {
  // A listing error is returned before any filtering, with entries_ as List left it.
  if (DWORD error = folder_.List(pattern, entries_)) return error;
  // A skipped folder loses its whole listing, so neither its files nor its subfolders reach the
  // visitor.
  if (skip_) entries_.clear();
  if (guarded_) {
    // The listing of every name serves the file pass only when the
    // deletion's pattern matches every name too.
    const bool filePass = !SearchFindsEveryName(pattern) || MatchesEveryName(pattern_);
    // Directories always stay. A file is dropped when the folder keeps its files or KeptFileKind
    // names a kind for it, and the drop is logged only on the file pass, with the folder's reason
    // or "it is " plus the kind.
    std::erase_if(entries_, [&](const platform::files::Entry& entry) {
      if (entry.directory) return false;
      const char* kept = KeptFileKind(entry.name);
      if (!keepFiles_ && !kept) return false;
      if (filePass)
        LogFileRefusal(platform::windows_path::WithTrailingSeparator(text_) + entry.name,
                       keepFiles_ ? reason_ : std::string("it is ") + kept);
      return true;
    });
  }
  for (const auto& entry : entries_) {
    FoundEntry found;
    found.name = entry.name;
    found.attributes = entry.attributes;
    found.size = entry.size;
    // Points into entries_, so it is valid only until the next listing refills the vector.
    found.listed = &entry;
    if (!visit(found)) break;
  }
  return ERROR_SUCCESS;
}

}  // namespace cleaning
