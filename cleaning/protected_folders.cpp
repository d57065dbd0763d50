/*
 * Decides whether a path may be cleaned or deleted by returning a reason text, where an empty
 * reason means the path is allowed. Judged first rejects control characters, paths that are not
 * full drive paths, and any "." or ".." part left after ResolvedKey. The folder, base and file
 * checks then compare the key against a freshly read GuardedFolders snapshot. FileInFolderRefusal
 * and JudgeWalkedFolder instead reuse the current snapshot for files and folders met during a
 * walk. The May* wrappers refuse a blank path without logging and log every other refusal through
 * the clean form.
 */
#include "cleaning/protected_folders.h"

#include <cstdio>

#include "cleaning/frmClean.h"
#include "cleaning/guarded_folders.h"
#include "platform/base/windows_path.h"
#include "platform/files/resolved_file.h"
#include "platform/forms/strings.h"

namespace cleaning {

namespace {

// The path's resolved key, or why it cannot be judged as it will be used.
std::string Judged(const std::string& path, const char* what, std::string& key) {
  std::string problem = PathTextRefusal(path);
  if (!problem.empty()) return problem;
  std::string trimmed = platform::forms::Trim(path);
  if (trimmed.empty() || !platform::windows_path::IsDriveAbsoluteAnySlash(trimmed))
    return std::string("it is not a full ") + what + " path";
  // ResolvedKey keeps the normalised spelling when a folder on the way is missing, so "." or ".."
  // can survive and are refused below.
  key = ResolvedKey(trimmed);
  for (const auto& part : platform::forms::Split(key, "\\"))
    if (part == "." || part == "..") return std::string("it is not a plain ") + what + " path";
  return "";
}

// The log line's spelling of a path: trimmed, no trailing "\" below a root,
// control characters shown by name.
std::string Shown(const std::string& path) {
  std::string shown;
  for (char c : platform::forms::Trim(path)) {
    auto byte = static_cast<unsigned char>(c);
    if (byte == 0) {
      shown += "<NUL>";
    } else if (byte < 32) {
      char name[8];
      // For example, byte 1 shows as "<0x01>".
      std::snprintf(name, sizeof name, "<0x%02X>", byte);
      shown += name;
    } else {
      shown += c;
    }
  }
  return platform::windows_path::WithoutTrailingSeparatorsKeepingDriveRoot(shown);
}

bool Refused(const std::string& folder, const std::string& reason) {
  if (reason.empty()) return false;
  LogFolderRefusal(folder, reason);
  return true;
}

// The refusal of the program's folder, or of a folder inside it.
std::string ProgramTreeRefusal(const GuardedFolder& program, const std::string& key) {
  return (program.key == key ? "it is " : "it is inside ") + program.what;
}

}  // namespace

std::string PathTextRefusal(const std::string& path) {
  if (path.find('\0') != std::string::npos) return "it holds a NUL byte";
  for (char c : path)
    if (static_cast<unsigned char>(c) < 32) return "it holds a control character";
  return "";
}

std::string FolderRefusal(const std::string& folder) { return FolderRefusal(folder, "*.*"); }

std::string FolderRefusal(const std::string& folder, const std::string& pattern) {
  std::string key;
  std::string reason = Judged(folder, "folder", key);
  if (!reason.empty()) return reason;
  const bool everyName = MatchesEveryName(pattern);
  // Read afresh also for a walk from a root: the walk judges each folder it
  // meets by this snapshot.
  const GuardedFolders& guarded = GuardedFolders::Refreshed();
  // A key of two characters or fewer is a drive root such as "C:". A root is refused only for an
  // every-name pattern, and a narrower pattern passes with no further checks.
  if (key.size() <= 2) return everyName ? "it is a drive root" : "";
  // The program's tree is refused whatever the pattern.
  if (const GuardedFolder* program = guarded.ProgramTreeOf(key)) return ProgramTreeRefusal(*program, key);
  if (const GuardedFolder* exact = guarded.Exactly(key))
    if (everyName || exact->kind == GuardedKind::Profile) return "it is " + exact->what;
  if (everyName)
    for (const auto& each : guarded.folders())
      if (CoversKey(key, each.key)) return "it contains " + each.what;
  return "";
}

std::string BaseRefusal(const std::string& folder) {
  std::string key;
  std::string reason = Judged(folder, "folder", key);
  // Unlike folders, a base at a drive root passes, and ancestors of guarded folders are not
  // checked.
  if (!reason.empty() || key.size() <= 2) return reason;
  const GuardedFolders& guarded = GuardedFolders::Refreshed();
  if (const GuardedFolder* program = guarded.ProgramTreeOf(key)) return ProgramTreeRefusal(*program, key);
  // Any exact guarded folder is refused as a base, whatever its kind.
  if (const GuardedFolder* exact = guarded.Exactly(key)) return "it is " + exact->what;
  return "";
}

std::string FileRefusal(const std::string& path) {
  std::string key;
  std::string reason = Judged(path, "file", key);
  if (!reason.empty()) return reason;
  // "C:" or a key ending in "\" names no file.
  if (key.find('\\') == std::string::npos || platform::windows_path::EndsWithSeparator(key))
    return "it is not a full file path";
  std::string folder = platform::windows_path::Parent(key);
  if (folder.size() <= 2) return "it is in a drive root";
  const GuardedFolders& guarded = GuardedFolders::Refreshed();
  if (const GuardedFolder* program = guarded.ProgramTreeOf(folder)) return "it is in " + program->what;
  if (const GuardedFolder* exact = guarded.Exactly(folder))
    if (exact->kind == GuardedKind::System || exact->kind == GuardedKind::Profile) return "it is in " + exact->what;
  // Kept files are refused wherever they lie.
  if (const char* kept = KeptFileKind(platform::windows_path::FileName(key))) return std::string("it is ") + kept;
  return "";
}

std::string FileInFolderRefusal(const std::string& folderKey) {
  // Current() avoids rereading the machine for each file. System folders are not checked here.
  const GuardedFolders& guarded = GuardedFolders::Current();
  if (const GuardedFolder* program = guarded.ProgramTreeOf(folderKey)) return "it is in " + program->what;
  if (const GuardedFolder* profile = guarded.ProfileRoot(folderKey)) return "it is in " + profile->what;
  return "";
}

WalkedFolder JudgeWalkedFolder(const std::string& key, std::string& reason) {
  const GuardedFolders& guarded = GuardedFolders::Current();
  if (const GuardedFolder* program = guarded.ProgramTreeOf(key)) {
    reason = ProgramTreeRefusal(*program, key);
    return WalkedFolder::Skip;
  }
  if (const GuardedFolder* profile = guarded.ProfileRoot(key)) {
    reason = "it is in " + profile->what;
    // A profile root's own files are kept, and the reason is still given to the caller.
    return WalkedFolder::KeepFiles;
  }
  return WalkedFolder::Free;
}

bool MayEmptyFolder(const std::string& folder) {
  if (platform::forms::Trim(folder).empty()) return false;
  return !Refused(folder, FolderRefusal(folder));
}

bool MayCleanFolder(const std::string& folder, const std::string& pattern) {
  if (platform::forms::Trim(folder).empty()) return false;
  return !Refused(folder, FolderRefusal(folder, pattern));
}

std::string CheckedBase(const std::string& folder) {
  // A blank folder comes back unchanged. A refusal returns "", which a caller can tell apart from
  // a blank folder only by trimming the input.
  if (platform::forms::Trim(folder).empty()) return folder;
  return Refused(folder, BaseRefusal(folder)) ? std::string() : folder;
}

void LogFolderRefusal(const std::string& folder, const std::string& reason) {
  frmClean().AddItem("\tFolder not cleaned " + Shown(folder) + ": " + reason);
}

void LogFileRefusal(const std::string& path, const std::string& reason) {
  frmClean().AddItem("\tFile not deleted " + Shown(path) + ": " + reason);
}

bool MayDeleteFile(const std::string& path) {
  if (platform::forms::Trim(path).empty()) return false;
  std::string reason = FileRefusal(path);
  if (reason.empty()) return true;
  LogFileRefusal(path, reason);
  return false;
}

bool MayDeleteCleanedFile(const std::string& path) {
  std::string reason = PathTextRefusal(path);
  if (reason.empty()) {
    platform::files::ResolvedFile file(path);
    // A file that does not exist is not judged and passes.
    if (file.exists()) {
      reason = FileInFolderRefusal(file.resolved().folderKey);
      // The program or profile reason wins over the kept-file reason.
      if (const char* kept = KeptFileKind(file.resolved().nameKey); kept && reason.empty())
        reason = std::string("it is ") + kept;
    }
  }
  if (reason.empty()) return true;
  LogFileRefusal(path, reason);
  return false;
}

bool MatchesEveryName(const std::string& pattern) {
  if (pattern.empty()) return true;  // the deletions take "" as "*.*"
  // Judged by what it can match, not by its spelling: "**", "*?", "?*.*"
  // match every name as "*.*" does. A part made of wildcards, dots and blanks
  // alone names no file in particular, so it counts as every name.
  for (const auto& part : platform::forms::Split(pattern, ";")) {
    // For example, "*.txt;*" counts as every name because of its second part, while "*.txt" does
    // not.
    if (part.find_first_not_of("*?. ") == std::string::npos) return true;
  }
  return false;
}

}  // namespace cleaning
