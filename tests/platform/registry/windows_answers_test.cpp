// Registry answers as Windows gives them, on an XP and a 98 machine: key
// paths with doubled, leading or trailing separators, strings written
// without their NUL, what a call leaves in the caller's variables, and
// the corners of opening, creating and deleting keys.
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

TEST_P(RegistryAnswersTest, KeyPathsWithDoubledOrTrailingSeparatorsOpen) {
  struct Case {
    const char* sub;
    LONG result;
    const char* opens;  // the key's "at"
  } cases[] = {
      {"Sub\\Key\\\\", ERROR_SUCCESS, "SOFTWARE\\Paths\\Sub\\Key"},
      {"Sub\\Key\\", ERROR_SUCCESS, "SOFTWARE\\Paths\\Sub\\Key"},
      {"Sub\\\\Key", ERROR_SUCCESS, "SOFTWARE\\Paths\\Sub\\Key"},
      {"Sub\\\\\\Key\\", ERROR_SUCCESS, "SOFTWARE\\Paths\\Sub\\Key"},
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
      EXPECT_EQ(At(key), c.opens);
      RegCloseKey(key);
    }
  }
  // The same below a root.
  HKEY key = 0;
  SetLastError(kPoison);
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\\\Paths\\\\", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), kPoison);
  EXPECT_EQ(At(key), "SOFTWARE\\Paths");
  RegCloseKey(key);
  // A name longer than 255 characters is still no path.
  const std::string tooLong = "Sub\\\\" + std::string(256, 'n') + "\\";
  SetLastError(kPoison);
  EXPECT_EQ(RegOpenKeyExA(parent_, tooLong.c_str(), 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_PATHNAME));
}

// A path that starts with "\": NT refuses it (161) except directly under
// HKEY_CLASSES_ROOT; 9x finds no such key to open or delete (2) but
// creates as if the separator were not there.
TEST_P(RegistryAnswersTest, ALeadingSeparatorIsRefusedOnNtExceptUnderTheClassesRoot) {
  HKEY classKey = CreateKey(HKEY_CLASSES_ROOT, "TsyClass");
  SetString(classKey, "at", "TsyClass");
  RegCloseKey(CreateKey(HKEY_CLASSES_ROOT, "TsyGone"));
  enum class Call { Open, OpenEx, Create, Delete };
  constexpr HKEY kParent = 0;
  struct Case {
    const char* what;
    Call call;
    HKEY base;  // kParent: SOFTWARE\Paths
    const char* sub;
    LONG nt, nine;
    const char* opensNt;  // the "at" of the key a successful open or create gives
    const char* opensNine;
  } cases[] = {
      {"open below a key", Call::Open, kParent, "\\Sub", ERROR_BAD_PATHNAME, ERROR_FILE_NOT_FOUND, nullptr, nullptr},
      {"open two deep", Call::OpenEx, kParent, "\\Sub\\Key", ERROR_BAD_PATHNAME, ERROR_FILE_NOT_FOUND, nullptr,
       nullptr},
      {"open the key itself", Call::OpenEx, kParent, "\\", ERROR_BAD_PATHNAME, ERROR_FILE_NOT_FOUND, nullptr, nullptr},
      {"open below HKCU", Call::Open, HKEY_CURRENT_USER, "\\Software", ERROR_BAD_PATHNAME, ERROR_FILE_NOT_FOUND,
       nullptr, nullptr},
      {"open below HKLM", Call::OpenEx, HKEY_LOCAL_MACHINE, "\\SOFTWARE\\Paths", ERROR_BAD_PATHNAME,
       ERROR_FILE_NOT_FOUND, nullptr, nullptr},
      {"open below HKCR", Call::Open, HKEY_CLASSES_ROOT, "\\TsyClass", ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, "TsyClass",
       nullptr},
      {"open HKCR itself", Call::OpenEx, HKEY_CLASSES_ROOT, "\\", ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, "(none)",
       nullptr},
      {"open below a key under HKCR", Call::OpenEx, classKey, "\\Inner", ERROR_BAD_PATHNAME, ERROR_FILE_NOT_FOUND,
       nullptr, nullptr},
      {"create a new key", Call::Create, kParent, "\\Lead", ERROR_BAD_PATHNAME, ERROR_SUCCESS, nullptr, "(none)"},
      {"create an existing key", Call::Create, kParent, "\\Sub", ERROR_BAD_PATHNAME, ERROR_SUCCESS, nullptr,
       "SOFTWARE\\Paths\\Sub"},
      {"create below HKCR", Call::Create, HKEY_CLASSES_ROOT, "\\TsyMade", ERROR_SUCCESS, ERROR_SUCCESS, "(none)",
       "(none)"},
      {"delete below a key", Call::Delete, kParent, "\\Sub\\Key", ERROR_BAD_PATHNAME, ERROR_FILE_NOT_FOUND, nullptr,
       nullptr},
      {"delete below HKCR", Call::Delete, HKEY_CLASSES_ROOT, "\\TsyGone", ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, nullptr,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const HKEY base = c.base == kParent ? parent_ : c.base;
    const LONG expected = Nt() ? c.nt : c.nine;
    const std::string named = std::string(c.sub).substr(1);  // the key the path names
    const bool existed = KeyExists(base, named.c_str());
    HKEY key = 12345;
    SetLastError(kPoison);
    LONG result = 0;
    switch (c.call) {
      case Call::Open: result = RegOpenKeyA(base, c.sub, &key); break;
      case Call::OpenEx: result = RegOpenKeyExA(base, c.sub, 0, KEY_READ, &key); break;
      case Call::Create:
        result = RegCreateKeyExA(base, c.sub, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        break;
      case Call::Delete: result = RegDeleteKeyA(base, c.sub); break;
    }
    EXPECT_EQ(result, expected);
    EXPECT_EQ(GetLastError(), expected == ERROR_SUCCESS ? kPoison : static_cast<DWORD>(expected));
    if (c.call == Call::Delete) {
      EXPECT_EQ(KeyExists(base, named.c_str()), expected != ERROR_SUCCESS);
      continue;
    }
    if (expected != ERROR_SUCCESS) {
      EXPECT_EQ(key, 0u);
      EXPECT_EQ(KeyExists(base, named.c_str()), existed) << "nothing is made";
      continue;
    }
    EXPECT_NE(key, base) << "a new handle, also for the key itself";
    EXPECT_EQ(At(key), Nt() ? c.opensNt : c.opensNine);
    RegCloseKey(key);
  }
  EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, "TsyMade"));
  EXPECT_EQ(KeyExists(parent_, "Lead"), !Nt());
  RegCloseKey(classKey);
}

