/*
 * Converts between Windows file paths and archive entry names, and between a list of paths and the
 * archive comment. EntryNameOf turns "C:\Dir\x.dll" into "C/DIR/X.DLL", upper-cased and re-encoded
 * from code page 1252 to UTF-8. RestorePathOf reverses that and prefers the path recorded in the
 * comment when that path maps to the same entry, so the original case returns. RecordPaths and
 * RecordedPaths write and read the comment, one path per line.
 */
#include "platform/activex/backup_entries.h"

#include "platform/base/cp1252.h"
#include "platform/base/windows_path.h"
#include "platform/files/kernel32_files.h"
#include "platform/files/path_syntax.h"

namespace platform::activex {
namespace {

// GetDriveTypeA's results for a root whose type cannot be determined and for a root that does not
// exist.
constexpr UINT kUnknownDrive = 0, kNoRootDrive = 1;

// A component a stored path may hold: not empty, not "." or "..", no
// character a Windows name may not carry, no wildcard.
bool IsPlainName(const std::string& name) {
  // Refusing "." and ".." keeps a stored name from leaving its drive's folder tree.
  if (name.empty() || name == "." || name == ".." || files::IsReservedDeviceName(name)) return false;
  for (unsigned char c : name)
    if (c < 32 || std::string_view("<>:\"|?*/\\").find(static_cast<char>(c)) != std::string_view::npos) return false;
  return true;
}

// Always returns at least one part. Adjacent separators give empty parts, e.g. "a//b" split at '/'
// gives "a", "", "b", and IsPlainName refuses the empty one.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

std::optional<std::string> EntryNameOf(const std::string& windowsPath) {
  // Needs a drive-absolute path with something after "X:\". "C:\" alone is refused, and so is a
  // trailing separator, because it leaves an empty last part.
  if (windowsPath.size() < 4 || !windows_path::IsDriveLetterAbsolute(windowsPath)) return std::nullopt;
  std::string name(1, windowsPath[0]);
  for (const std::string& part : SplitAt(windowsPath.substr(3), '\\')) {
    if (!IsPlainName(part)) return std::nullopt;
    name += "/" + part;
  }
  return Cp1252ToUtf8(ToUpper(name));
}

std::optional<std::string> RestorePathOf(const std::string& entryName, const std::string& recordedPath) {
  auto ansi = Utf8ToCp1252(entryName);
  if (!ansi) return std::nullopt;
  std::vector<std::string> parts = SplitAt(*ansi, '/');
  // The first part must be exactly one drive letter, and at least one name must follow it.
  if (parts.size() < 2 || parts[0].size() != 1 || !windows_path::IsDriveLetter(parts[0][0])) return std::nullopt;
  std::string root = windows_path::DriveRoot(parts[0][0]);
  UINT type = GetDriveTypeA(root.c_str());
  // A drive this machine does not have makes the entry unusable; the restore run reports that as a
  // path outside the machine.
  if (type == kUnknownDrive || type == kNoRootDrive) return std::nullopt;
  std::string path = parts[0] + ":";
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (!IsPlainName(parts[i])) return std::nullopt;
    path += "\\" + parts[i];
  }
  // The recorded path wins only when it maps back to this same entry name, so a comment line that
  // is out of step cannot send the write elsewhere. For example, recorded "C:\Windows\x.dll" for
  // entry "C/WINDOWS/X.DLL" restores with its original case.
  if (auto recordedEntry = EntryNameOf(recordedPath); recordedEntry && *recordedEntry == entryName) return recordedPath;
  return path;
}

std::vector<std::string> RecordedPaths(const std::string& comment) {
  auto ansi = Utf8ToCp1252(comment);
  // An empty or undecodable comment gives no lines, and every entry then restores to its
  // upper-case path.
  if (!ansi || ansi->empty()) return {};
  std::vector<std::string> lines = SplitAt(*ansi, '\n');
  for (auto& line : lines)
    if (!line.empty() && line.back() == '\r') line.pop_back();
  return lines;
}

std::string RecordPaths(const std::vector<std::string>& paths) {
  std::string text;
  // Lines are joined with CRLF; RecordedPaths strips the CR again.
  for (const auto& path : paths) text += (text.empty() ? "" : "\r\n") + path;
  return Cp1252ToUtf8(text);
}

}  // namespace platform::activex
