/*
 * Reads INI-style description text into an ordered list of sections, each holding its key/value
 * pairs in file order. ParseDescription splits the text into lines, drops blank lines and ';'
 * comments, opens a new section at each '[' line and adds each 'key=value' line to the latest
 * section. ReadDescription feeds it a file's bytes. Lookups by key ignore case and give the first
 * matching pair.
 */
#include "platform/activex/description_file.h"

#include "platform/base/cp1252.h"
#include "platform/files/file_content.h"

namespace platform::activex {
namespace {

// Strips spaces and tabs at both ends, and all-blank text gives an empty view; for example "  a b
// \t" gives "a b".
std::string_view Trim(std::string_view text) {
  auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<std::string> DescriptionSection::Value(std::string_view key) const {
  for (const auto& [name, value] : values)
    if (EqualsNoCase(name, key)) return value;
  return std::nullopt;
}

std::string DescriptionSection::ValueOr(std::string_view key, std::string fallback) const {
  return Value(key).value_or(std::move(fallback));
}

// Each "\r" and each "\n" ends a line, so a CRLF pair yields an extra empty line that the blank
// check skips. Duplicate keys and duplicate section names are all kept.
std::vector<DescriptionSection> ParseDescription(std::string_view text) {
  std::vector<DescriptionSection> sections;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      auto close = line.find(']');
      // A header without ']' takes the rest of the line as its name, so "[Frame" gives "Frame".
      sections.push_back(
          {std::string(Trim(line.substr(1, close == std::string_view::npos ? line.npos : close - 1))), {}});
      continue;
    }
    if (sections.empty()) continue;  // lines before the first section mean nothing
    // Only the first '=' splits the line, so "a = b=c" gives key "a" and value "b=c".
    auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    sections.back().values.emplace_back(std::string(Trim(line.substr(0, equals))),
                                        std::string(Trim(line.substr(equals + 1))));
  }
  return sections;
}

std::optional<std::vector<DescriptionSection>> ReadDescription(std::string_view windowsPath) {
  std::string bytes;
  // nullopt only when the file cannot be read; an empty file gives an empty list.
  if (files::ReadFileContent(windowsPath, bytes) != ERROR_SUCCESS) return std::nullopt;
  return ParseDescription(bytes);
}

}  // namespace platform::activex
