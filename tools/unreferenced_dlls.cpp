/*
 * Finds the DLL files on a drive whose type library is registered at a different path, and deletes
 * the files of checked rows. FindDllFiles walks the folders recursively through Listing. It
 * collects the files matching the pattern, except in folders whose path holds a skipped word.
 * ListUnreferencedDlls gets each file's library id from TypeLibraryClient and looks up its
 * registered file in HKCR through RegisteredTypeLibrary, which fills `registered`. It then reads
 * every registration once with RegisteredFiles and copies to `unreferenced` the files none of them
 * may name. DeleteCheckedRows works on either view.
 */
#include "tools/unreferenced_dlls.h"

#include <optional>
#include <vector>

#include "cleaning/file_actions.h"
#include "platform/base/cp1252.h"
#include "platform/base/windows_path.h"
#include "platform/files/kernel32_files.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/strings.h"
#include "platform/registry/advapi32.h"
#include "support/cRegistry.h"
#include "tools/dll_paths.h"
#include "tools/registered_files.h"

namespace tools {
namespace {

using platform::forms::ListItem;
using platform::forms::ListView;

const char* const kSkippedWords[] = {"_restore", "dllcache", "system32",  "office",
                                     "dao",      "msagent",  "microsoft", "recycle"};

bool HoldsSkippedWord(const std::string& folder) {
  std::string lower = platform::forms::LCase(folder);
  for (const char* word : kSkippedWords)
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

std::vector<std::string> Listing(const std::string& search) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found{};
  HANDLE handle = FindFirstFileA(search.c_str(), &found);
  if (handle == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    bool folder = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    // Folders get a trailing "\" so that callers can tell them from files with EndsWithSeparator.
    names.push_back(folder ? name + "\\" : name);
  } while (FindNextFileA(handle, &found));
  // The loop ends when FindNextFileA finds no more entries or fails; the handle is closed in both
  // cases.
  FindClose(handle);
  return names;
}

// The default value of the first subkey's first subkey's "win32" key: the
// file the type library is registered as; nothing when it is not.
std::optional<std::string> RegisteredTypeLibrary(const std::string& libraryId) {
  cRegistry registry;
  registry.ClassKey(static_cast<std::int32_t>(HKEY_CLASSES_ROOT));
  std::string key = "typelib\\" + libraryId;
  registry.SectionKey(key);
  if (!registry.KeyExists()) return std::nullopt;
  std::vector<std::string> names;
  std::int32_t count = 0;
  registry.EnumerateSections(names, count);
  if (count < 1) return std::nullopt;
  key += "\\" + names[1];
  registry.SectionKey(key);
  registry.EnumerateSections(names, count);
  if (count < 1) return std::nullopt;
  registry.SectionKey(key + "\\" + names[1] + "\\win32");
  if (!registry.KeyExists()) return std::nullopt;
  registry.ValueKey("");
  return platform::vb::CStr(registry.Value());
}

bool HoldsNoCase(const std::string& text, const char* word) {
  // Both sides are upper-cased, so the test ignores case.
  return platform::ToUpper(text).find(platform::ToUpper(word)) != std::string::npos;
}

// "name.dll", else "name (2).dll", "name (3).dll" ...: the first free name.
std::string FreeCopyName(const std::string& folder, const std::string& name) {
  std::string stem = platform::windows_path::WithoutExtension(name);
  std::string extension = platform::windows_path::Extension(name);
  std::string candidate = folder + "\\" + name;
  // Each pass probes whether the candidate exists: with "a.dll" and "a (2).dll" taken, "a (3).dll"
  // is returned.
  for (int n = 2; cleaning::AttributesOf(candidate) != INVALID_FILE_ATTRIBUTES; ++n)
    candidate = folder + "\\" + stem + " (" + std::to_string(n) + ")" + extension;
  return candidate;
}

}  // namespace

void FindDllFiles(const std::string& folder, const std::string& pattern, platform::forms::ListBox& found) {
  std::string base = platform::windows_path::WithTrailingSeparator(folder);
  // All entries are listed separately from the pattern, so the subfolders of a folder whose own
  // files are skipped are still searched.
  std::vector<std::string> entries = Listing(base + "*");
  if (!HoldsSkippedWord(base))
    for (const std::string& name : Listing(base + pattern))
      if (!platform::windows_path::EndsWithSeparator(name)) found.AddItem(base + name);
  for (const std::string& name : entries)
    if (platform::windows_path::EndsWithSeparator(name)) FindDllFiles(base + name, pattern, found);
}

void ListUnreferencedDlls(platform::forms::ListBox& found, ListView& registered, ListView& unreferenced,
                          TypeLibraryClient& typeLibraries, const std::string& windowsDir) {
  for (int i = 0; i < found.ListCount(); ++i) {
    // Lets the form handle its events between files, because each file costs a type-library query
    // and registry reads.
    platform::forms::DoEvents();
    std::string path = found.List(i);
    auto libraryId = typeLibraries.LibraryId(path);
    if (!libraryId) continue;
    auto libraryFile = RegisteredTypeLibrary(*libraryId);
    // A registered path holding "~" or "_restore" counts as no registration and adds no row.
    if (!libraryFile || HoldsNoCase(*libraryFile, "~") || HoldsNoCase(*libraryFile, "_restore")) continue;
    ListItem& row = registered.Add(std::nullopt, "", path);
    row.SubItems(1, typeLibraries.FirstCoClass(path).value_or(""));
    row.SubItems(2, platform::forms::LCase(RegisteredPath(*libraryFile, windowsDir)));
  }
  // With no candidate rows, the registry-wide read below is skipped.
  if (registered.Count() == 0) return;
  // Any version or locale of any library, or any class's server, may name
  // the file; the first version of its own library is not the only one.
  RegisteredFiles everyRegistration = RegisteredFiles::Read(windowsDir);
  for (int i = 1; i <= registered.Count(); ++i) {
    ListItem& row = registered.Item(i);
    std::string libraryFile = row.SubItems(2);
    // A relative registered path, or one naming this very file (the registered copy itself), never
    // makes the row unreferenced.
    if (!platform::windows_path::IsDriveAbsolute(libraryFile) || SameFile(libraryFile, row.Text)) continue;
    if (everyRegistration.MayName(row.Text)) continue;
    unreferenced.Add(std::nullopt, "", row.Text);
  }
}

RowDeletion DeleteCheckedRows(ListView& rows, int pathColumn, const std::string& backupFolder) {
  RowDeletion result;
  // Walking from the last row down keeps the indexes of the rows not yet visited valid when
  // Remove(i) shifts the rows after i.
  for (int i = rows.Count(); i >= 1; --i) {
    ListItem& row = rows.Item(i);
    if (!row.Checked) continue;
    std::string path = pathColumn == 0 ? row.Text : row.SubItems(pathColumn);
    if (!backupFolder.empty()) {
      std::string copy = FreeCopyName(backupFolder, platform::windows_path::FileName(path));
      // The TRUE argument makes CopyFileA fail rather than overwrite; FreeCopyName has already
      // chosen a name that is not in use.
      if (!CopyFileA(path.c_str(), copy.c_str(), TRUE)) {
        ++result.notCopied;
        continue;
      }
    }
    cleaning::FsoDeleteFile(path, false);
    // Success is judged by whether the file is gone, not by the delete call.
    if (cleaning::AttributesOf(path) != INVALID_FILE_ATTRIBUTES) continue;
    rows.Remove(i);
    ++result.removed;
  }
  return result;
}

}  // namespace tools
