/*
 * Checks that ParseWindowsPath turns every accepted spelling into one absolute path without
 * touching the disk, and returns a Windows error code for each spelling it refuses. Relative forms
 * resolve against the fixed context below, so the expected paths depend on it.
 */
#include "platform/files/path_syntax.h"

#include <gtest/gtest.h>

namespace platform::files {
namespace {

// Current drive C with folder C:\Program Files\Tessaly; any other drive X reports X:\Work. So
// "..\x" climbs one level to C:\Program Files\x, and "D:sub" becomes D:\Work\sub.
PathContext Context() {
  PathContext context;
  context.currentDrive = 'C';
  context.currentDirectory = [](char drive) {
    return drive == 'C' ? std::string("C:\\Program Files\\Tessaly") : std::string(1, drive) + ":\\Work";
  };
  return context;
}

// The drive letter is upper-cased, slashes and doubled separators collapse, ".." stops at the
// root, and trailing dots and blanks leave the last name.
TEST(PathSyntax, ResolvesEveryFormLexically) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"C:\\a\\b.txt", "C:\\a\\b.txt"},
      {"c:/a//b.txt", "C:\\a\\b.txt"},
      {"C:\\\\America Online 5.0", "C:\\America Online 5.0"},
      {"C:\\..\\..\\x", "C:\\x"},
      {"C:\\a\\.\\b\\..\\c", "C:\\a\\c"},
      {"\\Windows", "C:\\Windows"},
      {"readme.txt", "C:\\Program Files\\Tessaly\\readme.txt"},
      {"..\\x", "C:\\Program Files\\x"},
      {"D:", "D:\\Work"},
      {"D:sub", "D:\\Work\\sub"},
      {"C:\\Cookies\\a.txt . .", "C:\\Cookies\\a.txt"},
      {"C:\\Cookies\\ ", "C:\\Cookies"},
      {"C:\\", "C:\\"},
  };
  for (const auto& c : cases) {
    WindowsPath path;
    ASSERT_EQ(ParseWindowsPath(c.text, Context(), path), ERROR_SUCCESS) << c.text;
    EXPECT_EQ(path.text(), c.expected) << c.text;
  }
}

TEST(PathSyntax, RejectsWhatWindowsRejects) {
  // The first is a single name of 257 characters. The second has only short names but grows by 11
  // characters a step from 2 to 310, so it is too long only in total.
  std::string longName = "C:\\" + std::string(257, 'a');
  std::string longPath = "C:";
  while (longPath.size() < 300) longPath += "\\abcdefghij";
  struct Case {
    std::string text;
    DWORD error;
  } cases[] = {
      {"", ERROR_PATH_NOT_FOUND},
      {"\\\\server\\share\\x", ERROR_BAD_NETPATH},
      {"//server/share", ERROR_BAD_NETPATH},
      {"\\\\.\\C:", ERROR_INVALID_NAME},
      {"\\\\?\\C:\\x", ERROR_INVALID_NAME},
      {"CON", ERROR_INVALID_NAME},
      {"C:\\dir\\nul.txt", ERROR_INVALID_NAME},
      {"c:\\Com1.log", ERROR_INVALID_NAME},
      {"lpt9", ERROR_INVALID_NAME},
      {"C:\\a<b", ERROR_INVALID_NAME},
      {"C:\\a>b", ERROR_INVALID_NAME},
      {"C:\\a|b", ERROR_INVALID_NAME},
      {"C:\\a\"b", ERROR_INVALID_NAME},
      {"C:\\a:stream", ERROR_INVALID_NAME},
      {"C:\\a\x01"
       "b",
       ERROR_INVALID_NAME},
      {"C:\\a*b", ERROR_INVALID_NAME},
      {"C:\\*\\b", ERROR_INVALID_NAME},
      {"1:\\x", ERROR_INVALID_NAME},
      {longName, ERROR_FILENAME_EXCED_RANGE},
      {longPath, ERROR_FILENAME_EXCED_RANGE},
  };
  for (const auto& c : cases) {
    WindowsPath path;
    EXPECT_EQ(ParseWindowsPath(c.text, Context(), path), c.error) << c.text;
  }
  // COM10 and CONSOLE are ordinary names; patterns are allowed last only.
  WindowsPath path;
  EXPECT_EQ(ParseWindowsPath("C:\\COM10", Context(), path), ERROR_SUCCESS);
  EXPECT_EQ(ParseWindowsPath("C:\\console.txt", Context(), path), ERROR_SUCCESS);
  // The extra true allows a wildcard in the last name; there "*." keeps its dot, while a plain
  // "Trash." still loses it.
  EXPECT_EQ(ParseWindowsPath("C:\\Mail\\*.", Context(), path, true), ERROR_SUCCESS);
  EXPECT_EQ(path.components.back(), "*.");
  EXPECT_EQ(ParseWindowsPath("C:\\Mail\\Trash.", Context(), path, true), ERROR_SUCCESS);
  EXPECT_EQ(path.components.back(), "Trash");
}

}  // namespace
}  // namespace platform::files
