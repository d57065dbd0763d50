// The backup control's three runs: make an archive, check one, restore one.
#include <algorithm>
#include <set>

#include "platform/activex/backup.h"
#include "platform/activex/backup_entries.h"
#include "platform/activex/zip_archive.h"
#include "platform/base/cp1252.h"
#include "platform/base/journal.h"
#include "platform/base/windows_path.h"
#include "platform/files/existing_paths.h"
#include "platform/files/file_content.h"
#include "platform/files/kernel32_files.h"
#include "platform/files/wildcard.h"

namespace platform::activex {
namespace {

// The folder's archive: its first "*.zip" file in listing order; "" for none.
std::string ArchiveIn(const std::string& folder) {
  // Trailing separators are dropped, though a bare drive root keeps its own, and exactly one is
  // added back. So "D:\Backups\" and "D:\Backups" search the same pattern.
  std::string base = windows_path::WithoutTrailingSeparatorsKeepingDriveRoot(folder);
  // An empty folder name counts as no archive, rather than a search for a relative "*.zip".
  if (base.empty()) return "";
  base = windows_path::WithTrailingSeparator(base);
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((base + "*.zip").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return "";
  std::string archive;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) archive = base + found.cFileName;
  } while (archive.empty() && FindNextFileA(search, &found));
  FindClose(search);
  return archive;
}

// Creates every missing folder above `path`.
bool MakeParents(const std::string& path) {
  // The search starts after "X:\", so the drive root is never created. Each prefix ending at a
  // backslash is made in turn, and the last component is never made a folder. For example,
  // "C:\A\B\f.dll" creates "C:\A" and then "C:\A\B".
  for (std::size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1)) {
    std::string folder = path.substr(0, at);
    if (!files::IsExistingFolder(folder) && !CreateDirectoryA(folder.c_str(), nullptr)) return false;
  }
  return true;
}

// Journals every result with its run and subject and returns the code unchanged, so each return
// point both logs and answers.
std::int32_t Finish(const char* run, const std::string& subject, std::int32_t code) {
  TheJournal().Record("Backup", {run, subject, std::to_string(code)});
  return code;
}

// One file the restore will write, gathered before any write happens.
struct Planned {
  std::string path, bytes;
};

// Where an entry goes when the job names a destination of its own.
std::string Redirected(const RestoreJob& job, const std::string& path) {
  std::string base =
      windows_path::WithTrailingSeparator(windows_path::WithoutTrailingSeparatorsKeepingDriveRoot(job.Destination()));
  // Without RestorePaths only the file name is kept, so entries with the same name from different
  // folders land on the same target.
  if (!job.RestorePaths()) return base + windows_path::FileName(path);
  // With RestorePaths the drive letter becomes a folder: "C:\Dir\x.dll" under destination "E:\Out"
  // becomes "E:\Out\C\Dir\x.dll".
  return base + path.substr(0, 1) + path.substr(2);
}

}  // namespace

std::int32_t XceedBackup::Backup(const BackupJob& job) {
  std::string archive =
      windows_path::WithoutTrailingSeparatorsKeepingDriveRoot(job.Folder()) + "\\" + job.ArchiveName() + ".zip";
  // An absent or empty selection is reported before any file is read.
  if (!job.Selection() || job.Selection()->items().empty()) return Finish("Backup", archive, kBackupNothingSelected);
  std::vector<zip::Entry> entries;
  std::vector<std::string> originals;
  std::set<std::string> taken;
  for (const std::string& path : job.Selection()->items()) {
    auto name = EntryNameOf(path);
    zip::Entry entry;
    // Items are not expanded: a wildcard pattern fails EntryNameOf. One unreadable or unnameable
    // item fails the whole run before anything is written.
    if (!name || !files::IsExistingFile(path) || files::ReadFileContent(path, entry.bytes) != ERROR_SUCCESS)
      return Finish("Backup", path, kBackupUnreadable);
    // Names are upper-cased, so "C:\a\x.dll" and "c:\A\X.DLL" count as one file and only the first
    // is kept.
    if (!taken.insert(*name).second) continue;  // the same file selected twice
    entry.name = *name;
    entries.push_back(std::move(entry));
    originals.push_back(path);
  }
  // This check comes after every file has been read, so an unreadable file reports 1543 even when
  // the folder is also missing.
  if (!files::IsExistingFolder(job.Folder()) || job.ArchiveName().empty())
    return Finish("Backup", archive, kBackupUnwritable);
  // A level outside 1..9 is clamped: 0 becomes 1, and the default 6 stays 6.
  int level = std::clamp(job.Compression(), 1, 9);
  // The comment lists the originals in entry order; RestorePathOf later pairs them with the
  // entries by index.
  auto bytes = zip::Write(entries, RecordPaths(originals), job.Password(), level);
  // A failed encoding and a failed write both report 1544.
  if (!bytes || files::WriteFileContent(archive, *bytes) != ERROR_SUCCESS)
    return Finish("Backup", archive, kBackupUnwritable);
  return Finish("Backup", archive, kBackupSuccess);
}