TEST_P(RegistryAnswersTest, KeyPathsWithDoubledOrTrailingSeparatorsCreateAndDelete) {
  struct Case {
    const char* sub;
    DWORD disposition;
    const char* key;  // the key then there, below the parent
  } cases[] = {
      {"New\\Key\\\\", REG_CREATED_NEW_KEY, "New\\Key"},
      {"Twice\\\\Key", REG_CREATED_NEW_KEY, "Twice\\Key"},
      {"Sub\\Key\\\\", REG_OPENED_EXISTING_KEY, "Sub\\Key"},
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
  EXPECT_EQ(RegDeleteKeyA(parent_, "New\\\\Key\\\\"), ERROR_SUCCESS);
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
        char name[8] = {};
        DWORD cch = sizeof name;
        DWORD index = std::string(c.name) == "bare" ? 1 : 2;  // after "at"
        result =
            RegEnumValueA(parent_, index, name, &cch, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size);
        EXPECT_STREQ(name, result == ERROR_SUCCESS ? c.name : "");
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

// RegEnumValueA on 234, for a name or data too long alike: the needed data
// size comes back and nothing else; the name, its length and the type stay
// as the caller left them.
TEST_P(RegistryAnswersTest, EnumValueOnMoreDataReportsOnlyTheDataSize) {
  HKEY key = CreateKey(parent_, "Enum");
  ASSERT_EQ(SetString(key, "Text", "data"), ERROR_SUCCESS);  // 5 bytes with the NUL
  constexpr DWORD kUntouchedType = 0xDEADBEEF;
  struct Case {
    const char* what;
    DWORD nameRoom;
    DWORD dataRoom;  // 0: no data buffer
    LONG result;
  } cases[] = {
      {"both fit", 8, 8, ERROR_SUCCESS},
      {"the data does not fit", 8, 2, ERROR_MORE_DATA},
      {"the name does not fit", 4, 8, ERROR_MORE_DATA},
      {"neither fits", 4, 2, ERROR_MORE_DATA},
      {"the name does not fit, no data buffer", 4, 0, ERROR_MORE_DATA},
      {"the size alone", 8, 0, ERROR_SUCCESS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string name(16, kUnwritten), data(16, kUnwritten);
    DWORD cch = c.nameRoom, type = kUntouchedType, size = c.dataRoom;
    SetLastError(kPoison);
    LONG result = RegEnumValueA(key, 0, name.data(), &cch, nullptr, &type,
                                c.dataRoom ? reinterpret_cast<BYTE*>(data.data()) : nullptr, &size);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(GetLastError(), result == ERROR_SUCCESS ? kPoison : static_cast<DWORD>(result));
    EXPECT_EQ(size, 5u);
    if (result == ERROR_SUCCESS) {
      EXPECT_EQ(name.substr(0, 5), Bytes("Text\0"));
      EXPECT_EQ(cch, 4u);
      EXPECT_EQ(type, REG_SZ);
    } else {
      EXPECT_EQ(name, std::string(16, kUnwritten));
      EXPECT_EQ(cch, c.nameRoom);
      EXPECT_EQ(type, kUntouchedType);
    }
    EXPECT_EQ(data.substr(0, 5), result == ERROR_SUCCESS && c.dataRoom ? Bytes("data\0") : std::string(5, kUnwritten));
  }
  RegCloseKey(key);
}

// RegQueryValueExA: a missing value sets the size to 0; the type and the
// size may be one variable, which ends holding the size.
TEST_P(RegistryAnswersTest, QueryValueSizesAMissingValueAsNothingAndTakesOneVariableForTypeAndSize) {
  struct Case {
    const char* what;
    const char* name;
    DWORD in;       // the variable given for the size (and the type when shared)
    bool shared;    // one variable for type and size
    bool withData;  // a 16-byte buffer
    LONG result;
    DWORD out;         // the size variable afterwards
    std::string data;  // the buffer's first bytes afterwards
  } cases[] = {
      {"missing, with a buffer", "none", 16, false, true, ERROR_FILE_NOT_FOUND, 0, std::string(4, kUnwritten)},
      {"missing, size only", "none", 16, false, false, ERROR_FILE_NOT_FOUND, 0, ""},
      {"shared, size only", "at", 0, true, false, ERROR_SUCCESS, 15, ""},
      {"shared, with room", "at", 16, true, true, ERROR_SUCCESS, 15, Bytes("SOFTWARE\\Paths\0")},
      {"shared, too little room", "at", 2, true, true, ERROR_MORE_DATA, 15, std::string(4, kUnwritten)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string buffer(16, kUnwritten);
    DWORD size = c.in, type = 0xDEADBEEF;
    SetLastError(kPoison);
    LONG result = RegQueryValueExA(parent_, c.name, nullptr, c.shared ? &size : &type,
                                   c.withData ? reinterpret_cast<BYTE*>(buffer.data()) : nullptr, &size);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(GetLastError(), result == ERROR_SUCCESS ? kPoison : static_cast<DWORD>(result));
    EXPECT_EQ(size, c.out);
    if (!c.shared) {
      EXPECT_EQ(type, 0xDEADBEEFu) << "a missing value has no type";
    }
    EXPECT_EQ(buffer.substr(0, c.data.size()), c.data);
  }
}

// RegOpenKeyA without a path gives the handle it was given back, whatever
// it is; a handle that names no key leaves the caller's variable alone.
TEST_P(RegistryAnswersTest, OpenWithoutAPathGivesTheHandleBackAndABadHandleLeavesTheResult) {
  constexpr HKEY kSeed = 0x5EED;
  constexpr HKEY kNewHandle = 1;  // any new handle
  struct Case {
    const char* what;
    bool extended;
    HKEY base;  // 0 stands for the test's parent key where `parent` is set
    bool parent;
    const char* sub;
    LONG result;
    HKEY out;
  } cases[] = {
      {"HKCU, NULL", false, HKEY_CURRENT_USER, false, nullptr, ERROR_SUCCESS, HKEY_CURRENT_USER},
      {"HKCU, \"\"", false, HKEY_CURRENT_USER, false, "", ERROR_SUCCESS, HKEY_CURRENT_USER},
      {"an open key, \"\"", false, 0, true, "", ERROR_SUCCESS, 0},
      {"NULL, NULL", false, 0, false, nullptr, ERROR_SUCCESS, 0},
      {"NULL, a path", false, 0, false, "Software", ERROR_INVALID_HANDLE, kSeed},
      {"an unknown handle, a path", false, 0x1234, false, "Software", ERROR_INVALID_HANDLE, kSeed},
      {"HKCU, a missing key", false, HKEY_CURRENT_USER, false, "Missing", ERROR_FILE_NOT_FOUND, 0},
      {"Ex: NULL, a path", true, 0, false, "Software", ERROR_INVALID_HANDLE, kSeed},
      {"Ex: HKCU, \"\"", true, HKEY_CURRENT_USER, false, "", ERROR_SUCCESS, kNewHandle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const HKEY base = c.parent ? parent_ : c.base;
    HKEY out = kSeed;
    SetLastError(kPoison);
    LONG result = c.extended ? RegOpenKeyExA(base, c.sub, 0, KEY_READ, &out) : RegOpenKeyA(base, c.sub, &out);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(GetLastError(), result == ERROR_SUCCESS ? kPoison : static_cast<DWORD>(result));
    if (c.out == kNewHandle) {
      EXPECT_NE(out, kSeed);
      EXPECT_NE(out, base);
      EXPECT_EQ(RegCloseKey(out), ERROR_SUCCESS);
    } else {
      EXPECT_EQ(out, c.parent ? parent_ : c.out);
    }
  }
  SetLastError(kPoison);
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, nullptr, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // The handle given back is the same one: closing it closes the original.
  HKEY same = 0;
  ASSERT_EQ(RegOpenKeyA(parent_, "", &same), ERROR_SUCCESS);
  EXPECT_EQ(At(same), "SOFTWARE\\Paths");
}

// Creation asks nothing of the handle's rights: a key opened for
// notification alone takes new subkeys. NT keeps every key under a
// volatile one volatile (1021 for a lasting one); 9x knows no such rule.
TEST_P(RegistryAnswersTest, CreationIgnoresTheHandlesRightsAndNtKeepsVolatileTreesVolatile) {
  HKEY notify = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Paths", 0, KEY_NOTIFY, &notify), ERROR_SUCCESS);
  HKEY session = CreateKey(parent_, "Session", REG_OPTION_VOLATILE);
  struct Case {
    const char* what;
    HKEY base;
    const char* sub;
    DWORD options;
    LONG nt, nine;
    const char* made;  // below the parent
  } cases[] = {
      {"under a notify-only handle", notify, "ByNotify", 0, ERROR_SUCCESS, ERROR_SUCCESS, "ByNotify"},
      {"a lasting key under a volatile one", session, "Lasting", 0, ERROR_CHILD_MUST_BE_VOLATILE, ERROR_SUCCESS,
       "Session\\Lasting"},
      {"a volatile key under a volatile one", session, "Passing", REG_OPTION_VOLATILE, ERROR_SUCCESS, ERROR_SUCCESS,
       "Session\\Passing"},
      {"an existing volatile key, opened as lasting", session, "Passing", 0, ERROR_SUCCESS, ERROR_SUCCESS,
       "Session\\Passing"},
      {"a lasting path through a volatile key", parent_, "Session\\Deeper\\Lasting", 0, ERROR_CHILD_MUST_BE_VOLATILE,
       ERROR_SUCCESS, "Session\\Deeper"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LONG expected = Nt() ? c.nt : c.nine;
    HKEY key = 12345;
    SetLastError(kPoison);
    LONG result = RegCreateKeyExA(c.base, c.sub, 0, nullptr, c.options, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    EXPECT_EQ(result, expected);
    EXPECT_EQ(GetLastError(), expected == ERROR_SUCCESS ? kPoison : static_cast<DWORD>(expected));
    EXPECT_EQ(KeyExists(parent_, c.made), expected == ERROR_SUCCESS);
    if (result == ERROR_SUCCESS) RegCloseKey(key);
  }
  RegCloseKey(session);
  RegCloseKey(notify);
}

// RegDeleteKeyA with a NULL path deletes nothing; "" deletes the key itself.
TEST_P(RegistryAnswersTest, DeleteKeyWithoutAPathDeletesNothing) {
  HKEY key = CreateKey(parent_, "Doomed");
  const LONG expected = Nt() ? ERROR_INVALID_PARAMETER : ERROR_ACCESS_DENIED;
  SetLastError(kPoison);
  EXPECT_EQ(RegDeleteKeyA(key, nullptr), expected);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(expected));
  EXPECT_TRUE(KeyExists(parent_, "Doomed"));
  SetLastError(kPoison);
  EXPECT_EQ(RegDeleteKeyA(key, ""), ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), kPoison);
  EXPECT_FALSE(KeyExists(parent_, "Doomed"));
  RegCloseKey(key);
}

INSTANTIATE_TEST_SUITE_P(Families, RegistryAnswersTest, ::testing::Values(OsKind::WinXP, OsKind::Win98),
                         [](const auto& info) { return info.param == OsKind::WinXP ? "XP" : "Win98"; });

}  // namespace
}  // namespace tessaly::testing
