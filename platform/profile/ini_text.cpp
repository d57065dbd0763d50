/*
 * Parses and edits INI text as raw bytes, so an edit leaves untouched lines, their CR/LF endings
 * and any NUL padding at the end as they were. IniDocument splits the bytes into classified lines
 * with byte offsets and groups them into sections. Names are looked up ignoring case, and the
 * first of duplicate sections or keys wins. Each edit function parses afresh, finds its target
 * with FindSection and FindKey, and splices text in at the line offsets. SetIniValues instead
 * plans all its edits against one parse and rebuilds the file in a single pass. Lines before the
 * first section header belong to no section.
 */
#include "platform/profile/ini_text.h"

#include "platform/base/cp1252.h"

namespace platform::profile {
namespace {

constexpr std::string_view kCrLf = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs are trimmed; CR and LF never reach here because lines are split at them.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Unquote(std::string_view value) {
  // Removes only a matching pair: "'x'" gives x, while "'x\"" and a lone quote stay as they are.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

void Classify(std::string_view content, IniLine& line) {
  std::string_view text = Trim(content);
  if (text.empty()) {
    line.kind = IniLine::Kind::Blank;
  } else if (text.front() == ';') {
    line.kind = IniLine::Kind::Comment;
  } else if (text.front() == '[') {
    line.kind = IniLine::Kind::Section;
    std::string_view name = text.substr(1);
    // The name ends at the first ']', or runs to the end of the line when there is none. Anything
    // after the ']' is ignored.
    name = name.substr(0, name.find(']'));
    line.name = Trim(name);
  } else {
    // The first '=' splits the line, so "a=b=c" has key a and value "b=c".
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
      line.kind = IniLine::Kind::Text;
    } else {
      line.kind = IniLine::Kind::Key;
      line.name = Trim(text.substr(0, equals));
      line.value = Unquote(Trim(text.substr(equals + 1)));
    }
  }
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string line(key);
  line += '=';
  line += value;
  return line;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += kCrLf;
  }
  return text;
}

// The bytes with [from, to) replaced by `text`.
std::string Splice(std::string_view bytes, std::size_t from, std::size_t to, std::string_view text) {
  std::string result(bytes.substr(0, from));
  result += text;
  result += bytes.substr(to);
  return result;
}

// Inserts CR LF-ended `text` after `line`, ending that line first when
// it is the file's unterminated last line.
std::string InsertAfterLine(std::string_view bytes, const IniLine& line, std::string_view text) {
  // An unterminated last line is ended with CR LF first, so the inserted text starts on its own
  // line.
  std::string inserted = line.endLength == 0 ? std::string(kCrLf) : std::string();
  inserted += text;
  return Splice(bytes, line.end(), line.end(), inserted);
}

// A new section goes after the last line, before any NULs ending the file.
std::string AppendSection(std::string_view bytes, const IniDocument& document, std::string_view section,
                          const std::vector<std::string>& lines) {
  std::string text;
  if (!document.lines().empty() && document.lines().back().endLength == 0) text += kCrLf;
  text += '[';
  text += section;
  text += ']';
  text += kCrLf;
  text += JoinLines(lines);
  // contentEnd is where any trailing NULs begin, so they stay at the very end after the new
  // section.
  return Splice(bytes, document.contentEnd(), document.contentEnd(), text);
}

}  // namespace

IniDocument::IniDocument(std::string_view bytes) : bytes_(bytes) {
  // All NUL bytes at the end are left out of the content. If every byte is NUL, npos + 1 wraps to
  // 0 and the content is empty.
  std::string_view content = bytes.substr(0, bytes.find_last_not_of('\0') + 1);
  contentEnd_ = content.size();
  std::size_t pos = 0;
  while (pos < content.size()) {
    IniLine line;
    line.begin = pos;
    std::size_t stop = content.find_first_of("\r\n", pos);
    if (stop == std::string_view::npos) stop = content.size();
    line.length = stop - pos;
    if (stop < content.size()) {
      // CR LF counts as one two-byte ending; a lone CR or LF is a one-byte ending. The file's last
      // line keeps endLength 0 when it has no ending.
      line.endLength = (content[stop] == '\r' && stop + 1 < content.size() && content[stop + 1] == '\n') ? 2 : 1;
    }
    Classify(content.substr(line.begin, line.length), line);
    pos = line.end();

    std::size_t index = lines_.size();
    if (line.kind == IniLine::Kind::Section) {
      // Each section ends at the next header's index, so its trailing blank and comment lines stay
      // inside it.
      if (!sections_.empty()) sections_.back().end = index;
      // emplace keeps an existing entry, so the first section of a duplicated name is the one
      // found.
      firstSection_.emplace(ToUpper(line.name), sections_.size());
      sections_.push_back({line.name, index, index + 1, {}, {}});
    } else if (!sections_.empty() && (line.kind == IniLine::Kind::Key || line.kind == IniLine::Kind::Text)) {
      if (line.kind == IniLine::Kind::Key) sections_.back().keys.push_back(index);
      sections_.back().body.push_back(index);
    }
    lines_.push_back(std::move(line));
  }
  if (!sections_.empty()) sections_.back().end = lines_.size();
}

