/*
 * Turns Windows path text into a drive letter and a list of components. UNC shares and device
 * namespaces are refused, and a relative path starts from the context's current directory for its
 * drive. "." and ".." are folded, and each name is trimmed of trailing dots and blanks, then
 * checked for forbidden bytes, misplaced wildcards and reserved device names before the length
 * limits apply. The same file rebuilds the text form and makes case-insensitive keys.
 */
#include "platform/files/path_syntax.h"

#include "platform/base/cp1252.h"
#include "platform/base/windows_path.h"

namespace platform::files {
namespace {

// Control bytes and < > : " | are refused here. Wildcards are checked separately because a final
// pattern may keep them.
bool IsInvalidNameByte(unsigned char c) { return c < 32 || c == '<' || c == '>' || c == ':' || c == '"' || c == '|'; }

// "name. . " becomes "name", and "..." becomes empty.
std::string TrimTrailingDotsAndBlanks(std::string_view name) {
  std::size_t end = name.size();
  while (end > 0 && (name[end - 1] == '.' || name[end - 1] == ' ')) --end;
  return std::string(name.substr(0, end));
}

// Runs of slashes collapse, and leading or trailing slashes make no empty parts: "\a\\b\" gives
// {"a", "b"}.
std::vector<std::string> SplitComponents(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && windows_path::IsSlash(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !windows_path::IsSlash(text[i])) ++i;
    if (i > start) parts.emplace_back(text.substr(start, i - start));
  }
  return parts;
}

// Applies `parts` to `stack`: "." stays, ".." rises but never above the root.
// The last part loses trailing dots and blanks unless it is a pattern.
DWORD ApplyComponents(const std::vector<std::string>& parts, bool allowPattern, std::vector<std::string>& stack) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    bool last = i + 1 == parts.size();
    if (part == ".") continue;
    // ".." at the root is dropped, so "C:\..\a" names "C:\a".
    if (part == "..") {
      if (!stack.empty()) stack.pop_back();
      continue;
    }
    // A pattern keeps its trailing dots ("*." means "no extension").
    std::string name = (last && allowPattern && HasWildcard(part)) ? part : TrimTrailingDotsAndBlanks(part);
    if (name.empty()) continue;  // "a\ . " names "a"
    for (unsigned char c : name) {
      if (IsInvalidNameByte(c)) return ERROR_INVALID_NAME;
      if ((c == '?' || c == '*') && !(last && allowPattern)) return ERROR_INVALID_NAME;
    }
    if (IsReservedDeviceName(name)) return ERROR_INVALID_NAME;
    stack.push_back(std::move(name));
  }
  return ERROR_SUCCESS;
}

}  // namespace

std::string WindowsPath::text() const {
  std::string out = windows_path::DriveRoot(drive);
  // Components are joined with backslashes after the drive root, with no trailing separator.
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (i) out += '\\';
    out += components[i];
  }
  return out;
}

bool HasWildcard(std::string_view name) { return name.find_first_of("?*") != std::string_view::npos; }

// Only the part before the first dot counts, trimmed of trailing dots and blanks: "con.txt" and
// "lpt1 " are reserved, but "COM0" and "console" are not.
bool IsReservedDeviceName(std::string_view name) {
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && (base.back() == '.' || base.back() == ' ')) base.remove_suffix(1);
  if (base.size() != 3 && base.size() != 4) return false;  // most names: no copy needed
  std::string upper = ToUpper(base);
  for (const char* device : {"CON", "PRN", "AUX", "NUL"})
    if (upper == device) return true;
  if (upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' && upper[3] <= '9')
    return true;
  return false;
}

// Keys are upper-cased, so "c:\Foo" and "C:\FOO" share one key.
std::string PathKey(std::string_view windowsPath) { return ToUpper(windowsPath); }

// out is reset first. A length error still leaves the parsed drive and components in it.
DWORD ParseWindowsPath(std::string_view text, const PathContext& context, WindowsPath& out, bool allowPattern) {
  out = WindowsPath{};
  if (text.empty()) return ERROR_PATH_NOT_FOUND;
  if (text.size() >= 2 && windows_path::IsSlash(text[0]) && windows_path::IsSlash(text[1])) {
    // "\\.\" and "\\?\" are device namespaces; anything else is a share.
    if (text.size() >= 3 && (text[2] == '.' || text[2] == '?') && (text.size() == 3 || windows_path::IsSlash(text[3])))
      return ERROR_INVALID_NAME;
    return ERROR_BAD_NETPATH;
  }

  std::string_view rest = text;
  char drive = context.currentDrive;
  bool fromRoot = false;
  // "D:foo" is relative to D's current directory, "D:\foo" starts at D's root, and "\foo" starts
  // at the current drive's root.
  if (windows_path::IsDriveQualified(text)) {
    if (!windows_path::IsDriveLetter(text[0])) return ERROR_INVALID_NAME;
    drive = UpperChar(text[0]);
    rest = text.substr(2);
    fromRoot = !rest.empty() && windows_path::IsSlash(rest[0]);
  } else {
    fromRoot = windows_path::IsSlash(text[0]);
  }

  std::vector<std::string> stack;
  // The current-directory callback may be empty. Any drive prefix it returns is dropped before its
  // parts are split.
  if (!fromRoot && context.currentDirectory) {
    std::string current = context.currentDirectory(drive);
    std::string_view below = current;
    if (windows_path::IsDriveQualified(below)) below.remove_prefix(2);
    stack = SplitComponents(below);
  }
  if (DWORD error = ApplyComponents(SplitComponents(rest), allowPattern, stack)) return error;

  out.drive = drive;
  out.components = std::move(stack);
  out.trailingSeparator = !rest.empty() && windows_path::IsSlash(rest.back());
  // "C:\a\bc" counts 3 + 2 + 3, less the extra separator, for 7, its exact length. With no
  // components the length is 3.
  std::size_t length = 3;  // "C:\" and a separator between components
  for (const auto& c : out.components) {
    if (c.size() > 255) return ERROR_FILENAME_EXCED_RANGE;
    length += c.size() + 1;
  }
  if (!out.components.empty()) --length;
  if (length > kMaxPathLength) return ERROR_FILENAME_EXCED_RANGE;
  return ERROR_SUCCESS;
}

}  // namespace platform::files
