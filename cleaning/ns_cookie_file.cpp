/*
 * Reads one folder's cookie lines into CookieRows, ticks the rows its keep-list names, and writes
 * the keep-list back or rewrites the cookie file with only the ticked rows. Every step derives a
 * line's keep-list entry the same way, through DeriveCookieFields and KeepListEntry.
 * ReadCookieRows must run before ApplyCookieKeepList, because ApplyCookieKeepList only sets flags
 * on rows already loaded. RewriteCookieFile writes nothing unless both reads left the rows
 * complete.
 */
#include "cleaning/ns_cookie_file.h"

#include <set>

#include "cleaning/file_actions.h"
#include "platform/base/runtime_error.h"
#include "platform/base/windows_path.h"
#include "platform/files/runtime_files.h"
#include "platform/forms/strings.h"

namespace cleaning {
namespace {

namespace vb = platform::vb;
using platform::forms::Trim;

constexpr const char* kCookieFile = "Cookies.txt";
constexpr const char* kKeepList = "TSYKeepNS6.inf";

// The text after the first `c`, or the whole text without one.
std::string After(const std::string& text, char c) {
  std::size_t at = text.find(c);
  return at == std::string::npos ? text : text.substr(at + 1);
}

}  // namespace

CookieLineFields DeriveCookieFields(const std::string& line) {
  CookieLineFields fields;
  std::size_t tab = line.find('\t');
  // The site field keeps its TAB. A line without a TAB is all site, with an empty name and value.
  fields.site = tab == std::string::npos ? line : line.substr(0, tab + 1);
  // rest1 starts at the TAB itself, so the late search below counts the TAB as position 1.
  const std::string rest1 = tab == std::string::npos ? "" : line.substr(tab);
  // InStr(24, R1, TAB): the first TAB at 1-based position 24 or later.
  std::size_t late = rest1.size() > 23 ? rest1.find('\t', 23) : std::string::npos;
  // If no late TAB is found, rest2 still starts with the first TAB. The name is then that lone
  // TAB, and the value is everything after it.
  const std::string rest2 = late == std::string::npos ? rest1 : rest1.substr(late + 1);
  std::size_t nameEnd = rest2.find('\t');
  fields.name = nameEnd == std::string::npos ? "" : rest2.substr(0, nameEnd + 1);
  fields.value = After(rest2, '\t');
  return fields;
}

std::string KeepListEntry(const std::string& line) {
  CookieLineFields fields = DeriveCookieFields(line);
  return fields.site + Trim(fields.name);
}

bool IsCookieLine(const std::string& line) {
  std::string trimmed = Trim(line);
  // The TAB test looks at the untrimmed line.
  return !trimmed.empty() && trimmed.front() != '#' && line.find('\t') != std::string::npos;
}

ReadResult ReadCookieRows(const std::string& folder, CookieRows& rows) {
  // The rows are reset first, so a missing or unreadable file leaves loaded false. complete() then
  // stays false and RewriteCookieFile refuses to write.
  rows = CookieRows{};
  const std::string path = platform::windows_path::WithTrailingSeparator(folder) + kCookieFile;
  if (!FileExists(path)) return ReadResult::Missing;
  std::string content;
  if (!ReadWholeFile(path, content)) return ReadResult::Failed;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    std::string line = content.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (IsCookieLine(line)) {
      // Only cookie lines are held, so a rewrite drops comment and blank lines.
      rows.lines.push_back(line);
      rows.kept.push_back(false);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  rows.loaded = true;
  return ReadResult::Read;
}

ReadResult ApplyCookieKeepList(const std::string& folder, CookieRows& rows) {
  rows.keepListRead = false;
  const std::string path = platform::windows_path::WithTrailingSeparator(folder) + kKeepList;
  if (!FileExists(path)) {
    // A missing keep-list counts as read: no row is kept, and a rewrite may go ahead.
    rows.keepListRead = true;
    return ReadResult::Missing;
  }
  std::vector<std::string> entries;
  try {
    // All entries are read before any row is ticked, so a read that throws ticks nothing and
    // leaves keepListRead false.
    FileNumber file(path, vb::OpenMode::Input);
    while (!vb::Eof(file.get())) entries.push_back(vb::LineInput(file.get()));
  } catch (const platform::RuntimeError&) {
    return ReadResult::Failed;
  }
  // The writer's own rule decides what a line names, so a name with blanks
  // around it matches the line written for it.
  const std::set<std::string> kept(entries.begin(), entries.end());
  for (std::size_t i = 0; i < rows.lines.size(); ++i)
    if (kept.count(KeepListEntry(rows.lines[i]))) rows.kept[i] = true;
  rows.keepListRead = true;
  return ReadResult::Read;
}

bool WriteCookieKeepList(const std::string& folder, const CookieRows& rows) {
  std::string text;
  for (std::size_t i = 0; i < rows.lines.size(); ++i)
    if (rows.kept[i]) text += KeepListEntry(rows.lines[i]) + "\r\n";
  // ReplaceWholeFile gives an empty text on success, so success is tested with empty().
  return ReplaceWholeFile(platform::windows_path::WithTrailingSeparator(folder) + kKeepList, text).empty();
}

bool RewriteCookieFile(const std::string& folder, const CookieRows& rows) {
  if (!rows.complete()) return false;
  std::string text;
  for (std::size_t i = 0; i < rows.lines.size(); ++i)
    if (rows.kept[i]) text += rows.lines[i] + "\n";
  return ReplaceWholeFile(platform::windows_path::WithTrailingSeparator(folder) + kCookieFile, text).empty();
}

}  // namespace cleaning
