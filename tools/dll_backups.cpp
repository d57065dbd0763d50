/*
 * Names, writes, restores, lists and deletes backup archives, each stored in its own folder under
 * a backups folder. ArchiveName turns typed text into a name a folder can hold. SaveBackUp takes a
 * free folder from FreeArchiveFolder, points the main control and the job at it, and runs the
 * backup, deleting the folder again on failure. RestoreBackUp has the control check the archive
 * before restoring it. The selection object serves both saving and restoring, so each clears it
 * before adding entries.
 */
#include "tools/dll_backups.h"

#include <cmath>

#include "cleaning/file_actions.h"
#include "platform/base/cp1252.h"
#include "platform/files/kernel32_files.h"

namespace tools {
namespace {

using platform::activex::kBackupSuccess;

bool NotInFileName(unsigned char c) {
  // Control characters, the characters Windows bars from file names, and the blank all match.
  return c < 32 || std::string_view("\\/:*?\"<>| ").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string DefaultName(platform::forms::Date now) {
  // The integer part of the date is the day and the fraction is the time of day, so the two are
  // formatted separately and joined by "_".
  double day = std::floor(now);
  return platform::forms::DateText(day) + "_" + platform::forms::DateText(now - day);
}

std::string Sanitised(std::string name) {
  for (char& c : name)
    if (NotInFileName(static_cast<unsigned char>(c))) c = '-';
  // A trailing dot would be dropped from the folder's name.
  for (auto at = name.rbegin(); at != name.rend() && *at == '.'; ++at) *at = '-';
  return name;
}

}  // namespace

std::string ArchiveName(const std::string& typed, platform::forms::Date now) {
  // find_first_not_of returns npos for "" as well as for ".", "..", and so on. All of these take
  // the default name, so the result can never name the current or the parent folder.
  bool onlyDots = typed.find_first_not_of('.') == std::string::npos;  // "" too
  return Sanitised(onlyDots ? DefaultName(now) : typed);
}

std::string FreeArchiveFolder(const std::string& backUps, std::string& name) {
  while (cleaning::AttributesOf(backUps + "\\" + name) != INVALID_FILE_ATTRIBUTES) name += "-";
  return backUps + "\\" + name;
}

bool SaveBackUp(platform::activex::XceedBackup& main, platform::activex::BackupJob& job,
                platform::activex::FileSelection& selection, const std::string& backUps, std::string name,
                const std::vector<std::string>& paths) {
  std::string folder = FreeArchiveFolder(backUps, name);
  // A nonzero result is a failure, and nothing is selected or written.
  if (cleaning::FsoCreateFolder(folder) != 0) return false;
  selection.Clear();
  for (const std::string& path : paths) selection.Add(path, true);
  job.Folder(folder);
  main.Folder(folder);
  job.ArchiveName(name);
  job.Compression(9);
  job.Password(kBackupPassword);
  job.Option(0);
  job.Selection(&selection);
  job.FullPaths(true);
  // On failure the folder and anything written into it are deleted, so no partial archive is
  // listed later.
  if (main.Backup(job) == kBackupSuccess) return true;
  cleaning::FsoDeleteFolder(folder, true);
  return false;
}

std::int32_t RestoreBackUp(platform::activex::XceedBackup& main, platform::activex::RestoreJob& job,
                           platform::activex::FileSelection& selection, const std::string& backUps,
                           const std::string& name) {
  std::string folder = backUps + "\\" + name;
  selection.Clear();
  // Selects every file in the archive, recursing into subfolders.
  selection.Add("*", true);
  selection.Restrict("*");
  main.Folder(folder);
  job.Folder(folder);
  // Check reads the folder from job.Folder(), so the job's folder has to be set first. Any code
  // other than success is returned before anything is restored.
  if (std::int32_t code = main.Check(job.Folder(), selection); code != kBackupSuccess) return code;
  job.Selection(&selection);
  job.Password(kBackupPassword);
  job.Destination("");
  job.Overwrite(true);
  job.CreateFolders(true);
  job.RestorePaths(true);
  return main.Restore(job);
}

namespace {

// An archive folder with nothing in it is what a backup cut short before its
// archive got its name leaves: it can restore nothing and goes.
void RemoveEmptyArchiveFolders(const std::string& backUps) {
  std::vector<std::string> subfolders;
  cleaning::ForEachEntry(backUps + "\\", "*", [&](const cleaning::FoundEntry& entry) {
    if (entry.isDirectory()) subfolders.push_back(backUps + "\\" + entry.name);
    return true;
  });
  // RemoveDirectoryA fails on a folder that still holds anything, so only empty folders go;
  // failures are ignored.
  for (const std::string& folder : subfolders) RemoveDirectoryA(folder.c_str());  // refused unless empty
}

}  // namespace

void LoadBackUps(platform::forms::DirListBox& folders, platform::forms::ListBox& names, const std::string& backUps) {
  RemoveEmptyArchiveFolders(backUps);
  folders.Path(backUps);
  folders.Refresh();
  names.Clear();
  std::string prefix = folders.Path() + "\\";
  for (int i = 0; i < folders.ListCount(); ++i) {
    std::string path = folders.List(i);
    // Strips the backups path, ignoring case, so the list shows bare archive names; an entry not
    // below that path is shown whole.
    bool below = path.size() > prefix.size() && platform::EqualsNoCase(path.substr(0, prefix.size()), prefix);
    names.AddItem(below ? path.substr(prefix.size()) : path);
  }
}

void DeleteBackUp(const std::string& backUps, const std::string& name) {
  cleaning::FsoDeleteFolder(backUps + "\\" + name, true);
}

}  // namespace tools
