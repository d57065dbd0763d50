/*
 * Reads and writes the file of disabled start-up entries. ParseDisabledItems cuts the text at CR
 * LF and each line at "|". A line becomes a DisabledItem when its second field is the disabled
 * status and its tail decodes; every other non-empty line is kept as text. FormatDisabledItems
 * writes the records first and the kept lines after them. A parse followed by a format therefore
 * keeps unrecognised lines, but moves them below the records and drops empty lines. EncodeOriginal
 * and DecodeOriginal carry a value's type and bytes as "|type|hex".
 */
#include "tools/disabled_items_file.h"

#include "platform/base/runtime_error.h"
#include "platform/files/file_content.h"
#include "platform/files/file_system_object.h"
#include "platform/forms/strings.h"
#include "support/hex_text.h"
#include "support/system_folders.h"

namespace tools {
namespace {

constexpr const char* kLineEnd = "\r\n";

std::optional<DWORD> ParseType(std::string_view text) {
  // Only unsigned decimal digits are accepted, ten at most. The sum then cannot overflow unsigned
  // long long, and the check below rejects anything past 32 bits, such as "4294967296".
  if (text.empty() || text.size() > 10) return std::nullopt;
  unsigned long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<DWORD>(value);
}

std::vector<std::string> Fields(std::string_view line) {
  // Starts with one empty field, so n bars always give n+1 fields: "" gives one field and "a||b"
  // gives "a", "" and "b".
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == '|')
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

}  // namespace

std::string EncodeOriginal(const std::optional<cleaning::StoredValue>& original) {
  if (!original) return "";
  return "|" + std::to_string(original->type) + "|" + ToHex(original->data);
}

// An empty outer optional means the tail is malformed; an empty inner optional means there was no
// tail, a record without its original value.
std::optional<std::optional<cleaning::StoredValue>> DecodeOriginal(std::string_view tail, const std::string& name) {
  if (tail.empty()) return std::optional<cleaning::StoredValue>();
  if (tail.front() != '|') return std::nullopt;
  auto fields = Fields(tail.substr(1));
  // The tail after its first bar must hold exactly a type and the hex, so "|1|41|x" is rejected.
  if (fields.size() != 2) return std::nullopt;
  auto type = ParseType(fields[0]);
  auto bytes = ParseHex(fields[1]);
  if (!type || !bytes) return std::nullopt;
  return std::optional<cleaning::StoredValue>(cleaning::StoredValue{name, *type, *bytes});
}

DisabledItems ParseDisabledItems(std::string_view text) {
  DisabledItems parsed;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(kLineEnd, at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    // Skips the two characters of CR LF. A last line without CR LF runs to the end of the text,
    // and a lone LF stays inside its line.
    at = end == std::string_view::npos ? text.size() : end + 2;
    if (line.empty()) continue;
    auto fields = Fields(line);
    std::optional<std::optional<cleaning::StoredValue>> original;
    if (fields.size() >= 4 && fields[1] == kDisabledStatus) {
      // Points just past the fourth field: the four field lengths plus the three bars between
      // them. For "a|Disabled|c|d|1|41" that is 1+8+1+1+3 = 14, the bar before "1". With exactly
      // four fields the tail is empty, which gives a record without an original value.
      std::size_t tailStart = fields[0].size() + fields[1].size() + fields[2].size() + fields[3].size() + 3;
      original = DecodeOriginal(line.substr(tailStart), fields[0]);
    }
    // A line with another status, too few fields or a tail that does not decode is kept, not
    // dropped.
    if (!original) {
      parsed.keptLines.emplace_back(line);
      continue;
    }
    parsed.items.push_back({fields[0], fields[2], fields[3], std::move(*original)});
  }
  return parsed;
}

std::string FormatDisabledItems(const std::vector<DisabledItem>& items, const std::vector<std::string>& keptLines) {
  std::string text;
  for (const auto& item : items)
    text += item.name + "|" + kDisabledStatus + "|" + item.command + "|" + item.location +
            EncodeOriginal(item.original) + kLineEnd;
  for (const auto& line : keptLines) text += line + kLineEnd;
  return text;
}

bool FitsOnOneLine(const DisabledItem& item) {
  for (const std::string* field : {&item.name, &item.command, &item.location})
    if (field->find_first_of("|\r\n") != std::string::npos) return false;
  return true;
}

// Returns "" while the Windows folder is unknown; reading then reports an unreadable file and
// writing returns ERROR_PATH_NOT_FOUND.
std::string DisabledItemsPath() { return g_WindowsDir.empty() ? "" : g_WindowsDir + "\\inf\\zxxy.inf"; }

FileText ReadDisabledItemsFile() {
  std::string path = DisabledItemsPath();
  if (path.empty()) return {false, ""};
  try {
    platform::scripting::FileSystemObject fso;
    // A missing file reads as readable and empty, so the first save creates it.
    if (!fso.FileExists(path)) return {true, ""};
    auto stream = fso.OpenTextFile(path);
    // An empty file gives "" without calling ReadAll.
    std::string text = stream.AtEndOfStream() ? "" : stream.ReadAll();
    stream.Close();
    return {true, text};
  } catch (const platform::RuntimeError&) {
    return {false, ""};
  }
}

DWORD WriteDisabledItemsFile(const std::string& text) {
  std::string path = DisabledItemsPath();
  if (path.empty()) return ERROR_PATH_NOT_FOUND;
  try {
    platform::scripting::FileSystemObject fso;
    std::string folder = g_WindowsDir + "\\inf";
    // Creates only the "inf" folder; the Windows folder above it must already exist.
    if (!fso.FolderExists(folder)) fso.CreateFolder(folder);
  } catch (const platform::RuntimeError&) {
    return ERROR_PATH_NOT_FOUND;
  }
  return platform::files::WriteFileContent(path, text);
}

}  // namespace tools
