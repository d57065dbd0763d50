// The advapi32 registry calls: paths, handles, buffer rules, enumeration
// order, names, and failures without a machine.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/cp1252.h"
#include "platform/base/last_error.h"
#include "fixtures/registry_calls.h"
#include "fixtures/temp_machine.h"

using namespace tessaly::testing;
using platform::OsKind;

namespace {

// Each subkey string is opened under SOFTWARE\Paths, whose only child is Child. Trailing or
// doubled trailing separators, any case, NULL and "" all resolve. A leading separator is a path
// error rather than not-found. A doubled separator inside the path does not collapse, so
// "Child\\\\X" is simply missing.
TEST(RegistryPaths, SubKeyRules) {
  TempMachine scratch;
  // CreateKey builds the whole chain, so SOFTWARE\Paths exists as the parent. The handle is closed
  // at once because only the structure is needed.
  HKEY base = CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Paths\\Child");
  RegCloseKey(base);
  // The two lengths straddle the name limit. 255 characters is a legal name, so opening it only
  // fails as missing. 256 characters is refused as a malformed path before any lookup.
  const std::string longName(256, 'n');
  const std::string longestName(255, 'n');
  struct Case {
    const char* sub;
    LONG expected;
  };
  const Case cases[] = {
      {nullptr, ERROR_SUCCESS},
      {"", ERROR_SUCCESS},
      {"Child", ERROR_SUCCESS},
      {"CHILD\\", ERROR_SUCCESS},
      {"child\\\\", ERROR_SUCCESS},
      {"\\Child", ERROR_BAD_PATHNAME},  // NT refuses a leading separator
      {"\\", ERROR_BAD_PATHNAME},
      {"Child\\\\X", ERROR_FILE_NOT_FOUND},
      {"Missing", ERROR_FILE_NOT_FOUND},
      {"Missing\\Deeper", ERROR_FILE_NOT_FOUND},
      {longName.c_str(), ERROR_BAD_PATHNAME},
      {longestName.c_str(), ERROR_FILE_NOT_FOUND},
  };
  HKEY parent = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Paths", 0, KEY_ALL_ACCESS, &parent), 0);
  for (const Case& c : cases) {
    // The nonzero seed lets the failure branch prove that the call cleared the output instead of
    // leaving it as it was.
    HKEY key = 12345;
    EXPECT_EQ(RegOpenKeyExA(parent, c.sub, 0, KEY_READ, &key), c.expected) << (c.sub ? c.sub : "NULL");
    if (c.expected == ERROR_SUCCESS) {
      EXPECT_NE(key, 0u);
      RegCloseKey(key);
    } else {
      EXPECT_EQ(key, 0u) << "the result must be cleared on failure";
      // The thread's last error must carry the same code as the return value.
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.expected));
    }
  }
  // A 255-character name can be created; "*" is an ordinary name.
  EXPECT_NE(CreateKey(parent, longestName.c_str()), 0u);
  EXPECT_NE(CreateKey(parent, "*"), 0u);
  HKEY key = 0;
  // Creation applies the same limit as opening: 256 characters fails with ERROR_BAD_PATHNAME.
  EXPECT_EQ(RegCreateKeyExA(parent, longName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_BAD_PATHNAME);
  EXPECT_FALSE(KeyExists(parent, "Bad"));
  // A line break in a new key's name could not be stored; nothing above it is made.
  for (const char* broken : {"Lines\\a\nb", "Lines\\a\rb"}) {
    EXPECT_EQ(RegCreateKeyExA(parent, broken, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_BAD_PATHNAME);
    EXPECT_EQ(key, 0u);
  }
  EXPECT_FALSE(KeyExists(parent, "Lines"));
}

// Names match in any case, but enumeration reports the spelling used when the key or value was
// first created.
TEST(RegistryKeys, NamesAreCaseInsensitiveAndKeepTheirCase) {
  TempMachine scratch;
  HKEY key = 0;
  DWORD disposition = 0;
  // The first call reports REG_CREATED_NEW_KEY. The second spelling finds the same key, so
  // disposition becomes REG_OPENED_EXISTING_KEY and key now refers to that key.
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\MixedCase", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            &disposition),
            0);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "software\\MIXEDCASE", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            &disposition),
            0);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  ASSERT_EQ(SetString(key, "ValueName", "a"), 0);
  // Because value names match in any case, this overwrites "a". The query below reads "b" through
  // a third spelling.
  ASSERT_EQ(SetString(key, "VALUENAME", "b"), 0);  // the same value
  // The expected REG_SZ bytes include the terminating NUL.
  EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\mixedcase", "valuename"), (TypedData{REG_SZ, Bytes("b\0")}));
  // Windows-1252 case folding: é and É are one name.
  CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Caf\xE9");
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\CAF\xC9"));

  HKEY parent = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &parent), 0);
  char name[32];
  bool found = false;
  // Walks the subkeys of SOFTWARE by index until the call stops returning 0, looking for the first
  // spelling.
  for (DWORD i = 0; RegEnumKeyA(parent, i, name, sizeof name) == 0; ++i) found |= std::strcmp(name, "MixedCase") == 0;
  EXPECT_TRUE(found) << "the first spelling is kept";
  DWORD cch = sizeof name;
  // Value enumeration likewise reports "ValueName", not the later "VALUENAME".
  ASSERT_EQ(RegEnumValueA(key, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_STREQ(name, "ValueName");
}

// Subkeys enumerate in sorted order, while values keep their insertion order.
TEST(RegistryKeys, EnumerationOrder) {
  TempMachine scratch;
  HKEY key = CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Order");
  // The keys are created out of order, so the listing cannot pass by echoing creation order. The
  // comparison is bytewise: "10" comes before "9" because '1' is 0x31 and '9' is 0x39.
  for (const char* sub : {"b", "A", "_x", "a1", "\xE4", "Z", "[", "10", "9"}) CreateKey(key, sub);
  // Sorted by the upper-cased bytes: "_" (0x5F) after "Z", "[" (0x5B) between.
  const std::vector<std::string> sortedKeys = {"10", "9", "A", "a1", "b", "Z", "[", "_x", "\xE4"};
  std::vector<std::string> listed;
  char name[16];
  for (DWORD i = 0; RegEnumKeyA(key, i, name, sizeof name) == 0; ++i) listed.push_back(name);
  EXPECT_EQ(listed, sortedKeys);

  ASSERT_EQ(SetString(key, "second", "2"), 0);
  ASSERT_EQ(SetString(key, "first", "1"), 0);
  ASSERT_EQ(SetString(key, nullptr, "default"), 0);
  ASSERT_EQ(SetString(key, "third", "3"), 0);
  // Writing an existing value under another case replaces its data in place. The enumerated name
  // stays "second".
  ASSERT_EQ(SetString(key, "SECOND", "2 again"), 0);  // keeps its place
  ASSERT_EQ(RegDeleteValueA(key, "first"), 0);
  // A deleted and re-added value is appended, so "First", with its new spelling, ends the list.
  // The default value set earlier enumerates as "" in its own insertion slot.
  ASSERT_EQ(SetString(key, "First", "1 again"), 0);  // moves to the end
  std::vector<std::string> values;
  DWORD cch = sizeof name;
  // cch is in/out: each successful call overwrites it with the name length, so it is reset to the
  // buffer size after every step.
  for (DWORD i = 0; RegEnumValueA(key, i, name, &cch, nullptr, nullptr, nullptr, nullptr) == 0; ++i, cch = sizeof name)
    values.push_back(name);
  EXPECT_EQ(values, (std::vector<std::string>{"second", "", "third", "First"}));
}

TEST(RegistryValues, QueryBufferRules) {
  TempMachine scratch;
  HKEY key = CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Buffers");
  ASSERT_EQ(SetString(key, "Text", "hello"), 0);  // 6 bytes
  ASSERT_EQ(SetValue(key, "Empty", REG_BINARY, ""), 0);

  DWORD type = 99, size = 0;
  // With a null data pointer the call reports only the type and the needed size: "hello" plus its
  // NUL is 6.
  EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, nullptr, &size), 0);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(type, REG_SZ);

  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  // A capacity of 5 is one byte short. The call returns ERROR_MORE_DATA, sets size to the needed 6
  // and writes no byte, which the '#' fill proves.
  size = 5;
  EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(std::string(buffer, 8), std::string(8, '#')) << "untouched on 234";

  // With 8 bytes, exactly 6 are copied and size reports 6. The two trailing '#' show that nothing
  // past the data is touched.
  size = 8;
  EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size), 0);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(std::string(buffer, 8), Bytes("hello\0##"));

  // A data buffer without a size pointer is refused, since its capacity is unknown.
  EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, reinterpret_cast<BYTE*>(buffer), nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // NULL names the default value, and it has not been set yet.
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND)
      << "the default value exists only once set";
  size = 8;
  // A zero-length REG_BINARY value succeeds with size 0.
  EXPECT_EQ(RegQueryValueExA(key, "Empty", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size), 0);
  EXPECT_EQ(size, 0u);

  // "" and NULL both name the default value.
  ASSERT_EQ(SetString(key, "", "dflt"), 0);
  EXPECT_EQ(QueryValue(key, nullptr, nullptr), (TypedData{REG_SZ, Bytes("dflt\0")}));
  // Data NULL with a count is refused; NULL with 0 stores empty data.
  EXPECT_EQ(RegSetValueExA(key, "x", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueExA(key, "x", 0, REG_BINARY, nullptr, 0), 0);
  EXPECT_EQ(QueryValue(key, nullptr, "x"), (TypedData{REG_BINARY, ""}));
  // A line break in a value name could not be stored.
  EXPECT_EQ(SetString(key, "a\nb", "v"), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteValueA(key, "Missing"), ERROR_FILE_NOT_FOUND);
}

