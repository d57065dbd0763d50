/*
 * Tests the string helpers that classify, join, trim, split and compare Windows-style paths held
 * as Windows-1252 text. Each test walks a table of inputs with one expected result per helper and
 * prints the input when a row fails. The rows pin the cases where helpers differ: empty text, a
 * bare drive, a drive root, server-share paths, forward slashes, doubled separators and trailing
 * blanks.
 */
#include "platform/base/windows_path.h"

#include <gtest/gtest.h>

namespace platform::windows_path {
namespace {

// Drive tests read the first characters: a digit before the colon qualifies too, so "1:\\" does,
// but StartsWithDriveLetter needs a letter. Only a backslash after the colon makes a path
// drive-absolute, so "C:/" is not, though it ends with a slash; "/a" is neither rooted nor UNC.
TEST(WindowsPath, KindOfPathIsToldByItsFirstCharacters) {
  struct Case {
    const char* path;
    bool driveQualified, driveLetter, driveAbsolute, driveRoot, rooted, unc, endsWithSlash;
  } cases[] = {
      {"", false, false, false, false, false, false, false},
      {"C", false, false, false, false, false, false, false},
      {"C:", true, true, false, false, false, false, false},
      {"C:x", true, true, false, false, false, false, false},
      {"C:\\", true, true, true, true, false, false, true},
      {"c:\\a\\b", true, true, true, false, false, false, false},
      {"1:\\", true, false, true, true, false, false, true},
      {"C:/", true, true, false, false, false, false, true},
      {"\\", false, false, false, false, true, false, true},
      {"\\a", false, false, false, false, true, false, false},
      {"\\\\server\\share", false, false, false, false, true, true, false},
      {"\\\\server\\share\\", false, false, false, false, true, true, true},
      {"a\\b", false, false, false, false, false, false, false},
      {"/a", false, false, false, false, false, false, false},
      {"a/", false, false, false, false, false, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsDriveQualified(c.path), c.driveQualified) << c.path;
    EXPECT_EQ(StartsWithDriveLetter(c.path), c.driveLetter) << c.path;
    EXPECT_EQ(IsDriveAbsolute(c.path), c.driveAbsolute) << c.path;
    EXPECT_EQ(IsDriveRoot(c.path), c.driveRoot) << c.path;
    EXPECT_EQ(IsRooted(c.path), c.rooted) << c.path;
    EXPECT_EQ(IsUnc(c.path), c.unc) << c.path;
    EXPECT_EQ(EndsWithSlash(c.path), c.endsWithSlash) << c.path;
  }
}

// IsDriveAbsoluteAnySlash takes "1:\\a" and "C:/a/", while IsDriveLetterAbsolute wants both a
// letter and a backslash. EndsWithSeparator counts only a backslash, unlike EndsWithSlash.
TEST(WindowsPath, VariantsSayWhetherTheyTakeASlashOrWantALetter) {
  struct Case {
    const char* path;
    bool driveLetterAbsolute, driveAbsoluteAnySlash, endsWithSeparator;
  } cases[] = {
      {"", false, false, false},     {"C:", false, false, false},
      {"C:\\", true, true, true},    {"c:\\a", true, true, false},
      {"1:\\a", false, true, false}, {"C:/a/", false, true, false},
      {"C:\\a\\", true, true, true}, {"\\\\server\\share\\", false, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsDriveLetterAbsolute(c.path), c.driveLetterAbsolute) << c.path;
    EXPECT_EQ(IsDriveAbsoluteAnySlash(c.path), c.driveAbsoluteAnySlash) << c.path;
    EXPECT_EQ(EndsWithSeparator(c.path), c.endsWithSeparator) << c.path;
  }
}

// Only a leading drive is read, so "x\\c:" gives '\0', and the letter is upper-cased the
// Windows-1252 way: 0xE9 gives 0xC9 though IsDriveLetter refuses both.
TEST(WindowsPath, UpperDriveIsReadOnlyFromADriveQualifiedPath) {
  struct Case {
    const char* path;
    char drive;
  } cases[] = {
      {"c:\\x", 'C'},  {"D:", 'D'}, {"\xE9:\\", '\xC9'}, {"", '\0'}, {"c", '\0'}, {"\\\\server\\share", '\0'},
      {"x\\c:", '\0'},
  };
  for (const auto& c : cases) EXPECT_EQ(UpperDriveOf(c.path), c.drive) << '"' << c.path << '"';
}

// The refused characters sit just outside each ASCII letter range ('@' and '[' around A to Z, '`'
// and '{' around a to z), so a range check off by one fails here.
TEST(WindowsPath, DriveLettersAreTheAsciiLettersOnly) {
  for (char c : std::string("AZaz")) EXPECT_TRUE(IsDriveLetter(c)) << c;
  for (char c : std::string("@[`{1:\\\xC9\xE9")) EXPECT_FALSE(IsDriveLetter(c)) << c;
}

TEST(WindowsPath, BothSlashesSeparateNamesAndNothingElseDoes) {
  for (char c : std::string("\\/")) EXPECT_TRUE(IsSlash(c)) << c;
  for (char c : std::string(":|. a")) EXPECT_FALSE(IsSlash(c)) << c;
}

// The letter keeps the case it was given.
TEST(WindowsPath, DriveRootIsTheLetterColonAndSeparator) {
  EXPECT_EQ(DriveRoot('C'), "C:\\");
  EXPECT_EQ(DriveRoot('d'), "d:\\");
  EXPECT_TRUE(IsDriveRoot(DriveRoot('Z')));
}

// Join adds a backslash unless the folder already ends in one, so an empty folder gives the rooted
// "\\x" and "C:\\a/" still gets one.
TEST(WindowsPath, JoinPutsOneSeparatorBetweenFolderAndName) {
  struct Case {
    const char* folder;
    const char* joined;                // Join
    const char* joinedUnlessNoFolder;  // JoinUnlessNoFolder
    const char* joinedPastBlanks;      // JoinIgnoringTrailingBlanks
  } cases[] = {
      {"", "\\x", "x", "\\x"},
      {"C:", "C:\\x", "C:\\x", "C:\\x"},
      {"C:\\", "C:\\x", "C:\\x", "C:\\x"},
      {"C:\\a", "C:\\a\\x", "C:\\a\\x", "C:\\a\\x"},
      {"C:\\a\\", "C:\\a\\x", "C:\\a\\x", "C:\\a\\x"},
      {"C:\\a\\ ", "C:\\a\\ \\x", "C:\\a\\ \\x", "C:\\a\\ x"},
      {"C:\\a ", "C:\\a \\x", "C:\\a \\x", "C:\\a \\x"},
      {"   ", "   \\x", "   \\x", "   \\x"},
      {"\\\\server\\share", "\\\\server\\share\\x", "\\\\server\\share\\x", "\\\\server\\share\\x"},
      {"\\\\server\\share\\", "\\\\server\\share\\x", "\\\\server\\share\\x", "\\\\server\\share\\x"},
      {"C:\\a/", "C:\\a/\\x", "C:\\a/\\x", "C:\\a/\\x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Join(c.folder, "x"), c.joined) << '"' << c.folder << '"';
    // Differs from Join only for an empty folder, where the name comes back alone.
    EXPECT_EQ(JoinUnlessNoFolder(c.folder, "x"), c.joinedUnlessNoFolder) << '"' << c.folder << '"';
    EXPECT_EQ(JoinIgnoringTrailingBlanks(c.folder, "x"), c.joinedPastBlanks) << '"' << c.folder << '"';
  }
}

// Only a final backslash counts as present, so a final "/" still gets one added. The UnlessEmpty
// form leaves empty text empty instead of making a lone backslash.
TEST(WindowsPath, TrailingSeparatorIsAddedOnceWithEmptyTextAsTheCallerNeeds) {
  struct Case {
    const char* path;
    const char* with;             // WithTrailingSeparator
    const char* withUnlessEmpty;  // WithTrailingSeparatorUnlessEmpty
  } cases[] = {
      {"", "\\", ""},
      {"C:", "C:\\", "C:\\"},
      {"C:\\", "C:\\", "C:\\"},
      {"C:\\a", "C:\\a\\", "C:\\a\\"},
      {"C:\\a\\\\", "C:\\a\\\\", "C:\\a\\\\"},
      {"C:\\a/", "C:\\a/\\", "C:\\a/\\"},
      {"\\\\server\\share", "\\\\server\\share\\", "\\\\server\\share\\"},
      {"\\\\server\\share\\", "\\\\server\\share\\", "\\\\server\\share\\"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithTrailingSeparator(c.path), c.with) << '"' << c.path << '"';
    EXPECT_EQ(WithTrailingSeparatorUnlessEmpty(c.path), c.withUnlessEmpty) << '"' << c.path << '"';
  }
}

TEST(WindowsPath, TrailingSeparatorsAreRemovedEachRuleKeepingItsOwnRoot) {
  struct Case {
    const char* path;
    const char* all;            // WithoutTrailingSeparators
    const char* keptDriveRoot;  // WithoutTrailingSeparatorsKeepingDriveRoot
    const char* listForm;       // WithoutTrailingSlashesDriveAsRoot
  } cases[] = {
      {"", "", "", ""},
      {"C:", "C:", "C:", "C:\\"},
      {"C:x\\", "C:x", "C:x", "C:x"},
      {"ab", "ab", "ab", "ab"},
      {"C:\\", "C:", "C:\\", "C:\\"},
      {"C:\\\\", "C:", "C:\\", "C:\\"},
      {"C:\\a", "C:\\a", "C:\\a", "C:\\a"},
      {"C:\\a\\\\", "C:\\a", "C:\\a", "C:\\a"},
      {"C:\\a/", "C:\\a/", "C:\\a/", "C:\\a"},
      {"C:/", "C:/", "C:/", "C:/"},
      {"\\", "", "\\", "\\"},
      {"\\\\", "", "\\\\", "\\"},
      {"\\a\\", "\\a", "\\a\\", "\\a"},
      {"a\\", "a", "a\\", "a"},
      {"abc\\", "abc", "abc", "abc"},
      {"\\\\server\\share", "\\\\server\\share", "\\\\server\\share", "\\\\server\\share"},
      {"\\\\server\\share\\", "\\\\server\\share", "\\\\server\\share", "\\\\server\\share"},
  };
  for (const auto& c : cases) {
    // Strips every trailing backslash, even a root's: "C:\\" gives "C:" and "\\\\" gives empty
    // text, while a final "/" stays.
    EXPECT_EQ(WithoutTrailingSeparators(c.path), c.all) << '"' << c.path << '"';
    // Never shortens text below three characters: "C:\\\\" stops at "C:\\", "a\\" and "\\a\\" stay
    // whole, and "abc\\" loses its backslash.
    EXPECT_EQ(WithoutTrailingSeparatorsKeepingDriveRoot(c.path), c.keptDriveRoot) << '"' << c.path << '"';
    // Strips both slash kinds, "C:\\a/" giving "C:\\a", but keeps a root: "\\\\" leaves "\\",
    // "C:/" stays, and a bare "C:" becomes "C:\\".
    EXPECT_EQ(WithoutTrailingSlashesDriveAsRoot(c.path), c.listForm) << '"' << c.path << '"';
  }
}

// Each run of either slash becomes one backslash and the last is dropped, so a server-share path
// loses one leading backslash and "C:\\" shrinks to "C:".
TEST(WindowsPath, CollapsedSeparatorsLeaveOneBackslashBetweenNamesAndNoneAtTheEnd) {
  struct Case {
    const char* path;
    const char* collapsed;
  } cases[] = {
      {"", ""},
      {"C:", "C:"},
      {"C:\\", "C:"},
      {"C:/a//b\\", "C:\\a\\b"},
      {"C:\\a\\/\\b", "C:\\a\\b"},
      {"\\\\server\\share", "\\server\\share"},
      {"\\\\server\\share\\", "\\server\\share"},
      {"a b\\ c", "a b\\ c"},
  };
  for (const auto& c : cases) EXPECT_EQ(CollapsedSeparators(c.path), c.collapsed) << '"' << c.path << '"';
}

// Only backslashes go, so "/a" keeps its slash.
TEST(WindowsPath, LeadingSeparatorsAreRemovedAllTogether) {
  struct Case {
    const char* path;
    const char* without;
  } cases[] = {
      {"", ""},           {"\\", ""},   {"\\a\\b", "a\\b"}, {"\\\\server\\share\\", "server\\share\\"},
      {"C:\\a", "C:\\a"}, {"/a", "/a"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutLeadingSeparators(c.path), c.without) << '"' << c.path << '"';
}

// Parent and FileName split at the last backslash, so "C:\\a/b.txt" names "a/b.txt" while
// FileNameAfterAnySlash gives "b.txt". Parent drops a drive root's backslash, "C:\\boot.ini"
// giving "C:", where ParentKeepingDriveRoot gives "C:\\"; a lone leading backslash leaves no
// parent.
TEST(WindowsPath, PathSplitsIntoParentAndFileName) {
  struct Case {
    const char* path;
    const char* parent;          // Parent
    const char* parentKeptRoot;  // ParentKeepingDriveRoot
    const char* name;            // FileName
    const char* nameAfterSlash;  // FileNameAfterAnySlash
  } cases[] = {
      {"", "", "", "", ""},
      {"C:", "", "", "C:", "C:"},
      {"C:\\", "C:", "C:\\", "", ""},
      {"C:\\boot.ini", "C:", "C:\\", "boot.ini", "boot.ini"},
      {"C:\\a\\b.txt", "C:\\a", "C:\\a", "b.txt", "b.txt"},
      {"C:\\a\\", "C:\\a", "C:\\a", "", ""},
      {"C:\\a/b.txt", "C:", "C:\\", "a/b.txt", "b.txt"},
      {"b.txt", "", "", "b.txt", "b.txt"},
      {"\\b.txt", "", "", "b.txt", "b.txt"},
      {"\\\\server\\share", "\\\\server", "\\\\server", "share", "share"},
      {"\\\\server\\share\\", "\\\\server\\share", "\\\\server\\share", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parent(c.path), c.parent) << '"' << c.path << '"';
    EXPECT_EQ(ParentKeepingDriveRoot(c.path), c.parentKeptRoot) << '"' << c.path << '"';
    EXPECT_EQ(FileName(c.path), c.name) << '"' << c.path << '"';
    EXPECT_EQ(FileNameAfterAnySlash(c.path), c.nameAfterSlash) << '"' << c.path << '"';
  }
}

// Empty unless the parent lies under a drive root, so "C:\\a", whose parent is the root itself,
// gives nothing. Trailing backslashes go first, so "C:\\a\\b\\\\" gives "C:\\a"; "C:/a/b" has no
// backslash to split at and gives nothing.
TEST(WindowsPath, ParentBelowDriveRootIsEmptyForARootItsChildrenAndRelativePaths) {
  struct Case {
    const char* path;
    const char* parent;
  } cases[] = {
      {"", ""},
      {"C:", ""},
      {"C:\\", ""},
      {"C:\\a", ""},
      {"C:\\a\\", ""},
      {"C:\\a\\b", "C:\\a"},
      {"C:\\a\\b\\\\", "C:\\a"},
      {"C:/a\\b", "C:/a"},
      {"C:/a/b", ""},
      {"a\\b\\c", ""},
      {"\\\\server\\share\\x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ParentBelowDriveRoot(c.path), c.parent) << '"' << c.path << '"';
}

// The prefix runs through the last slash of either kind, or a drive's colon, so "C:*.txt" gives
// "C:". The extension starts at the last dot after that prefix: "b.tar.gz" gives ".gz",
// "C:\\a.d\\b" has none, and ".profile" is all extension with an empty stem.
TEST(WindowsPath, FolderPrefixAndExtensionStopAtTheNamesOwnStart) {
  struct Case {
    const char* path;
    const char* prefix;     // FolderPrefix
    const char* extension;  // Extension
    const char* stem;       // WithoutExtension
  } cases[] = {
      {"", "", "", ""},
      {"C:", "C:", "", "C:"},
      {"C:\\", "C:\\", "", "C:\\"},
      {"C:*.txt", "C:", ".txt", "C:*"},
      {"C:\\a\\*.txt", "C:\\a\\", ".txt", "C:\\a\\*"},
      {"C:\\a/b.tar.gz", "C:\\a/", ".gz", "C:\\a/b.tar"},
      {"C:\\a.d\\b", "C:\\a.d\\", "", "C:\\a.d\\b"},
      {"b.", "", ".", "b"},
      {".profile", "", ".profile", ""},
      {"b", "", "", "b"},
      {"\\\\server\\share", "\\\\server\\", "", "\\\\server\\share"},
      {"\\\\server\\share\\", "\\\\server\\share\\", "", "\\\\server\\share\\"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderPrefix(c.path), c.prefix) << '"' << c.path << '"';
    EXPECT_EQ(Extension(c.path), c.extension) << '"' << c.path << '"';
    EXPECT_EQ(WithoutExtension(c.path), c.stem) << '"' << c.path << '"';
  }
}

// Letter case is folded the Windows-1252 way, accents included, but nothing else is normalized: a
// trailing backslash, "/" in place of "\\", or "C:" against "C:\\" makes paths differ.
TEST(WindowsPath, SamePathIgnoresLetterCaseButNothingElse) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"", "", true},
      {"C:\\Program Files", "c:\\PROGRAM FILES", true},
      {"C:\\\xE9t\xE9", "c:\\\xC9T\xC9", true},  // été, Windows-1252
      {"C:\\a\\", "C:\\a", false},
      {"C:\\a/b", "C:\\a\\b", false},
      {"\\\\server\\share", "\\\\SERVER\\Share", true},
      {"C:", "C:\\", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SamePath(c.a, c.b), c.same) << c.a << " vs " << c.b;
}

}  // namespace
}  // namespace platform::windows_path