const IniSection* IniDocument::FindSection(std::string_view name) const {
  auto found = firstSection_.find(ToUpper(Trim(name)));
  return found == firstSection_.end() ? nullptr : &sections_[found->second];
}

const IniLine* IniDocument::FindKey(const IniSection& section, std::string_view key) const {
  key = Trim(key);
  for (std::size_t index : section.keys) {
    if (EqualsNoCase(lines_[index].name, key)) return &lines_[index];
  }
  return nullptr;
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const auto& section : sections_) {
    // Lists each name once, at the first section that carries it.
    if (FindSection(section.name) == &section) names.push_back(section.name);
  }
  return names;
}

std::vector<std::string> IniDocument::KeyNames(const IniSection& section) const {
  std::vector<std::string> names;
  for (std::size_t index : section.keys) {
    // A key repeated in a section is listed once, at its first line.
    if (FindKey(section, lines_[index].name) == &lines_[index]) names.push_back(lines_[index].name);
  }
  return names;
}

std::vector<std::string> IniDocument::BodyLines(const IniSection& section) const {
  std::vector<std::string> result;
  for (std::size_t index : section.body) {
    // The raw bytes of each key and text line, without line endings. Quotes are kept.
    result.emplace_back(bytes_.substr(lines_[index].begin, lines_[index].length));
  }
  return result;
}

std::string SetIniValue(std::string_view bytes, std::string_view section, std::string_view key,
                        std::string_view value) {
  IniDocument document(bytes);
  const IniSection* found = document.FindSection(section);
  if (found == nullptr) return AppendSection(bytes, document, section, {KeyLine(key, value)});
  if (const IniLine* line = document.FindKey(*found, key)) {
    return Splice(bytes, line->begin, line->begin + line->length, KeyLine(key, value));
  }
  // A new key goes after the section's last key, or after its header when there are no keys. With
  // "[a]\r\nx=1", setting y=2 gives "[a]\r\nx=1\r\ny=2\r\n".
  std::size_t after = found->keys.empty() ? found->header : found->keys.back();
  return InsertAfterLine(bytes, document.lines()[after], KeyLine(key, value) + std::string(kCrLf));
}

