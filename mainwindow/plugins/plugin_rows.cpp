/*
 * Builds the row texts an extra plug-in stores and parses them back, all as plain text work.
 * Builders trim every part and join it with the separator and endings from the header.
 * ParseRegistryRow and ParseFolderRow undo KeyRow/ValueRow and PatternRow/FileRow, and
 * ShownFolderRow re-renders a parsed row. For the runner, SplitStoredFolderRow splits a stored
 * row, ExpandFolderMacros fills in its folder, and RowProblem judges the result through
 * WalkProblem; the only outside check is the folderExists callback.
 */
#include "mainwindow/plugins/plugin_rows.h"

#include "platform/base/cp1252.h"
#include "platform/base/windows_path.h"
#include "platform/forms/strings.h"

using platform::EqualsNoCase;
using platform::ToUpper;
using platform::forms::Trim;
namespace windows_path = platform::windows_path;

namespace {

// The size test comes first, so the compare offset never wraps below zero.
bool EndsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// root "\" path, the path's own leading "\" not doubled.
std::string RootAndPath(const std::string& root, const std::string& path) {
  return Trim(root) + "\\" + windows_path::WithoutLeadingSeparators(Trim(path));
}

// Matches the trimmed name against kRegistryRoots in any case; the index is the root combo's
// position, and -1 means no known root.
int RootIndex(const std::string& rootName) {
  std::string name = Trim(rootName);
  for (std::size_t i = 0; i < kRegistryRoots.size(); ++i)
    if (EqualsNoCase(name, kRegistryRoots[i])) return static_cast<int>(i);
  return -1;
}

}  // namespace

bool IsEmptyRow(const std::string& row) {
  // Upper-casing first lets the placeholder match in any case.
  std::string text = ToUpper(Trim(row));
  return text.empty() || text == kPlaceholderRow;
}

std::string KeyRow(const std::string& root, const std::string& path, const std::string& name) {
  // The key's name closes the path, so ParseRegistryRow can take kKeyEnding off and split the last
  // part back out as the name.
  return windows_path::WithTrailingSeparatorUnlessEmpty(RootAndPath(root, path)) + Trim(name) + kKeyEnding;
}

std::string ValueRow(const std::string& root, const std::string& path, const std::string& name) {
  // Trailing separators go before kRowSeparator, so the key text ends right at the separator that
  // ParseRegistryRow looks for.
  return windows_path::WithoutTrailingSeparators(RootAndPath(root, path)) + kRowSeparator + Trim(name);
}

std::string DetectRow(const std::string& root, const std::string& path, const std::string& name) {
  std::string key = windows_path::WithoutTrailingSeparators(RootAndPath(root, path));
  std::string leaf = Trim(name);
  // An empty name gives the key itself; otherwise exactly one "\" joins them.
  return leaf.empty() ? key : key + "\\" + windows_path::WithoutLeadingSeparators(leaf);
}

RegistryFields ParseRegistryRow(const std::string& row) {
  RegistryFields fields;
  // Empty and placeholder rows keep the defaults: kDefaultRoot, an empty path and a key row.
  if (IsEmptyRow(row)) return fields;
  std::string text = Trim(row);
  std::string keyText;
  // Only value rows hold the separator; the first one splits the key from the value name.
  std::size_t separator = text.find(kRowSeparator);
  if (separator != std::string::npos) {
    fields.value = true;
    fields.name = Trim(text.substr(separator + std::string(kRowSeparator).size()));
    keyText = text.substr(0, separator);
  } else {
    // Each ending is taken off when present, kKeyEnding before kContentsEnding.
    for (const char* ending : {kKeyEnding, kContentsEnding})
      if (EndsWith(text, ending)) text = Trim(text.substr(0, text.size() - std::string(ending).size()));
    keyText = text;
  }
  std::size_t firstSlash = keyText.find('\\');
  std::string rest = firstSlash == std::string::npos ? std::string() : keyText.substr(firstSlash + 1);
  // Without a "\" the whole key text is the root name, so "HKey_Users" alone gives root 4 and an
  // empty rest.
  int root = RootIndex(firstSlash == std::string::npos ? keyText : keyText.substr(0, firstSlash));
  if (root < 0) {
    // An unknown root keeps the whole row in the path, so nothing is lost.
    fields.path = keyText;
    return fields;
  }
  fields.root = root;
  if (fields.value) {
    fields.path = windows_path::WithoutTrailingSeparators(rest);
  } else {
    // A key row carries its name as the key's last part, split off here.
    fields.path = windows_path::Parent(rest);
    fields.name = windows_path::FileName(rest);
  }
  return fields;
}

std::string PatternRow(const std::string& folder, const std::string& pattern) {
  return windows_path::WithTrailingSeparatorUnlessEmpty(Trim(folder)) + kRowSeparator + Trim(pattern);
}

std::string FileRow(const std::string& folder, const std::string& fileName) {
  return windows_path::WithTrailingSeparatorUnlessEmpty(Trim(folder)) +
         windows_path::WithoutLeadingSeparators(Trim(fileName));
}

std::string ShownFolderRow(const std::string& row) {
  FolderFields fields = ParseFolderRow(row);
  // File rows are shown as stored.
  if (!fields.pattern) return row;
  std::string shown = windows_path::WithTrailingSeparatorUnlessEmpty(fields.folder) + fields.filePattern;
  return fields.subfolders ? shown + " (and subfolders)" : shown;
}

