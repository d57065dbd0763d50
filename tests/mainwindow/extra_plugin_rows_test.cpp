// The texts of extra plug-in rows: what the editor builds and parses back,
// and how the runner reads a stored folder row.
#include <gtest/gtest.h>

#include "mainwindow/plugins/plugin_rows.h"

namespace {

// Each case pairs a builder's output with the exact stored row. Registry rows join root, path and
// name with single backslashes, trimming spaces and stray backslashes at the path's ends. Value
// and pattern rows end in "+ Value`= " and the name, key rows in "- TSYRegKey". An empty detect
// name drops its part, so "Software\\Tool\\" with "" gives the same row as "Software" with "Tool".
// A pattern row's folder always ends in one backslash, and a file row joins folder and file with
// exactly one.
TEST(ExtraPluginRowsTest, TheEditorBuildsEachRowFormFromTrimmedFields) {
  struct Case {
    std::string built, expected;
  } cases[] = {
      {ValueRow("HKey_Local_Machine", "Software\\Tool", "LastFile"),
       "HKey_Local_Machine\\Software\\Tool+ Value`= LastFile"},
      {KeyRow("HKey_Local_Machine", "Software\\Tool", "Recent"),
       "HKey_Local_Machine\\Software\\Tool\\Recent- TSYRegKey"},
      {KeyRow(" HKey_Current_User ", " \\Software\\Tool\\ ", " Recent "),
       "HKey_Current_User\\Software\\Tool\\Recent- TSYRegKey"},
      {ValueRow("HKey_Current_User", "Software\\Tool\\", "X"), "HKey_Current_User\\Software\\Tool+ Value`= X"},
      {DetectRow("HKey_Local_Machine", "Software", "Tool"), "HKey_Local_Machine\\Software\\Tool"},
      {DetectRow("HKey_Local_Machine", "Software\\Tool\\", ""), "HKey_Local_Machine\\Software\\Tool"},
      {PatternRow("C:\\Temp", "*.log"), "C:\\Temp\\+ Value`= *.log"},
      {PatternRow("C:\\Temp\\", " index.dat "), "C:\\Temp\\+ Value`= index.dat"},
      {FileRow("C:\\Temp", "a.txt"), "C:\\Temp\\a.txt"},
      {FileRow("%APP%\\", "\\settings.ini"), "%APP%\\settings.ini"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

// A row parsed into the fields and added again is the row itself.
TEST(ExtraPluginRowsTest, RegistryRowsSurviveAClickAndAnAdd) {
  // Hyphens sit inside names here: a braced identifier segment, "My-Tool", "Sub-Key" and
  // "Last-File". The round trip only holds if the parser splits at the trailing "- TSYRegKey" or
  // "+ Value`= " marker and not at the first hyphen.
  const char* rows[] = {
      "HKey_Local_Machine\\Software\\Tool\\Recent- TSYRegKey",
      "HKey_Current_User\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\UserAssist\\"
      "{75048700-EF1F-11D0-9888-006097DEACF9}\\Count- TSYRegKey",
      "HKey_Local_Machine\\Software\\Tool+ Value`= LastFile",
      "HKey_Users\\.DEFAULT\\Software\\My-Tool\\Sub-Key+ Value`= Last-File",
  };
  for (const char* row : rows) {
    RegistryFields fields = ParseRegistryRow(row);
    // The parsed root is an index into kRegistryRoots, so the round trip also requires that table
    // to hold these exact spellings, such as "HKey_Local_Machine".
    std::string root = kRegistryRoots[fields.root];
    // fields.value picks the builder: a value row is rebuilt with ValueRow, a key row with KeyRow.
    EXPECT_EQ(fields.value ? ValueRow(root, fields.path, fields.name) : KeyRow(root, fields.path, fields.name), row);
  }
  // A value row with a trailing "\" in its path comes back without it.
  RegistryFields trailing = ParseRegistryRow("HKey_Current_User\\Software\\Tool\\+ Value`= X");
  EXPECT_EQ(ValueRow(kRegistryRoots[trailing.root], trailing.path, trailing.name),
            "HKey_Current_User\\Software\\Tool+ Value`= X");
  // The root is matched at the start only, in any case.
  RegistryFields upper = ParseRegistryRow("HKEY_USERS\\S-1-5\\HKey_Local_Machine- TSYRegKey");
  // Upper-case "HKEY_USERS" maps to index 4, and the later "HKey_Local_Machine" is left as the key
  // name rather than read as a second root; the path keeps its hyphens.
  EXPECT_EQ(upper.root, 4);
  EXPECT_EQ(upper.path, "S-1-5");
  EXPECT_EQ(upper.name, "HKey_Local_Machine");
  // The placeholder is given in lower case; each of these must yield only defaults, with nothing
  // left over from a partial parse.
  for (const char* empty : {"", "  ", "tsy-empty."}) {
    RegistryFields fields = ParseRegistryRow(empty);
    EXPECT_EQ(fields.root, kDefaultRoot);
    EXPECT_TRUE(fields.path.empty() && fields.name.empty() && !fields.value);
  }
}

// Pattern rows end in "+ Value`= " and a file pattern, while file rows are a bare path;
// fields.pattern picks which builder must give the row back unchanged.
TEST(ExtraPluginRowsTest, FolderRowsSurviveAClickAndAnAdd) {
  const char* rows[] = {"C:\\Temp\\+ Value`= *.log", "C:\\Temp\\+ Value`= index.dat", "C:\\Temp\\a.txt",
                        "%APP%\\logs\\+ Value`= *.*"};
  for (const char* row : rows) {
    FolderFields fields = ParseFolderRow(row);
    EXPECT_EQ(fields.pattern ? PatternRow(fields.folder, fields.filePattern) : FileRow(fields.folder, fields.fileName),
              row);
  }
  // The subfolder marker sits between the folder and the separator. Parsing strips it into the
  // subfolders flag and leaves the folder with its trailing backslash.
  FolderFields marked = ParseFolderRow("C:\\Temp\\[tsy-all-sub-folders]+ Value`= *.tmp");
  EXPECT_TRUE(marked.pattern && marked.subfolders);
  EXPECT_EQ(marked.folder, "C:\\Temp\\");
  EXPECT_EQ(marked.filePattern, "*.tmp");
}

// The editor shows a row as the user wrote it: the folder and the pattern,
// or the file's path; the stored syntax stays in the row.
TEST(ExtraPluginRowsTest, AFolderRowIsShownAsTheFolderAndThePatternWritten) {
  // A pattern row is shown as folder and pattern with exactly one backslash between them, so
  // "%APP%\\logs" gains one. The marker, matched here in upper case, becomes " (and subfolders)".
  // File rows, blank rows and the placeholder are shown unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Temp\\+ Value`= *.tmp", "C:\\Temp\\*.tmp"},
      {"%APP%\\logs+ Value`= *.*", "%APP%\\logs\\*.*"},
      {"C:\\Temp\\[TSY-ALL-SUB-FOLDERS]+ Value`= *.log", "C:\\Temp\\*.log (and subfolders)"},
      {"C:\\Temp\\a.txt", "C:\\Temp\\a.txt"},
      {"", ""},
      {"TSY-EMPTY.", "TSY-EMPTY."},
  };
  for (const auto& [row, shown] : cases) EXPECT_EQ(ShownFolderRow(row), shown) << row;
}

TEST(ExtraPluginRowsTest, TheRunnerSplitsAStoredFolderRowAtItsSeparators) {
  // Only the first separator splits. The folder keeps its trailing backslash, the pattern runs up
  // to the next separator, and whatever follows that is dropped.
  StoredFolderRow pattern = SplitStoredFolderRow("C:\\Temp\\+ Value`= *.log+ Value`= ignored");
  EXPECT_EQ(pattern.folder, "C:\\Temp\\");
  EXPECT_EQ(pattern.pattern, "*.log");
  EXPECT_FALSE(pattern.singleFile);
  StoredFolderRow file = SplitStoredFolderRow("C:\\Temp\\a.txt");
  // With no separator, the whole row is taken as one file's path.
  EXPECT_EQ(file.folder, "C:\\Temp\\a.txt");
  EXPECT_TRUE(file.singleFile);
}

TEST(ExtraPluginRowsTest, MacrosExpandExactlyAndTheProfileOnesNotOn9x) {
  // Fields in order, as the cases show: the 9x flag, the all-users profile, the current user's
  // profile and the Windows folder.
  MacroFolders nt{false, "C:\\Documents and Settings\\All Users", "C:\\Documents and Settings\\Ann", "D:\\WINNT"};
  MacroFolders win98{true, "C:\\", "C:\\", "C:\\WINDOWS"};
  struct Case {
    const char* path;
    const MacroFolders& folders;
    const char* expanded;
  } cases[] = {
      {"%PF%\\Tool\\Logs", nt, "D:\\Program Files\\Tool\\Logs"},
      {"%CUP%\\Tool;%CUP%", nt, "C:\\Documents and Settings\\Ann\\Tool;C:\\Documents and Settings\\Ann"},
      {"%AUP%\\Tool", nt, "C:\\Documents and Settings\\All Users\\Tool"},
      {"%CUP%\\Tool", win98, "%CUP%\\Tool"},
      {"%PF%\\Tool", win98, "C:\\Program Files\\Tool"},
      {"%pf%\\Tool", nt, "%pf%\\Tool"},
      {"%APP%\\logs", nt, "%APP%\\logs"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandFolderMacros(c.path, c.folders), c.expanded) << c.path;
}

TEST(ExtraPluginRowsTest, TheAppFolderIsTheFolderOfTheNamedFile) {
  // Only this folder exists, so the extension-less "Bare" case passes the check and "Missing"
  // fails it.
  auto exists = [](const std::string& folder) { return folder == "C:\\Tools\\Bare"; };
  struct Case {
    const char* data;
    std::optional<std::string> folder;
  } cases[] = {
      {"C:\\Tools\\App\\bin\\app.exe", "C:\\Tools\\App\\bin"},
      {"D:\\My.Apps\\x.exe", "D:\\My.Apps"},
      {"C:\\Tools\\App.old\\bin\\app.exe", "C:\\Tools\\App.old\\bin"},
      {"\"C:\\Program Files\\Tool\\tool.exe\" /quiet", "C:\\Program Files\\Tool"},
      {"C:\\Tools\\tool.exe /s", "C:\\Tools"},
      {"C:\\Tools\\Bare", "C:\\Tools\\Bare"},
      {"C:\\Tools\\Missing", std::nullopt},
      {"app.exe", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(AppFolderFromData(c.data, exists), c.folder) << c.data;
}

// WalkProblem returns empty text only for a drive-letter path with a folder below the root; one
// trailing backslash is allowed. Drive roots, bare drives, relative paths, shares, unexpanded
// macros, ".." parts and doubled backslashes all get a reason.
TEST(ExtraPluginRowsTest, OnlyAFullPathBelowARootMayBeWalked) {
  struct Case {
    const char* folder;
    bool walkable;
  } cases[] = {
      {"C:\\Temp", true},
      {"C:\\Temp\\", true},
      {"D:\\My.Apps\\logs\\", true},
      {"", false},
      {"\\", false},
      {"C:", false},
      {"C:\\", false},
      {"D:\\\\", false},
      {"Temp\\", false},
      {"0\\", false},
      {"\\\\server\\share", false},
      {"%CUP%\\Tool", false},
      {"C:\\%APP%\\logs", false},
      {"C:\\Temp\\..\\", false},
      {"C:\\Temp\\\\x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(WalkProblem(c.folder).empty(), c.walkable) << c.folder;
}

// After trimming, the leading digits are read up to the first other character. A sign or no digits
// gives 0, and the result is clamped to cap, so "2000000000" with cap 10 gives 10.
TEST(ExtraPluginRowsTest, StoredCountsAreLeadingDigitsWithinTheCap) {
  struct Case {
    const char* text;
    int cap, count;
  } cases[] = {{"2", 10, 2},           {" 3 ", 10, 3}, {"abc", 10, 0}, {"-4", 10, 0},
               {"2000000000", 10, 10}, {"7x", 10, 7},  {"", 10, 0},    {"0", 10, 0}};
  for (const auto& c : cases) EXPECT_EQ(StoredRowCount(c.text, c.cap), c.count) << c.text;
}

// The placeholder counts as empty in any case and with surrounding spaces, but only with its final
// dot; "0" is not empty.
TEST(ExtraPluginRowsTest, BlankAndPlaceholderRowsAreEmpty) {
  for (const char* row : {"", "   ", "TSY-EMPTY.", " tsy-empty. "}) EXPECT_TRUE(IsEmptyRow(row)) << row;
  for (const char* row : {"0", "TSY-EMPTY", "C:\\x"}) EXPECT_FALSE(IsEmptyRow(row)) << row;
}

}  // namespace
