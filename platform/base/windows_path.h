#pragma once
// The small questions every layer asks of a Windows path's text: is it full,
// where does it split, how are a folder and a name put together. Text only:
// nothing here looks at a drive. A separator is "\" alone; a rule that also
// takes "/", as Windows does, says "Slash" in its name or "/" in its comment.
// Callers that differ on an edge ("", a root) each have a rule of their own,
// named for the edge.
#include <string>
#include <string_view>

namespace platform::windows_path {

// ---- What kind of path ----

// "\" or "/": what Windows takes between names.
bool IsSlash(char c);

// A drive's colon in second place: "C:", "C:x", "C:\x" (any first byte, as
// Windows reads it). "" and "\\server\share" are not.
bool IsDriveQualified(std::string_view path);
// The byte before a drive's colon, upper-cased: "c:\x" -> 'C'; '\0' when
// the path is not drive-qualified.
char UpperDriveOf(std::string_view path);
// A letter a drive may have: A-Z or a-z.
bool IsDriveLetter(char c);
// As IsDriveQualified, with a drive letter before the colon: "1:" is not.
bool StartsWithDriveLetter(std::string_view path);
// A full path on a drive: "C:\" and below. "C:" and "C:x" are not.
bool IsDriveAbsolute(std::string_view path);
// As IsDriveAbsolute, with "/" taken as a separator too: "C:/x" is.
bool IsDriveAbsoluteAnySlash(std::string_view path);
// As IsDriveAbsolute, with a drive letter: "1:\x" is not.
bool IsDriveLetterAbsolute(std::string_view path);
// Exactly a drive's root: "C:\" ("C:" and "C:\x" are not).
bool IsDriveRoot(std::string_view path);
// Starts with a separator: "\x" (the current drive's root) and UNC paths.
bool IsRooted(std::string_view path);
// Starts with two separators: "\\server\share".
bool IsUnc(std::string_view path);

// Ends in a "\": "C:\", "C:\a\" do, "C:\a/" and "" do not.
bool EndsWithSeparator(std::string_view path);
// Ends in a slash, "\" or "/": a folder named as a folder ("C:\a/", "C:\").
bool EndsWithSlash(std::string_view path);

// ---- Putting together ----

// The root of a drive: 'C' -> "C:\".
std::string DriveRoot(char letter);

// folder, one "\", name: "C:\" + "x" -> "C:\x", "C:\a" + "x" -> "C:\a\x",
// "C:" + "x" -> "C:\x", "" + "x" -> "\x", "\\server\share" + "x" ->
// "\\server\share\x".
std::string Join(std::string_view folder, std::string_view name);
// As Join, but "" + "x" -> "x": an empty folder adds nothing.
std::string JoinUnlessNoFolder(std::string_view folder, std::string_view name);
// As Join, but a folder ending in "\" and blanks counts as ending in "\"
// (the blanks stay): "C:\a\ " + "x" -> "C:\a\ x".
std::string JoinIgnoringTrailingBlanks(std::string_view folder, std::string_view name);

// ---- Trailing separator ----

// Ends in one "\" more unless it already ends in one: "C:" -> "C:\",
// "C:\" -> "C:\", "\\server\share" -> "\\server\share\", "" -> "\".
std::string WithTrailingSeparator(std::string_view path);
// As WithTrailingSeparator, but "" stays "".
std::string WithTrailingSeparatorUnlessEmpty(std::string_view path);
// Every trailing "\" removed, roots included: "C:\" -> "C:", "C:\a\\" ->
// "C:\a", "\\server\share\" -> "\\server\share", "\" -> "".
std::string WithoutTrailingSeparators(std::string_view path);
// Every leading "\" removed: "\a\b" -> "a\b", "\\server\share" ->
// "server\share", "\" -> "", "C:\a" unchanged.
std::string WithoutLeadingSeparators(std::string_view path);
// Trailing "\" removed while the text is longer than three characters, so a
// drive root keeps its own: "C:\" -> "C:\", "C:\\" -> "C:\", "C:\a\" ->
// "C:\a", "\\server\share\" -> "\\server\share", "" and "C:" unchanged. Text
// of three characters or fewer ("a\", "\a\") is left as it is.
std::string WithoutTrailingSeparatorsKeepingDriveRoot(std::string_view path);
// Trailing slashes ("\" or "/") removed, but never the first character nor
// the one of a drive root, and a bare drive read as its root: the form the
// folder and file lists keep. "C:\" -> "C:\", "C:" -> "C:\", "C:\a/" ->
// "C:\a", "\" -> "\", "a\" -> "a", "\\server\share\" -> "\\server\share",
// "" unchanged.
std::string WithoutTrailingSlashesDriveAsRoot(std::string_view path);

// Every slash as "\", each run of them as one, none at the end: text that
// compares as the folder it names. "C:/a//b\" -> "C:\a\b", "C:\" -> "C:",
// "\\server\share\" -> "\server\share", "" -> "".
std::string CollapsedSeparators(std::string_view path);

// ---- Taking apart ----

// The text before the last "\": "C:\a\b" -> "C:\a", "C:\a" -> "C:",
// "C:\" -> "C:", "\\server\share" -> "\\server", "C:" and "" -> "".
std::string Parent(std::string_view path);
// As Parent, but a drive root keeps its "\": "C:\a" -> "C:\", "C:\" -> "C:\".
std::string ParentKeepingDriveRoot(std::string_view path);
// The folder that holds a drive-absolute path ("C:/" counts), trailing "\"
// aside, unless that folder is the drive's root: "C:\a\b\" -> "C:\a",
// "C:/a\b" -> "C:/a"; "C:\a", "C:\", "a\b", "\\server\share\x" and "" -> "".
std::string ParentBelowDriveRoot(std::string_view path);
// The text after the last "\" (all of it when there is none): "C:\a\b.txt"
// -> "b.txt", "C:\" -> "", "C:" -> "C:", "\\server\share" -> "share".
std::string FileName(std::string_view path);
// As FileName, after the last "\" or "/": "C:\a/b.txt" -> "b.txt".
std::string FileNameAfterAnySlash(std::string_view path);
// The text up to and with the last "\", "/" or ":": the folder a name or a
// pattern lies in, ready to have a found name appended. "C:\a\*.txt" ->
// "C:\a\", "C:*.txt" -> "C:", "*.txt" and "" -> "".
std::string FolderPrefix(std::string_view path);
// The name's extension with its dot, from the last "." after the last "\",
// "/" or ":": "C:\a\b.tar.gz" -> ".gz", "b." -> ".", "C:\a.d\b" -> "",
// "" -> "".
std::string Extension(std::string_view path);
// The path without its Extension: "C:\a\b.txt" -> "C:\a\b", "b" -> "b".
std::string WithoutExtension(std::string_view path);

// ---- Comparing ----

// The same path text, letter case aside (Windows-1252 rules): "C:\A" and
// "c:\a" are; "C:\a\" and "C:\a" are not (nothing is normalised).
bool SamePath(std::string_view a, std::string_view b);

}  // namespace platform::windows_path
