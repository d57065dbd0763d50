// The four file walkers of the engine form over the shared walk.
#include "cleaning/Delete.h"
#include "cleaning/file_actions.h"
#include "cleaning/file_walk.h"
#include "cleaning/frmClean.h"
#include "cleaning/run_host.h"
#include "platform/base/cp1252.h"
#include "platform/base/windows_path.h"
#include "platform/forms/strings.h"
#include "support/system_folders.h"

using namespace cleaning;

namespace {

// Walkers built on WalkFiles: each fills a WalkActions with callbacks and lets the shared walk
// visit files and subfolders. FindFilesAPI_Del deletes matching files within size bounds and logs
// each one it removes. ShredWalk shreds files and deletes each subfolder after walking it; it is
// guarded for FindFilesAPI_Shred and unguarded for ShredWholeDrive. FindFilesAPI_DLL only reports
// found files to the run host and keeps out of the system folder and the excluded folders.
// FindFilesAP2_Shortcuts deletes shortcuts whose target is gone.
constexpr std::uint64_t kKilobyte = 1024;

bool Blank(const std::string& folder) { return platform::forms::Trim(folder).empty(); }

// Whether `path` holds the system folder at a path-component boundary
// (ignoring case). An unknown system folder matches everything, so no
// subfolder is entered rather than the system folder by mistake.
bool ContainsSystemFolder(const std::string& path) {
  std::string system = platform::ToUpper(platform::windows_path::WithoutTrailingSeparators(g_SystemDir));
  if (system.empty()) return true;
  std::string upper = platform::ToUpper(path);
  // Every occurrence is tried, so an early partial match cannot hide a later whole-component one.
  for (std::size_t at = upper.find(system); at != std::string::npos; at = upper.find(system, at + 1)) {
    // For "C:\WINDOWS\SYSTEM32", the path "C:\WINDOWS\SYSTEM32OLD" matches as text but fails
    // endsComponent, while "C:\WINDOWS\SYSTEM32\DRIVERS" passes both.
    bool startsComponent = at == 0 || upper[at - 1] == '\\';
    std::size_t end = at + system.size();
    bool endsComponent = end == upper.size() || upper[end] == '\\';
    if (startsComponent && endsComponent) return true;
  }
  return false;
}

// Exact, case-sensitive comparison, so an entry must spell the path as the walk does.
bool IsExcludedDllFolder(const std::string& path) {
  for (const std::string& excluded : TheRunHost().ExcludedDllFolders())
    if (excluded == path) return true;
  return false;
}

}  // namespace

std::int32_t FrmCleanForm::FindFilesAPI_Del(std::string folder, std::string pattern, std::string lower,
                                            std::string upper) {
  // Built with a unit of kKilobyte here but 1 in ShredWalk, so the same bound strings scale
  // differently.
  SizeBounds bounds(lower, upper, kKilobyte);
  // A blank folder or unusable bounds end the call with 0 before any walk.
  if (Blank(folder) || !bounds.valid()) return 0;
  WalkActions actions;
  actions.onListedFile = [&](const std::string& path, std::uint64_t size, FileToDelete& file, std::uint64_t& total) {
    if (!bounds.Takes(size)) return;
    // Not forced: a read-only file is refused. The removal's own result
    // tells whether the file is gone.
    if (file.Kill() != 0) return;
    // Only files actually removed are logged and counted.
    AddItem(std::string(path));
    total += size;
  };
  return ClampedBytes(WalkFiles(folder, pattern, actions));
}

namespace {

std::int32_t ShredWalk(const std::string& folder, const std::string& pattern, const std::string& lower,
                       const std::string& upper, bool guarded) {
  SizeBounds bounds(lower, upper, 1);
  if (Blank(folder) || !bounds.valid()) return 0;
  WalkActions actions;
  // Only the whole-drive shred turns the walk's guard off.
  actions.unguarded = !guarded;
  actions.onListedFile = [&](const std::string& path, std::uint64_t size, FileToDelete& file, std::uint64_t& total) {
    if (!bounds.Takes(size)) return;
    std::uint64_t length = 0;
    // Only a shred that reports success is counted, both in the return value and in the host's
    // progress.
    if (!Delete().ShredFile(path, length, false, &file)) return;
    total += size;
    TheRunHost().ShredBytesDone(size);
  };
  // Runs after each subfolder's files are handled; its result is not checked.
  actions.afterSubfolder = [](const std::string& subfolder) { FsoDeleteFolder(subfolder, false); };
  return ClampedBytes(WalkFiles(folder, pattern, actions));
}

}  // namespace

std::int32_t FrmCleanForm::FindFilesAPI_Shred(std::string folder, std::string pattern, std::string lower,
                                              std::string upper) {
  return ShredWalk(folder, pattern, lower, upper, true);
}

std::int32_t FrmCleanForm::ShredWholeDrive(const std::string& root) {
  return ShredWalk(root, "*.*", "-1", "-1", false);
}

std::int32_t FrmCleanForm::FindFilesAPI_DLL(std::string folder, std::string pattern, bool system) {
  if (Blank(folder)) return 0;
  WalkActions actions;
  // Lets the host stop the search while the walk runs.
  actions.stopped = [] { return TheRunHost().DllSearchStopped(); };
  actions.enter = [](const std::string& subfolder) {
    return !ContainsSystemFolder(subfolder) && !IsExcludedDllFolder(subfolder);
  };
  actions.onFile = [&](const std::string& path, std::uint64_t, std::uint64_t&) {
    bool flag = system;
    TheRunHost().AddFoundDll(path, flag);
  };
  WalkFiles(folder, pattern, actions);
  // Always 0, since this walk counts no bytes.
  return 0;
}

std::int32_t FrmCleanForm::FindFilesAP2_Shortcuts(const std::string& folder, const std::string& pattern) {
  if (Blank(folder)) return 0;
  WalkActions actions;
  actions.onListedFile = [&](const std::string& path, std::uint64_t size, FileToDelete& file, std::uint64_t& total) {
    // A shortcut whose target exists is kept; only dead ones are deleted, and only those removed
    // are counted.
    if (ShortcutTargetExists(path)) return;
    if (file.Kill() == 0) total += size;
  };
  return ClampedBytes(WalkFiles(folder, pattern, actions));
}
