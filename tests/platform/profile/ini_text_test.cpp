/*
 * Tests the in-memory INI parser and its editing functions on raw byte strings. IniDocument parses
 * the bytes once, and its finders and listers answer from that parse. SetIniValue, SetIniValues,
 * RemoveIniKey, RemoveIniSection and ReplaceIniSection each return a new string in which untouched
 * lines keep their bytes and line endings. The last test replays random edit sequences to check
 * that the batch setter matches repeated single sets.
 */
#include "platform/profile/ini_text.h"

#include <optional>

#include <gtest/gtest.h>

namespace platform::profile {
namespace {

// Returns nullopt when either the section or the key is absent, and otherwise the value after
// trimming and unquoting.
std::optional<std::string> Lookup(std::string_view bytes, std::string_view section, std::string_view key) {
  IniDocument document(bytes);
  const IniSection* found = document.FindSection(section);
  if (found == nullptr) return std::nullopt;
  const IniLine* line = document.FindKey(*found, key);
  if (line == nullptr) return std::nullopt;
  return line->value;
}

TEST(IniText, ReadsValuesByTheParsingRules) {
  struct Case {
    std::string bytes;
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"[s]\r\nk=v\r\n", "s", "k", "v"},
      {"[s]\nk=v", "s", "k", "v"},
      {"[s]\rk=v\rj=w\r", "s", "j", "w"},
      {"[s]\n  ; k=1\n", "s", "; k", std::nullopt},
      {"[s]\n\t;k=1\n", "s", ";k", std::nullopt},
      {"[ s ] ignored\nk=v\n", "s", "k", "v"},
      {"[s]x]\nk=v\n", "s", "k", "v"},
      {"[s]\n  k \t=  \t v w \t \n", "s", "k", "v w"},
      {"[s]\nk=\"quoted\"\n", "s", "k", "quoted"},
      {"[s]\nk=' in '\n", "s", "k", " in "},
      {"[s]\nk= \"x' \n", "s", "k", "\"x'"},
      {"[s]\nk=\"\n", "s", "k", "\""},
      {"[s]\nk=\"\"\n", "s", "k", ""},
      {"[s]\nk=''a''\n", "s", "k", "'a'"},
      {"[s]\nk=a=b\n", "s", "k", "a=b"},
      {"[s]\nlone\n", "s", "lone", std::nullopt},
      {std::string("[s]\nk=v\n\0", 9), "s", "k", "v"},
      {std::string("[s]\nk=v\0\0", 9), "s", "k", "v"},
      {"[s]\n=v\n", "s", "", "v"},
      {"k=v\n[s]\n", "s", "k", std::nullopt},
      {"k=v\n", "", "k", std::nullopt},
      {"[s]\nk=1\nK=2\n", "s", "k", "1"},
      {"[s]\na=1\n[S]\nk=2\n", "s", "k", std::nullopt},
      {"[Sec]\nKey=1\n", "sEC", "kEY", "1"},
      {"[\xC4rger]\n\xE9t\xE9=1\n", "\xE4RGER", "\xC9T\xC9", "1"},
      {"[s]\nk=v\n", " s ", " k\t", "v"},
  };
  // These cases show the following rules. CR, LF and CRLF all end lines. Lines starting with ";"
  // after blanks are comments. Text after a section's first "]" is ignored. Names and values are
  // trimmed of blanks and tabs. One matching outer quote pair is stripped, while a lone or
  // mismatched quote stays. The first "=" splits the key from the value. Trailing NULs are not a
  // line. Keys before any section are unreachable. The first matching line and section win. Names
  // compare case-insensitively, including bytes above 0x7F.
  for (const auto& c : cases) {
    EXPECT_EQ(Lookup(c.bytes, c.section, c.key), c.value) << c.bytes;
  }
}

TEST(IniText, ListsNamesInFileOrderOnce) {
  // Here "x=1" sits before any section, [b] repeats [B] in another case, "j" has no "=", and
  // ";c=3" is a comment.
  IniDocument document("x=1\n[B]\nk=1\nj\nK=2\n;c=3\n\n[a]\n[b]\nz=1\n");
  // A name is listed once, in the spelling of its first header, so [b] adds nothing.
  EXPECT_EQ(document.SectionNames(), (std::vector<std::string>{"B", "a"}));
  ASSERT_NE(document.FindSection("b"), nullptr);
  // FindSection returns the first [B] section. "K" repeats "k", and "j" has no "=", so only one
  // key name is listed.
  EXPECT_EQ(document.KeyNames(*document.FindSection("b")), (std::vector<std::string>{"k"}));
  // The body keeps the lines without "=" and the repeated keys but drops comment and blank lines.
  EXPECT_EQ(document.BodyLines(*document.FindSection("b")), (std::vector<std::string>{"k=1", "j", "K=2"}));
  EXPECT_TRUE(document.KeyNames(*document.FindSection("A")).empty());
}

TEST(IniText, EditsKeepUntouchedLinesByteForByte) {
  using Edit = std::string (*)(std::string_view);
  // Every edit is a captureless lambda, so it converts to the plain function pointer type Edit.
  struct Case {
    const char* name;
    std::string before;
    Edit edit;
    std::string after;
  } cases[] = {
      {"new file", "", [](std::string_view b) { return SetIniValue(b, "sec", "key", "value"); },
       "[sec]\r\nkey=value\r\n"},
      {"replace keeps LF endings", "; c\n x=1\n[s]\n k = old \nk=2\nother=1\n",
       [](std::string_view b) { return SetIniValue(b, "S", "K", "v"); }, "; c\n x=1\n[s]\nK=v\nk=2\nother=1\n"},
      {"append after last key, before blank line", "[s]\r\na=1\r\n;c\r\n\r\n[t]\r\nb=2\r\n",
       [](std::string_view b) { return SetIniValue(b, "s", "c", "3"); },
       "[s]\r\na=1\r\nc=3\r\n;c\r\n\r\n[t]\r\nb=2\r\n"},
      {"append to a section without keys", "[s]\n[t]\n",
       [](std::string_view b) { return SetIniValue(b, "s", "k", "v"); }, "[s]\nk=v\r\n[t]\n"},
      {"append after unterminated last line", "[s]\r\na=1",
       [](std::string_view b) { return SetIniValue(b, "s", "b", "2"); }, "[s]\r\na=1\r\nb=2\r\n"},
      {"new section after unterminated last line", "[s]\na=1",
       [](std::string_view b) { return SetIniValue(b, "t", "k", "v"); }, "[s]\na=1\r\n[t]\r\nk=v\r\n"},
      {"replace unterminated last line", "[s]\na=1", [](std::string_view b) { return SetIniValue(b, "s", "a", "2"); },
       "[s]\na=2"},
      {"CR-only file", "[s]\ra=1\r", [](std::string_view b) { return SetIniValue(b, "s", "b", "2"); },
       "[s]\ra=1\rb=2\r\n"},
      {"empty key and value", "", [](std::string_view b) { return SetIniValue(b, "s", "", ""); }, "[s]\r\n=\r\n"},
      {"value written raw", "[s]\r\n", [](std::string_view b) { return SetIniValue(b, "s", "k", "a\r\nb=c"); },
       "[s]\r\nk=a\r\nb=c\r\n"},
      {"remove first line of key", "[s]\na=1\nA=2\nb=3\n", [](std::string_view b) { return RemoveIniKey(b, "s", "a"); },
       "[s]\nA=2\nb=3\n"},
      {"remove missing key", "[s]\na=1\n", [](std::string_view b) { return RemoveIniKey(b, "s", "x"); }, "[s]\na=1\n"},
      {"remove section up to the next", "x=0\n[s]\na=1\n; c\n\n[t]\nb=2\n",
       [](std::string_view b) { return RemoveIniSection(b, "S"); }, "x=0\n[t]\nb=2\n"},
      {"remove last section", "[t]\nb=2\n[s]\na=1", [](std::string_view b) { return RemoveIniSection(b, "s"); },
       "[t]\nb=2\n"},
      {"replace section body", "[s]\na=1\n;c\nb=2\n\n[t]\n",
       [](std::string_view b) {
         // ReplaceIniSection drops the old key and comment lines but keeps the blank line before
         // [t]; the new lines are written with CRLF.
         return ReplaceIniSection(b, "s", {"x=1", "y=2"});
       },
       "[s]\nx=1\r\ny=2\r\n\n[t]\n"},
      {"replace section with nothing", "[s]\na=1\n[t]\n",
       [](std::string_view b) { return ReplaceIniSection(b, "s", {}); }, "[s]\n[t]\n"},
      {"replace unterminated empty section", "[s]",
       [](std::string_view b) { return ReplaceIniSection(b, "s", {"k=v"}); }, "[s]\r\nk=v\r\n"},
      {"replace creates missing section", "[t]\nb=2\n",
       [](std::string_view b) { return ReplaceIniSection(b, "s", {"k=v"}); }, "[t]\nb=2\n[s]\r\nk=v\r\n"},
      {"replace section drops its lines without \"=\"", "[s]\na=1\nlone\n\n[t]\n",
       [](std::string_view b) { return ReplaceIniSection(b, "s", {"x=1"}); }, "[s]\nx=1\r\n\n[t]\n"},
      {"a key named like a lone line is appended", "[s]\na=1\nlone\n",
       [](std::string_view b) { return SetIniValue(b, "s", "lone", "v"); }, "[s]\na=1\nlone=v\r\nlone\n"},
      {"new section before the NULs ending the file", std::string("[s]\na=1\n\0\0", 10),
       [](std::string_view b) { return SetIniValue(b, "t", "k", "v"); },
       std::string("[s]\na=1\n[t]\r\nk=v\r\n\0\0", 20)},
      {"new key before a NUL ending the last line", std::string("[s]\na=1\0", 8),
       [](std::string_view b) { return SetIniValue(b, "s", "b", "2"); }, std::string("[s]\na=1\r\nb=2\r\n\0", 15)},
      {"remove the last section, NUL kept", std::string("[t]\n[s]\na=1\0", 12),
       [](std::string_view b) { return RemoveIniSection(b, "s"); }, std::string("[t]\n\0", 5)},
  };
  // Across all cases, an existing line keeps its own ending and an unterminated last line gains
  // CRLF before anything is appended. Any line that is added ends with CRLF, and added content
  // goes in before the NULs that end the file.
  for (const auto& c : cases) {
    EXPECT_EQ(c.edit(c.before), c.after) << c.name;
  }
}

// Setting many values in one pass gives byte for byte what setting them one
// after the other gives: existing keys rewritten in place, new keys after
// their section's last key, new sections at the end (before any NULs ending
// the file), repeats and names in other cases or with blanks landing on the
// same line.
TEST(IniText, SettingManyValuesInOnePassMatchesSettingThemInTurn) {
  // These files cover an empty file, CRLF, LF and CR endings, a section repeated in another case,
  // sections without keys, a key before any section, an unterminated header, and trailing NULs.
  const std::string files[] = {
      "",
      "[A]\r\nk=1\r\n\r\n[B]\r\nx=2\r\n",
      "[A]\nk=1\n[a]\nk=dup",
      "; head\r\n[A]\r\n; only a comment\r\n[B]\r\n",
      "[A]\rk=1\r[B]\rq",
      "stray=1\r\n[A]",
      std::string("[A]\r x=1\x02\0\0\0", 11),
      std::string("\0\0", 2),
  };
  // The names differ only in case or in surrounding blanks, so different spellings must land on
  // the same section or line.
  const char* sections[] = {"A", "a ", "B", "New", " new", "Other"};
  const char* keys[] = {"k", " K", "x", "Default", "y", "q"};
  std::uint32_t seed = 12345;
  // A fixed-seed linear congruential generator makes every round reproducible. The upper bits
  // after the shift are taken modulo the bound.
  auto next = [&seed](std::uint32_t bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % bound;
  };
  for (const std::string& file : files) {
    for (int round = 0; round < 60; ++round) {
      std::vector<IniValue> edits;
      std::string inTurn = file;
      // next(9) gives 0 to 8 edits, so some rounds test an empty batch, which must return the file
      // unchanged.
      for (std::uint32_t n = next(9); n > 0; --n) {
        IniValue edit{sections[next(6)], keys[next(6)], "v" + std::to_string(next(100))};
        inTurn = SetIniValue(inTurn, edit.section, edit.key, edit.value);
        edits.push_back(edit);
      }
      // The reference result applies the same edits one at a time, in the same order.
      EXPECT_EQ(SetIniValues(file, edits), inTurn) << "file: " << file << " round " << round;
    }
  }
}

}  // namespace
}  // namespace platform::profile