// The selection is ignored. Only the folder's first archive is read, and a file that cannot be
// read counts as corrupted.
std::int32_t XceedBackup::Check(const std::string& folder, const FileSelection&) {
  std::string archive = ArchiveIn(folder);
  if (archive.empty()) return Finish("Check", folder, kBackupNoArchive);
  std::string bytes;
  if (files::ReadFileContent(archive, bytes) != ERROR_SUCCESS) return Finish("Check", archive, kBackupCorrupted);
  bool whole = zip::Check(bytes) == zip::ReadResult::Ok;
  return Finish("Check", archive, whole ? kBackupSuccess : kBackupCorrupted);
}

std::int32_t XceedBackup::Restore(const RestoreJob& job) {
  // Cleared first, so NotRestored reflects only this run, including its early returns.
  notRestored_.clear();
  std::string archive = ArchiveIn(job.Folder());
  if (archive.empty()) return Finish("Restore", job.Folder(), kBackupNoArchive);
  std::string bytes;
  if (files::ReadFileContent(archive, bytes) != ERROR_SUCCESS) return Finish("Restore", archive, kBackupCorrupted);
  zip::Contents contents;
  switch (zip::Read(bytes, job.Password(), contents)) {
    case zip::ReadResult::WrongPassword: return Finish("Restore", archive, kBackupWrongPassword);
    case zip::ReadResult::Damaged: return Finish("Restore", archive, kBackupCorrupted);
    case zip::ReadResult::Ok: break;
  }
  // Every path is checked before the first write.
  std::vector<std::string> recorded = RecordedPaths(contents.comment);
  // With no selection object every entry is taken.
  std::string restriction = job.Selection() ? job.Selection()->restriction() : "*";
  std::vector<Planned> plan;
  for (std::size_t i = 0; i < contents.entries.size(); ++i) {
    // Recorded paths are paired by index. An entry past the end of the comment gets "", and
    // EntryNameOf("") fails, so it restores to its upper-case path.
    auto path = RestorePathOf(contents.entries[i].name, i < recorded.size() ? recorded[i] : "");
    // One unusable entry stops the whole run before any write, even an entry the restriction would
    // have skipped.
    if (!path) return Finish("Restore", contents.entries[i].name, kBackupOutsideMachine);
    // The restriction is matched against the original path, before any redirection to Destination.
    if (!files::MatchesPattern(restriction, *path)) continue;
    // The entry's bytes are moved into the plan, leaving the decoded contents empty for that
    // entry.
    plan.push_back({job.Destination().empty() ? *path : Redirected(job, *path), std::move(contents.entries[i].bytes)});
  }
  // A file that cannot be written (read-only, held) does not keep the
  // others from their places; the run names every one that failed.
  for (const Planned& file : plan) {
    // With Overwrite off, an existing file is left as it is and is not counted as not restored.
    if (files::IsExistingFile(file.path) && !job.Overwrite()) continue;
    // With CreateFolders off, a missing parent folder makes the write fail, and the file is
    // listed.
    bool written = (!job.CreateFolders() || MakeParents(file.path)) &&
                   files::WriteFileContent(file.path, file.bytes) == ERROR_SUCCESS;
    if (!written) {
      notRestored_.push_back(file.path);
      // Each failure is journaled with 1544, and the loop goes on to the next file.
      Finish("Restore", file.path, kBackupUnwritable);
    }
  }
  // The run's code is 1544 when any planned file was not written, and 0 otherwise.
  return Finish("Restore", archive, notRestored_.empty() ? kBackupSuccess : kBackupUnwritable);
}

}  // namespace platform::activex