TEST(RegistryValues, EnumValueBufferRules) {
  TempMachine scratch;
  HKEY key = CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\EnumValues");
  ASSERT_EQ(SetString(key, "Name", "data"), 0);  // 5 bytes

  char name[8];
  BYTE data[8];
  std::memset(name, '#', sizeof name);
  std::memset(data, '#', sizeof data);
  // cchName counts characters including the NUL, so 4 cannot hold "Name" (5).
  DWORD cchName = 4, type = 0, size = sizeof data;
  // Name too long: nothing written but the data's size.
  EXPECT_EQ(RegEnumValueA(key, 0, name, &cchName, nullptr, &type, data, &size), ERROR_MORE_DATA);
  EXPECT_EQ(cchName, 4u);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(name[0], '#');

  // Name fits, data does not: only the needed size comes back.
  cchName = 5;
  size = 2;
  EXPECT_EQ(RegEnumValueA(key, 0, name, &cchName, nullptr, &type, data, &size), ERROR_MORE_DATA);
  EXPECT_EQ(name[0], '#');
  EXPECT_EQ(cchName, 5u);
  EXPECT_EQ(type, 0u);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(data[0], '#');

  cchName = sizeof name;
  size = 0;
  // A null data pointer with a size pointer succeeds and reports the 5 bytes needed.
  EXPECT_EQ(RegEnumValueA(key, 0, name, &cchName, nullptr, &type, nullptr, &size), 0);
  EXPECT_EQ(size, 5u);
  cchName = sizeof name;
  size = sizeof data;
  EXPECT_EQ(RegEnumValueA(key, 0, name, &cchName, nullptr, &type, data, &size), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), Bytes("data\0"));
  cchName = sizeof name;
  // Index 1 is past the only value. A null name buffer is refused even when every optional output
  // is null.
  EXPECT_EQ(RegEnumValueA(key, 1, name, &cchName, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegEnumValueA(key, 0, nullptr, &cchName, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_PARAMETER);
}

// RegEnumKeyA counts the NUL in cch, while RegEnumKeyExA returns the length without it. The test
// also checks last-write times and the maxima from RegQueryInfoKeyA.
TEST(RegistryKeys, EnumKeyBufferRules) {
  TempMachine scratch;
  HKEY key = CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\EnumKeys");
  CreateKey(key, "Four");
  // The clock argument is in milliseconds: the check below expects 60000 to become 60000 × 10000
  // ticks of 100 ns.
  scratch.clock().Advance(60000);
  CreateKey(key, "Later");

  char name[8];
  std::memset(name, '#', sizeof name);
  // "Four" needs 5 characters with its NUL, so a capacity of 4 fails and writes nothing.
  EXPECT_EQ(RegEnumKeyA(key, 0, name, 4), ERROR_MORE_DATA) << "cch counts the NUL";
  EXPECT_EQ(name[0], '#');
  EXPECT_EQ(RegEnumKeyA(key, 0, name, 5), 0);
  EXPECT_STREQ(name, "Four");
  // Only "Four" and "Later" exist, so index 2 is past the end.
  EXPECT_EQ(RegEnumKeyA(key, 2, name, 8), ERROR_NO_MORE_ITEMS);

  DWORD cch = 4;
  // The class buffer is prefilled so the success call visibly writes an empty class and sets
  // cchClass to 0.
  char cls[4] = "###";
  DWORD cchClass = sizeof cls;
  FILETIME first{}, second{};
  EXPECT_EQ(RegEnumKeyExA(key, 0, name, &cch, nullptr, cls, &cchClass, &first), ERROR_MORE_DATA);
  EXPECT_EQ(cch, 4u) << "unchanged on 234";
  cch = 5;
  EXPECT_EQ(RegEnumKeyExA(key, 0, name, &cch, nullptr, cls, &cchClass, &first), 0);
  EXPECT_EQ(cch, 4u) << "length without the NUL";
  EXPECT_STREQ(cls, "");
  EXPECT_EQ(cchClass, 0u);
  cch = sizeof name;
  EXPECT_EQ(RegEnumKeyExA(key, 1, name, &cch, nullptr, nullptr, nullptr, &second), 0);
  // Joins the two FILETIME halves into one 64-bit count so the times can be compared and
  // subtracted.
  auto asInt = [](FILETIME ft) { return (static_cast<std::int64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; };
  EXPECT_EQ(asInt(first), platform::VirtualClock::kDefaultStart);
  EXPECT_EQ(asInt(second) - asInt(first), 60000 * 10000LL) << "last-write times come from the clock";

  // security starts at 7 so that the check for 0 proves the call wrote it.
  DWORD subkeys = 0, maxSub = 0, values = 0, maxName = 0, maxData = 0, security = 7;
  ASSERT_EQ(SetString(key, "LongestName", "123456789"), 0);
  ASSERT_EQ(SetString(key, "x", "1"), 0);
  EXPECT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, &maxSub, nullptr, &values, &maxName, &maxData,
                             &security, nullptr),
            0);
  EXPECT_EQ(subkeys, 2u);
  // Name maxima exclude the NUL: "Later" is 5 and "LongestName" is 11. maxData counts bytes with
  // the NUL: "123456789" plus NUL is 10.
  EXPECT_EQ(maxSub, 5u);
  EXPECT_EQ(values, 2u);
  EXPECT_EQ(maxName, 11u);
  EXPECT_EQ(maxData, 10u);
  EXPECT_EQ(security, 0u);
}

