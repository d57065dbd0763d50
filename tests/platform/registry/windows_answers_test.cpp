// Registry answers where Windows is more lenient than a strict reading of
// its documentation, on an XP and a 98 machine: key paths with doubled,
// leading or trailing separators, and strings written without their NUL.
// The last error is poisoned before each call: a success leaves it alone.
#include <gtest/gtest.h>

#include "platform/base/last_error.h"
#include "platform/registry/registry_import.h"
#include "fixtures/registry_calls.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

using platform::OsKind;

constexpr DWORD kPoison = 0xDEADBEEF;
constexpr char kUnwritten = '\xBD';

class RegistryAnswersTest : public ::testing::TestWithParam<OsKind> {
 protected:
  RegistryAnswersTest() : m_(GetParam()) {
    // Each key names itself in its value "at".
    for (const char* path : {"SOFTWARE\\Paths", "SOFTWARE\\Paths\\Sub", "SOFTWARE\\Paths\\Sub\\Key"}) {
      HKEY key = CreateKey(HKEY_LOCAL_MACHINE, path);
      SetString(key, "at", path);
      RegCloseKey(key);
    }
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Paths", 0, KEY_ALL_ACCESS, &parent_), ERROR_SUCCESS);
  }
  ~RegistryAnswersTest() override { RegCloseKey(parent_); }

  bool Nt() const { return GetParam() == OsKind::WinXP; }
  // The "at" value of the key a handle is open on.
  static std::string At(HKEY key) {
    char text[64] = {};
    DWORD size = sizeof text;
    if (RegQueryValueExA(key, "at", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS)
      return "(none)";
    return text;
  }
  // A value stored as another tool may have left it: through the hive text.
  void Import(const std::string& text) { platform::registry::ImportRegistryText(m_.machine(), "REGEDIT4\n\n" + text); }

  TempMachine m_;
  HKEY parent_ = 0;
};

TEST_P(RegistryAnswersTest, KeyPathsWithDoubledLeadingOrTrailingSeparatorsOpen) {
  struct Case {
    const char* sub;
    LONG result;
    const char* opens;  // the key's "at"
  } cases[] = {
      {"Sub\\Key\\\\", ERROR_SUCCESS, "SOFTWARE\\Paths\\Sub\\Key"},
      {"Sub\\Key\\", ERROR_SUCCESS, "SOFTWARE\\Paths\\Sub\\Key"},
      {"Sub\\\\Key", ERROR_SUCCESS, "SOFTWARE\\Paths\\Sub\\Key"},
      {"\\Sub", ERROR_SUCCESS, "SOFTWARE\\Paths\\Sub"},
      {"\\\\Sub\\Key", ERROR_SUCCESS, "SOFTWARE\\Paths\\Sub\\Key"},
      {"\\", ERROR_SUCCESS, "SOFTWARE\\Paths"},
      {"\\\\\\", ERROR_SUCCESS, "SOFTWARE\\Paths"},
      {"\\Missing", ERROR_FILE_NOT_FOUND, nullptr},
      {"Sub\\\\Missing\\", ERROR_FILE_NOT_FOUND, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    for (bool extended : {true, false}) {
      HKEY key = 12345;
      SetLastError(kPoison);
      LONG result = extended ? RegOpenKeyExA(parent_, c.sub, 0, KEY_READ, &key) : RegOpenKeyA(parent_, c.sub, &key);
      EXPECT_EQ(result, c.result);
      EXPECT_EQ(GetLastError(), c.result == ERROR_SUCCESS ? kPoison : static_cast<DWORD>(c.result));
      if (result != ERROR_SUCCESS) {
        EXPECT_EQ(key, 0u);
        continue;
      }
      EXPECT_NE(key, parent_) << "a new handle, also for the key itself";
      EXPECT_EQ(At(key), c.opens);
      RegCloseKey(key);
    }
  }
  // The same below a root.
  HKEY key = 0;
  SetLastError(kPoison);
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "\\SOFTWARE\\\\Paths\\\\", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), kPoison);
  EXPECT_EQ(At(key), "SOFTWARE\\Paths");
  RegCloseKey(key);
  // A name longer than 255 characters is still no path.
  const std::string tooLong = "\\\\" + std::string(256, 'n') + "\\";
  SetLastError(kPoison);
  EXPECT_EQ(RegOpenKeyExA(parent_, tooLong.c_str(), 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_PATHNAME));
}

TEST_P(RegistryAnswersTest, KeyPathsWithDoubledLeadingOrTrailingSeparatorsCreateAndDelete) {
  struct Case {
    const char* sub;
    DWORD disposition;
    const char* key;  // the key then there, below the parent
  } cases[] = {
      {"New\\Key\\\\", REG_CREATED_NEW_KEY, "New\\Key"},
      {"\\Lead", REG_CREATED_NEW_KEY, "Lead"},
      {"Twice\\\\Key", REG_CREATED_NEW_KEY, "Twice\\Key"},
      {"Sub\\Key\\\\", REG_OPENED_EXISTING_KEY, "Sub\\Key"},
      {"\\", REG_OPENED_EXISTING_KEY, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    HKEY key = 0;
    DWORD disposition = 0;
    SetLastError(kPoison);
    ASSERT_EQ(RegCreateKeyExA(parent_, c.sub, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), kPoison);
    EXPECT_EQ(disposition, c.disposition);
    ASSERT_EQ(SetString(key, "made", c.sub), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(QueryValue(parent_, c.key, "made"), (TypedData{REG_SZ, std::string(c.sub) + '\0'}));
  }
  // No key of an empty name came to be anywhere.
  char name[32];
  for (DWORD i = 0; RegEnumKeyA(parent_, i, name, sizeof name) == ERROR_SUCCESS; ++i) EXPECT_STRNE(name, "");

  SetLastError(kPoison);
  EXPECT_EQ(RegDeleteKeyA(parent_, "\\New\\\\Key\\\\"), ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), kPoison);
  EXPECT_FALSE(KeyExists(parent_, "New\\Key"));
  EXPECT_TRUE(KeyExists(parent_, "New"));
  SetLastError(kPoison);
  EXPECT_EQ(RegDeleteKeyA(parent_, "New\\\\"), ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), kPoison);
  EXPECT_FALSE(KeyExists(parent_, "New"));
}

