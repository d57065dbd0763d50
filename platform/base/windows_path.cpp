/*
 * Windows-style path helpers working on the text alone, without touching the host: drive, root and
 * UNC tests, joins, trimming separators, and splitting a path into parent, name and extension.
 * Results are built only from the input strings. The separator rules differ from helper to helper:
 * some accept only a backslash, while others also take a forward slash or a colon. A caller must
 * pick the variant that matches its input.
 */
#include "platform/base/windows_path.h"

#include "platform/base/cp1252.h"

namespace platform::windows_path {
namespace {

constexpr char kSeparator = '\\';

// Where the name part starts: after the last "\", "/" or ":".
std::size_t NameStart(std::string_view path) {
  std::size_t cut = path.find_last_of("\\/:");
  // For "C:foo.txt" the colon is the last cut at index 1, so the name starts at 2; a path with no
  // cut starts its name at 0.
  return cut == std::string_view::npos ? 0 : cut + 1;
}

std::size_t ExtensionStart(std::string_view path) {
  std::size_t dot = path.find_last_of('.');
  // A dot before the name start belongs to a folder. "dir.x\file" has its dot at 3 and its name at
  // 6, so it has no extension. "a.tar.gz" yields ".gz", dot included.
  return dot == std::string_view::npos || dot < NameStart(path) ? path.size() : dot;
}

std::string JoinedWhen(bool separatorNeeded, std::string_view folder, std::string_view name) {
  std::string joined(folder);
  if (separatorNeeded) joined += kSeparator;
  joined += name;
  return joined;
}

}  // namespace

bool IsSlash(char c) { return c == '\\' || c == '/'; }

// Any character before the colon counts here, not only a letter; StartsWithDriveLetter adds that
// check.
bool IsDriveQualified(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

// '\0' marks a path with no drive part.
char UpperDriveOf(std::string_view path) { return IsDriveQualified(path) ? UpperChar(path[0]) : '\0'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool StartsWithDriveLetter(std::string_view path) { return IsDriveQualified(path) && IsDriveLetter(path[0]); }

bool IsDriveAbsolute(std::string_view path) {
  // "C:\x" qualifies, while "C:/x" and the drive-relative "C:x" do not; IsDriveAbsoluteAnySlash
  // also accepts the slash.
  return IsDriveQualified(path) && path.size() >= 3 && path[2] == kSeparator;
}

bool IsDriveAbsoluteAnySlash(std::string_view path) {
  return IsDriveQualified(path) && path.size() >= 3 && IsSlash(path[2]);
}

bool IsDriveLetterAbsolute(std::string_view path) { return StartsWithDriveLetter(path) && IsDriveAbsolute(path); }

bool IsDriveRoot(std::string_view path) { return path.size() == 3 && IsDriveAbsolute(path); }

bool IsRooted(std::string_view path) { return !path.empty() && path[0] == kSeparator; }

// A UNC path also passes IsRooted, so a caller testing both must test this one first.
bool IsUnc(std::string_view path) { return path.size() >= 2 && path[0] == kSeparator && path[1] == kSeparator; }

bool EndsWithSeparator(std::string_view path) { return !path.empty() && path.back() == kSeparator; }

bool EndsWithSlash(std::string_view path) { return !path.empty() && IsSlash(path.back()); }

std::string DriveRoot(char letter) { return {letter, ':', kSeparator}; }

std::string Join(std::string_view folder, std::string_view name) {
  // A separator is added only when the folder lacks one, so an empty folder yields a leading
  // backslash before the name; JoinUnlessNoFolder avoids that.
  return JoinedWhen(!EndsWithSeparator(folder), folder, name);
}

std::string JoinUnlessNoFolder(std::string_view folder, std::string_view name) {
  return folder.empty() ? std::string(name) : Join(folder, name);
}

// Trailing blanks are skipped only to decide whether a separator is needed; the blanks themselves
// stay in the result.
std::string JoinIgnoringTrailingBlanks(std::string_view folder, std::string_view name) {
  std::size_t last = folder.find_last_not_of(' ');
  bool endsInSeparator = last != std::string_view::npos && folder[last] == kSeparator;
  return JoinedWhen(!endsInSeparator, folder, name);
}

// An empty path becomes a lone backslash; the UnlessEmpty variant below returns "" instead.
std::string WithTrailingSeparator(std::string_view path) { return JoinedWhen(!EndsWithSeparator(path), path, ""); }

std::string WithTrailingSeparatorUnlessEmpty(std::string_view path) {
  return path.empty() ? std::string() : WithTrailingSeparator(path);
}

std::string WithoutTrailingSeparators(std::string_view path) {
  while (EndsWithSeparator(path)) path.remove_suffix(1);
  return std::string(path);
}

std::string WithoutLeadingSeparators(std::string_view path) {
  // A path made only of separators gives "".
  std::size_t start = path.find_first_not_of(kSeparator);
  return start == std::string_view::npos ? std::string() : std::string(path.substr(start));
}

std::string WithoutTrailingSeparatorsKeepingDriveRoot(std::string_view path) {
  while (path.size() > 3 && EndsWithSeparator(path)) path.remove_suffix(1);
  return std::string(path);
}

// Both slash kinds are trimmed, but one character and a three-character drive root stay. A bare
// "C:" gains a backslash, so "C:" and "C:/" both name a root.
std::string WithoutTrailingSlashesDriveAsRoot(std::string_view path) {
  auto isDriveRoot = [](std::string_view text) { return text.size() == 3 && IsDriveQualified(text); };
  while (path.size() > 1 && IsSlash(path.back()) && !isDriveRoot(path)) path.remove_suffix(1);
  bool bareDrive = path.size() == 2 && IsDriveQualified(path);
  return bareDrive ? WithTrailingSeparator(path) : std::string(path);
}

// Each slash becomes a backslash and runs merge into one, so "a//b/" gives "a\b"; a leading double
// backslash is merged too.
std::string CollapsedSeparators(std::string_view path) {
  std::string out;
  for (char c : path) {
    if (IsSlash(c) && EndsWithSeparator(out)) continue;
    out += IsSlash(c) ? kSeparator : c;
  }
  return WithoutTrailingSeparators(out);
}

std::string Parent(std::string_view path) {
  std::size_t cut = path.find_last_of(kSeparator);
  // Only a backslash cuts, and the cut drops it: "C:\a" gives "C:", and a name with no backslash
  // gives "".
  return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut));
}

std::string ParentKeepingDriveRoot(std::string_view path) {
  std::string parent = Parent(path);
  // Restores the root a cut at the drive's first backslash drops: "C:\a" gives "C:\".
  return parent.size() == 2 && IsDriveQualified(parent) ? parent + kSeparator : parent;
}

std::string ParentBelowDriveRoot(std::string_view path) {
  std::string trimmed = WithoutTrailingSeparatorsKeepingDriveRoot(path);
  std::string parent = Parent(trimmed);
  // Only a drive-absolute path with a folder above its root yields a parent: "C:\a\b\" gives
  // "C:\a", while "C:\a" (parent "C:") and relative paths give "".
  return IsDriveAbsoluteAnySlash(trimmed) && parent.size() >= 3 ? parent : std::string();
}

std::string FileName(std::string_view path) {
  std::size_t cut = path.find_last_of(kSeparator);
  // Unlike FolderPrefix, a colon does not cut here, so "C:foo" comes back whole.
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string FileNameAfterAnySlash(std::string_view path) {
  std::size_t cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// Keeps the cut character: "C:\a\b.txt" gives "C:\a\" and "C:foo" gives "C:".
std::string FolderPrefix(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }

std::string Extension(std::string_view path) { return std::string(path.substr(ExtensionStart(path))); }

std::string WithoutExtension(std::string_view path) { return std::string(path.substr(0, ExtensionStart(path))); }

// Compares the strings with EqualsNoCase and no separator normalisation, so "C:\a" and "C:/a", or
// "C:\a\" and "C:\a", count as different paths.
bool SamePath(std::string_view a, std::string_view b) { return EqualsNoCase(a, b); }

}  // namespace platform::windows_path