std::string SetIniValues(std::string_view bytes, const std::vector<IniValue>& edits) {
  IniDocument document(bytes);
  const auto& lines = document.lines();
  // What each edit does to the file as it stands: a key line rewritten, a
  // line added after a section's last key, or a section added at the end.
  std::unordered_map<std::size_t, std::string> rewritten;                        // line index -> new text
  std::unordered_map<std::size_t, std::vector<std::string>> added;               // anchor line -> new lines
  std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> addedAt;  // section+key -> anchor, index
  std::vector<std::pair<std::string, std::vector<std::string>>> newSections;     // name as first given, lines
  std::unordered_map<std::string, std::size_t> newSectionAt;                     // upper-case name -> index
  std::unordered_map<std::string, std::size_t> newKeyAt;                         // section+key -> line index

  // Every edit is matched against the original parse, never against the result of earlier edits.
  // When several edits name the same section and key, the last one wins.
  for (const IniValue& edit : edits) {
    std::string line = KeyLine(edit.key, edit.value);
    std::string upperSection = ToUpper(Trim(edit.section));
    std::string id = IniKeyId(edit.section, edit.key);
    if (const IniSection* found = document.FindSection(edit.section)) {
      if (const IniLine* existing = document.FindKey(*found, edit.key)) {
        rewritten[static_cast<std::size_t>(existing - lines.data())] = std::move(line);
      } else if (auto at = addedAt.find(id); at != addedAt.end()) {
        // A repeat of a key already queued for adding replaces its queued line in place, keeping
        // the first edit's position.
        added[at->second.first][at->second.second] = std::move(line);
      } else {
        std::size_t anchor = found->keys.empty() ? found->header : found->keys.back();
        // Keys added after the same anchor keep the order of their edits.
        addedAt.emplace(id, std::make_pair(anchor, added[anchor].size()));
        added[anchor].push_back(std::move(line));
      }
      continue;
    }
    auto section = newSectionAt.find(upperSection);
    if (section == newSectionAt.end()) {
      // A new section keeps the spelling of the first edit that named it. Later edits match it
      // ignoring case.
      section = newSectionAt.emplace(upperSection, newSections.size()).first;
      newSections.push_back({edit.section, {}});
    }
    auto& sectionLines = newSections[section->second].second;
    if (auto at = newKeyAt.find(id); at != newKeyAt.end()) {
      sectionLines[at->second] = std::move(line);
    } else {
      newKeyAt.emplace(id, sectionLines.size());
      sectionLines.push_back(std::move(line));
    }
  }

  std::string result;
  result.reserve(bytes.size() + 64 * edits.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const IniLine& line = lines[i];
    auto replaced = rewritten.find(i);
    if (replaced != rewritten.end())
      result += replaced->second;
    else
      result += bytes.substr(line.begin, line.length);
    result += bytes.substr(line.begin + line.length, line.endLength);
    auto after = added.find(i);
    if (after == added.end()) continue;
    // An unterminated line gets CR LF before the lines added after it.
    if (line.endLength == 0) result += kCrLf;
    result += JoinLines(after->second);
  }
  for (const auto& [name, sectionLines] : newSections) {
    // The file's last line may have no ending, so CR LF is added before a new header unless the
    // output already ends with one.
    if (!result.empty() && result.back() != '\n' && result.back() != '\r') result += kCrLf;
    result += '[';
    result += name;
    result += ']';
    result += kCrLf;
    result += JoinLines(sectionLines);
  }
  // NULs ending the file stay after everything added, as one edit keeps them.
  result += bytes.substr(document.contentEnd());
  return result;
}

std::string RemoveIniKey(std::string_view bytes, std::string_view section, std::string_view key) {
  IniDocument document(bytes);
  const IniSection* found = document.FindSection(section);
  const IniLine* line = found ? document.FindKey(*found, key) : nullptr;
  if (line == nullptr) return std::string(bytes);
  return Splice(bytes, line->begin, line->end(), "");
}

std::string RemoveIniSection(std::string_view bytes, std::string_view section) {
  IniDocument document(bytes);
  const IniSection* found = document.FindSection(section);
  if (found == nullptr) return std::string(bytes);
  const auto& lines = document.lines();
  // Removes the first section of that name from its header through its last line, trailing blank
  // and comment lines included, up to the next header.
  return Splice(bytes, lines[found->header].begin, lines[found->end - 1].end(), "");
}

std::string ReplaceIniSection(std::string_view bytes, std::string_view section, const std::vector<std::string>& lines) {
  IniDocument document(bytes);
  const IniSection* found = document.FindSection(section);
  if (found == nullptr) return AppendSection(bytes, document, section, lines);
  const auto& all = document.lines();
  const IniLine& header = all[found->header];
  // The body runs to the last key or text line; blank and comment lines after
  // it (the spacing before the next section) stay.
  std::size_t bodyEnd = found->body.empty() ? header.end() : all[found->body.back()].end();
  // An unterminated header gets CR LF, so the new body starts on its own line.
  std::string text = header.endLength == 0 ? std::string(kCrLf) : std::string();
  text += JoinLines(lines);
  return Splice(bytes, header.end(), bodyEnd, text);
}

std::string IniKeyId(std::string_view section, std::string_view key) {
  // The NUL between the parts keeps pairs distinct: section "A" with key "BC" never equals section
  // "AB" with key "C".
  return ToUpper(Trim(section)) + '\0' + ToUpper(Trim(key));
}

}  // namespace platform::profile