// RegSetValueExA: the stored size per family. NT converts an ANSI string
// to Unicode and stores it with its NUL; 9x keeps the bytes as given.
TEST_P(RegistryAnswersTest, AStringWrittenWithoutItsNulIsStoredWithOneOnNt) {
  struct Case {
    const char* what;
    DWORD type;
    std::string data;
    std::string storedNt, stored9x;
  } cases[] = {
      {"REG_SZ with its NUL", REG_SZ, Bytes("abc\0"), Bytes("abc\0"), Bytes("abc\0")},
      {"REG_SZ without", REG_SZ, "abc", Bytes("abc\0"), "abc"},
      {"REG_SZ empty", REG_SZ, "", "", ""},
      {"REG_SZ with a NUL inside", REG_SZ, Bytes("a\0b"), Bytes("a\0b\0"), Bytes("a\0b")},
      {"REG_EXPAND_SZ without", REG_EXPAND_SZ, "%x%", Bytes("%x%\0"), "%x%"},
      {"REG_MULTI_SZ without its last NUL", REG_MULTI_SZ, Bytes("a\0b"), Bytes("a\0b\0"), Bytes("a\0b")},
      {"REG_MULTI_SZ whole", REG_MULTI_SZ, Bytes("a\0b\0\0"), Bytes("a\0b\0\0"), Bytes("a\0b\0\0")},
      {"REG_BINARY", REG_BINARY, "abc", "abc", "abc"},
      {"REG_DWORD", REG_DWORD, Bytes("\x01\x02\x03\x04"), Bytes("\x01\x02\x03\x04"), Bytes("\x01\x02\x03\x04")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(kPoison);
    ASSERT_EQ(SetValue(parent_, "v", c.type, c.data), ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), kPoison);
    const std::string& stored = Nt() ? c.storedNt : c.stored9x;
    // Sized first, then read into a poisoned buffer with room to spare.
    DWORD type = 0, size = 0;
    SetLastError(kPoison);
    ASSERT_EQ(RegQueryValueExA(parent_, "v", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), kPoison);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(size, stored.size());
    std::string buffer(16, kUnwritten);
    size = static_cast<DWORD>(buffer.size());
    ASSERT_EQ(RegQueryValueExA(parent_, "v", nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(size, stored.size());
    EXPECT_EQ(buffer.substr(0, size), stored);
    EXPECT_EQ(buffer[size], kUnwritten);
  }
}

// A string another tool stored without its NUL (as the hive text can hold
// it): NT writes a NUL after it into a buffer with room, without counting
// it; 9x gives the bytes alone. Too small a buffer is still 234.
TEST_P(RegistryAnswersTest, AStringStoredWithoutItsNulReadsWithOneOnNtWhereThereIsRoom) {
  Import("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Paths]\n\"bare\"=hex(1):61,62,63\n\"raw\"=hex:61,62,63\n");
  struct Case {
    const char* name;
    DWORD room;
    LONG result;
    std::string nt, nine;  // the buffer's first room + 1 bytes afterwards
  } cases[] = {
      {"bare", 8, ERROR_SUCCESS, Bytes("abc\0\xBD"), Bytes("abc\xBD\xBD")},
      {"bare", 4, ERROR_SUCCESS, Bytes("abc\0\xBD"), Bytes("abc\xBD\xBD")},
      {"bare", 3, ERROR_SUCCESS, Bytes("abc\xBD"), Bytes("abc\xBD")},
      {"bare", 2, ERROR_MORE_DATA, Bytes("\xBD\xBD\xBD"), Bytes("\xBD\xBD\xBD")},
      {"raw", 8, ERROR_SUCCESS, Bytes("abc\xBD\xBD"), Bytes("abc\xBD\xBD")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " into " + std::to_string(c.room));
    const std::string& expected = Nt() ? c.nt : c.nine;
    for (bool enumerated : {false, true}) {
      std::string buffer(c.room + 8, kUnwritten);
      DWORD size = c.room;
      SetLastError(kPoison);
      LONG result;
      if (enumerated) {
        char name[8];
        DWORD cch = sizeof name;
        DWORD index = std::string(c.name) == "bare" ? 1 : 2;  // after "at"
        result =
            RegEnumValueA(parent_, index, name, &cch, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size);
        EXPECT_STREQ(name, c.name);
      } else {
        result = RegQueryValueExA(parent_, c.name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size);
      }
      EXPECT_EQ(result, c.result);
      EXPECT_EQ(GetLastError(), result == ERROR_SUCCESS ? kPoison : static_cast<DWORD>(result));
      EXPECT_EQ(size, 3u) << "the stored size, never the NUL";
      EXPECT_EQ(buffer.substr(0, expected.size()), expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Families, RegistryAnswersTest, ::testing::Values(OsKind::WinXP, OsKind::Win98),
                         [](const auto& info) { return info.param == OsKind::WinXP ? "XP" : "Win98"; });

}  // namespace
}  // namespace tessaly::testing