FolderFields ParseFolderRow(const std::string& row) {
  FolderFields fields;
  if (IsEmptyRow(row)) return fields;
  std::string text = Trim(row);
  std::size_t separator = text.find(kRowSeparator);
  if (separator != std::string::npos) {
    fields.pattern = true;
    std::string folder = text.substr(0, separator);
    // The marker is searched in an upper-cased copy, so it matches in any case, and is erased from
    // the folder text at the found position.
    std::size_t marker = ToUpper(folder).find(kAllSubfoldersMarker);
    if (marker != std::string::npos) {
      fields.subfolders = true;
      folder.erase(marker, std::string(kAllSubfoldersMarker).size());
    }
    fields.folder = Trim(folder);
    fields.filePattern = Trim(text.substr(separator + std::string(kRowSeparator).size()));
    return fields;
  }
  // No separator means a file row: the whole text is the file's path.
  fields.folder = windows_path::Parent(text);
  fields.fileName = windows_path::FileName(text);
  return fields;
}

StoredFolderRow SplitStoredFolderRow(const std::string& row) {
  StoredFolderRow split;
  // Without its last blank, which an INI read trims off a row whose
  // pattern is empty.
  const std::string separator = Trim(kRowSeparator);
  std::size_t first = row.find(separator);
  if (first == std::string::npos) {
    split.folder = Trim(row);
    split.singleFile = true;
    return split;
  }
  split.folder = Trim(row.substr(0, first));
  std::size_t start = first + separator.size();
  // Anything after a second separator is dropped.
  std::size_t second = row.find(separator, start);
  split.pattern = Trim(row.substr(start, second == std::string::npos ? std::string::npos : second - start));
  return split;
}

std::string ExpandFolderMacros(const std::string& path, const MacroFolders& folders) {
  using platform::forms::Left;
  using platform::forms::Replace;
  std::string expanded = path;
  // On the 9x family "%AUP%" and "%CUP%" are left in the path.
  if (!folders.win9x) {
    expanded = Replace(expanded, "%AUP%", folders.allUsers);
    expanded = Replace(expanded, "%CUP%", folders.userProfile);
  }
  // The drive part of the Windows folder, e.g. "C:\WINDOWS" gives "C:\Program Files".
  return Replace(expanded, "%PF%", Left(folders.windows, 3) + "Program Files");
}

std::optional<std::string> AppFolderFromData(const std::string& data,
                                             const std::function<bool(const std::string&)>& folderExists) {
  std::string text = Trim(data);
  // Quoted data is the text inside the quotes; an unclosed quote keeps everything after it.
  if (!text.empty() && text.front() == '"') {
    std::size_t closing = text.find('"', 1);
    text = text.substr(1, closing == std::string::npos ? std::string::npos : closing - 1);
  } else {
    // Unquoted data is cut at its first " /" switch.
    std::size_t switches = text.find(" /");
    if (switches != std::string::npos) text = text.substr(0, switches);
  }
  text = windows_path::WithoutTrailingSeparators(Trim(text));
  if (text.empty()) return std::nullopt;
  // A dot in the last part marks a file, e.g. "C:\App\app.exe /s" gives "C:\App"; a bare file name
  // with no folder gives nothing.
  if (windows_path::FileName(text).find('.') != std::string::npos) {
    if (text.find('\\') == std::string::npos) return std::nullopt;
    return windows_path::Parent(text);
  }
  // Text naming no file is used only when the callback is set and confirms the folder.
  if (folderExists && folderExists(text)) return text;
  return std::nullopt;
}

std::string WalkProblem(const std::string& folder, const char* what) {
  std::string text = Trim(folder);
  const std::string plain = std::string("it is not a plain ") + what + " path";
  // An unexpanded macro would make the rest of the path mean something else.
  if (text.find('%') != std::string::npos) return "it holds a macro that was not expanded";
  // "X:\" and at least one name under it.
  if (!windows_path::IsDriveLetterAbsolute(text)) return std::string("it is not a full ") + what + " path";
  // Any "X:" or "X:\" text is a root, since it is three characters or fewer once trailing
  // separators go.
  if (windows_path::WithoutTrailingSeparators(text).size() <= 3) return "it is a drive root";
  std::string rest = text.substr(3);
  std::size_t start = 0;
  // Each part between separators is checked after trimming; an empty part is refused only when
  // another "\" follows, so one trailing separator is allowed.
  while (start <= rest.size()) {
    std::size_t end = rest.find('\\', start);
    std::string part = Trim(rest.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (part == "." || part == "..") return plain;
    if (part.empty() && end != std::string::npos) return plain;  // "\\" inside
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // An empty reason means the walk may start.
  return "";
}

std::string RowProblem(const StoredFolderRow& row, const std::string& folder) {
  // A pattern row needs a pattern, then its folder is judged with the default "folder" wording.
  if (!row.singleFile) return row.pattern.empty() ? "it names no file pattern" : WalkProblem(folder);
  std::string name = windows_path::FileName(folder);
  if (Trim(name).empty()) return "it names no file";
  // A single-file row may not use wildcards.
  if (name.find_first_of("*?") != std::string::npos) return "it names a pattern, not one file";
  return WalkProblem(folder, "file");
}

// Only leading digits count, so "-3" and "x" give 0; once the count passes cap it returns cap,
// e.g. "12" with cap 10 gives 10, which keeps long digit runs from overflowing.
int StoredRowCount(const std::string& text, int cap) {
  std::string trimmed = Trim(text);
  long long count = 0;
  for (char c : trimmed) {
    if (c < '0' || c > '9') break;
    count = count * 10 + (c - '0');
    if (count > cap) return cap;
  }
  return static_cast<int>(count);
}
