#pragma once
// The one guard between every cleaning source (settings, registry and INI
// values, shell folders, environment strings, browser profiles, plug-in rows
// and macros) and the disk. It judges a path exactly as the file calls will
// use it: a path holding a NUL byte (which the ANSI calls would cut) or
// another control character is refused outright; any other is compared as
// the file layer resolves it (aliases, case, trailing dots and blanks, "..",
// either slash, doubled separators) against the guarded folders of
// cleaning/guarded_folders.h.
//
// A profile root and the program's folder with everything below it are
// guarded whatever the pattern; a drive root, the Windows, system and
// Program Files folders and every folder holding a guarded one only when
// the pattern matches every name. Folders below a profile root (its Temp,
// Cookies and cache folders) may still be cleaned. The program's own work on
// its own files (its settings, the plug-in store, DLL backups) does not
// pass here: it is not cleaning.
#include <string>

namespace cleaning {

// Why `folder` may not be emptied (any pattern may be given later, so every
// name counts); "" when it may.
std::string FolderRefusal(const std::string& folder);
// Why the files matching `pattern` may not be deleted in `folder` and below.
std::string FolderRefusal(const std::string& folder, const std::string& pattern);
// True when `folder` may be emptied. A refusal is written to the cleaning
// log with its reason ("Folder not cleaned <folder>: <reason>"), so the run
// can go on with its next item; a blank folder (a setting that is not there)
// is refused without a line.
bool MayEmptyFolder(const std::string& folder);
// As MayEmptyFolder, for the files matching `pattern`.
bool MayCleanFolder(const std::string& folder, const std::string& pattern);
// Why a base folder read from outside the program (a setting, the registry,
// an INI file) may not be cleaned from: it names a guarded folder itself or
// lies in the program's folder. A drive root or a folder holding guarded ones
// may be a base; what is taken below it is judged when it is deleted.
std::string BaseRefusal(const std::string& folder);
// The base itself when it may be cleaned from, else "" with the refusal
// logged. A setting naming a guarded folder is wrong as a whole.
std::string CheckedBase(const std::string& folder);

// Why `path`, a single file named from outside the program (a plug-in's file
// row), may not be deleted: a file the program keeps, directly in a drive
// root, in the Windows or system folder or a profile root, or anywhere in
// the program's folder.
std::string FileRefusal(const std::string& path);
// True when `path` may be deleted; a refusal is logged ("File not deleted
// <path>: <reason>").
bool MayDeleteFile(const std::string& path);
// Why a cleaner may not delete a file of the folder whose resolved key is
// `folderKey`: anywhere in the program's folder, or directly in a profile
// root. "" when it may.
std::string FileInFolderRefusal(const std::string& folderKey);
// True when a cleaner may delete `path`: it can be judged as it will be
// used, it is no kept file and FileInFolderRefusal allows it (a path naming nothing is allowed:
// nothing will be deleted). A refusal is logged as for MayDeleteFile.
bool MayDeleteCleanedFile(const std::string& path);
// Why `path` cannot be judged as it will be used (a NUL byte, a control
// character); "" when it can.
std::string PathTextRefusal(const std::string& path);
// Logs "File not deleted <path>: <reason>" and "Folder not cleaned
// <folder>: <reason>".
void LogFileRefusal(const std::string& path, const std::string& reason);
void LogFolderRefusal(const std::string& folder, const std::string& reason);

// What a deleting walk may do in a folder it meets, by its resolved key:
// everything, only walk into its subfolders (a profile root keeps the files
// directly in it), or nothing at all (the program's folder and below).
// `reason` receives why ("it is in a user profile", "it is the program's folder").
enum class WalkedFolder { Free, KeepFiles, Skip };
WalkedFolder JudgeWalkedFolder(const std::string& key, std::string& reason);

// Whether `pattern` (";" between alternatives) may name every file, so that a
// deletion with it empties the folder: any alternative made of wildcards,
// dots and blanks alone ("*", "*.*", "**", "?*", "").
bool MatchesEveryName(const std::string& pattern);

}  // namespace cleaning