TEST(RegistryHandles, LifecycleAndDeletedKeys) {
  TempMachine scratch;
  HKEY first = CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Handles");
  HKEY second = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Handles", 0, KEY_ALL_ACCESS, &second), 0);
  // Two opens of the same key give distinct handles, 4 apart.
  EXPECT_EQ(second, first + 4) << "handles come from a counter";

  // Closing a predefined root succeeds without disabling it; later calls still use
  // HKEY_LOCAL_MACHINE.
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), 0);
  // Zero, an arbitrary value that was never issued, and an unknown value in the root range are all
  // refused.
  EXPECT_EQ(RegCloseKey(0), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(0x12345), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(0x80000007u), ERROR_INVALID_HANDLE);

  // After the key is deleted, second stays open but every operation through it reports
  // ERROR_KEY_DELETED, until the close below.
  ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Handles"), 0);
  DWORD size = 0;
  char name[8];
  EXPECT_EQ(RegQueryValueExA(second, "x", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(SetString(second, "x", "y"), ERROR_KEY_DELETED);
  EXPECT_EQ(RegEnumKeyA(second, 0, name, sizeof name), ERROR_KEY_DELETED);
  HKEY child = 0;
  EXPECT_EQ(RegCreateKeyExA(second, "Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(second), 0);
  // The first close released the handle, so a second close is refused.
  EXPECT_EQ(RegCloseKey(second), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Handles"));

  // A key deleted through its own handle.
  HKEY self = CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Self");
  // An empty subkey deletes the key the handle itself refers to. Afterwards the handle reports
  // deletion, and the path finds nothing.
  EXPECT_EQ(RegDeleteKeyA(self, ""), 0);
  EXPECT_EQ(RegFlushKey(self), ERROR_KEY_DELETED);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Self"), ERROR_FILE_NOT_FOUND);
  // Roots and hive top keys stay.
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, ""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, ""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
}

// Only the local machine connects: NULL, "", or "\\" followed by the computer name in any case. A
// bare name, another name or the prefix alone gives ERROR_BAD_NETPATH. On success the output is
// the root passed in.
TEST(RegistryHandles, ConnectRegistry) {
  TempMachine scratch;
  const std::string computer = platform::MachineDescription{}.computerName;
  struct Case {
    std::optional<std::string> name;
    HKEY root;
    LONG expected;
  };
  const Case cases[] = {
      {std::nullopt, HKEY_LOCAL_MACHINE, 0},
      {"", HKEY_USERS, 0},
      {"\\\\" + computer, HKEY_LOCAL_MACHINE, 0},
      {"\\\\" + platform::ToUpper(computer), HKEY_LOCAL_MACHINE, 0},
      {computer, HKEY_LOCAL_MACHINE, ERROR_BAD_NETPATH},
      {"\\\\OTHER-PC", HKEY_LOCAL_MACHINE, ERROR_BAD_NETPATH},
      {"\\\\", HKEY_LOCAL_MACHINE, ERROR_BAD_NETPATH},
      {"", 0x1234, ERROR_INVALID_HANDLE},
      {"", HKEY_DYN_DATA, ERROR_INVALID_HANDLE},  // NT has none
  };
  for (const Case& c : cases) {
    // The sentinel 77 checks that the output becomes the root on success and 0 on every failure.
    HKEY out = 77;
    EXPECT_EQ(RegConnectRegistryA(c.name ? c.name->c_str() : nullptr, c.root, &out), c.expected)
        << (c.name ? *c.name : "NULL");
    EXPECT_EQ(out, c.expected == 0 ? c.root : 0u);
  }
  // A null output pointer is refused.
  EXPECT_EQ(RegConnectRegistryA(nullptr, HKEY_LOCAL_MACHINE, nullptr), ERROR_INVALID_PARAMETER);
}

// No TempMachine exists here, so every call returns ERROR_INVALID_HANDLE, even RegCloseKey on the
// root that succeeds when a machine is present.
TEST(RegistryHandles, EveryCallFailsCleanlyWithoutAMachine) {
  HKEY key = 5;
  DWORD size = 0, disposition = 0, cch = 8;
  char name[8];
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
  // With a machine, a failed open clears the output to 0. Here the output keeps the caller's 5.
  EXPECT_EQ(key, 5u) << "no key to open: the caller's variable stays";
  EXPECT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE", &key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
            ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueExA(HKEY_LOCAL_MACHINE, "x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegSetValueExA(HKEY_LOCAL_MACHINE, "x", 0, REG_SZ, nullptr, 0), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegDeleteValueA(HKEY_LOCAL_MACHINE, "x"), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "x"), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegEnumKeyA(HKEY_LOCAL_MACHINE, 0, name, 8), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegEnumKeyExA(HKEY_LOCAL_MACHINE, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegEnumValueA(HKEY_LOCAL_MACHINE, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryInfoKeyA(HKEY_LOCAL_MACHINE, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr),
            ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegConnectRegistryA(nullptr, HKEY_LOCAL_MACHINE, &key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegFlushKey(HKEY_LOCAL_MACHINE), ERROR_INVALID_HANDLE);
}

}  // namespace
