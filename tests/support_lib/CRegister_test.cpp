// CRegister over the emulated registry: reading, writing and deleting by
// root, path and name, with the edge cases of its algorithms.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/registry/registry_import.h"
#include "support/CRegister.h"
#include "fixtures/registry_calls.h"
#include "fixtures/temp_machine.h"

using namespace tessaly::testing;
using platform::Grant;
using platform::OsKind;
using platform::UserKind;

namespace {

// The HKEY constants cast to the 32-bit root numbers that CRegister takes in place of handles.
constexpr std::int32_t kHKLM = static_cast<std::int32_t>(HKEY_LOCAL_MACHINE);
constexpr std::int32_t kHKCU = static_cast<std::int32_t>(HKEY_CURRENT_USER);
constexpr char kTestKey[] = "SOFTWARE\\TESSALY\\Test";

// Plants raw values as another writer would.
void Plant(const char* name, DWORD type, const std::string& data) {
  // CreateKey also opens an existing key, so each Plant adds a value to the same test key. A null
  // name sets the key's default value.
  HKEY key = CreateKey(HKEY_LOCAL_MACHINE, kTestKey);
  ASSERT_EQ(SetValue(key, name, type, data), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST(CRegisterRead, GetSettingTable) {
  TempMachine scratch;
  Plant("Text", REG_SZ, Bytes("abc\0"));
  Plant("EmptyText", REG_SZ, Bytes("\0"));
  Plant("NoBytes", REG_SZ, "");
  // Another tool's string without its NUL, as the hive holds it; the same
  // bytes written through the NT family's ANSI call get their NUL.
  platform::registry::ImportRegistryText(scratch.machine(),
                                         "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\Test]\n"
                                         "\"NoNul\"=hex(1):61,62,63\n");
  Plant("NoNulWritten", REG_SZ, "abc");
  Plant("Dword", REG_DWORD, Bytes("\x2C\x01\x00\x00"));
  Plant(nullptr, REG_SZ, Bytes("default value\0"));
  struct Case {
    const char* what;
    std::string section;
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {"string", kTestKey, "Text", "abc"},
      {"empty string is not the default", kTestKey, "EmptyText", ""},
      {"no bytes gives the default", kTestKey, "NoBytes", "DEF"},
      {"string stored without NUL loses its last character", kTestKey, "NoNul", "ab"},
      {"string written without NUL is stored with one", kTestKey, "NoNulWritten", "abc"},
      {"type is not looked at", kTestKey, "Dword", Bytes("\x2C\x01\x00")},
      {"missing value", kTestKey, "Missing", "DEF"},
      {"missing key", "SOFTWARE\\TESSALY\\Missing", "Text", "DEF"},
      {"* is the default value", kTestKey, "*", "default value"},
      {"empty name is the default value", kTestKey, "", "default value"},
      {"one backslash trimmed at each end", "\\SOFTWARE\\TESSALY\\Test\\", "Text", "abc"},
      {"a second leading backslash reaches the registry, which refuses it", "\\\\SOFTWARE\\TESSALY\\Test", "Text",
       "DEF"},
      {"name is case-insensitive", "software\\tessaly\\TEST", "TEXT", "abc"},
  };
  CRegister reg;
  // Per these cases, REGGetSetting drops the stored data's last byte whatever it is: "abc\0" gives
  // "abc", unterminated "abc" gives "ab", and the DWORD's four bytes give three raw ones. Zero
  // stored bytes, or a failed open or query, give the default.
  for (const Case& c : cases) EXPECT_EQ(reg.REGGetSetting(kHKLM, c.section, c.name, "DEF"), c.expected) << c.what;
}

TEST(CRegisterRead, NumberTable) {
  TempMachine scratch;
  Plant("Dword", REG_DWORD, Bytes("\x2C\x01\x00\x00"));
  Plant("HighBit", REG_DWORD, Bytes("\x00\x00\x00\x80"));
  Plant("One", REG_SZ, Bytes("1\0"));
  Plant("NoBytes", REG_BINARY, "");
  Plant("Eight", REG_BINARY, std::string(8, '\xFF'));
  struct Case {
    const char* name;
    double expected;
  };
  // Bytes read as a little-endian unsigned number of any length. 2C 01 00 00 is 0x12C = 300. The
  // high bit gives 2147483648, not a negative. "1\0" is 0x31 = 49. Eight 0xFF bytes give 2^64 - 1
  // as a double.
  const Case cases[] = {
      {"Dword", 300.0}, {"HighBit", 2147483648.0}, {"One", 49.0},
      {"Missing", 0.0}, {"NoBytes", 0.0},          {"Eight", 18446744073709551615.0},
  };
  CRegister reg;
  for (const Case& c : cases) EXPECT_EQ(reg.myREGGetSetting(kHKLM, kTestKey, c.name, 0), c.expected) << c.name;
  EXPECT_EQ(reg.myREGGetSetting(kHKLM, kTestKey, "Missing", 7.5), 7.5);
  EXPECT_EQ(reg.myREGGetSetting(kHKLM, "SOFTWARE\\Nowhere", "Dword", 3), 3);
}

TEST(CRegisterRead, ReadOnlyKeyIsReadAfterTheRefusedFullOpen) {
  TempMachine scratch;
  Plant("Hide", REG_SZ, Bytes("True\0"));
  Plant("Count", REG_DWORD, Bytes("\x05\x00\x00\x00"));
  CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\Hidden");
  // Only the Hidden key is denied outright. On the test key the limited user is still refused full
  // access.
  scratch.ReopenAsLimitedUser({{"HKLM\\SOFTWARE\\TESSALY\\Hidden", Grant::None}});

  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kTestKey, 0, KEY_ALL_ACCESS, &key), ERROR_ACCESS_DENIED);
  CRegister reg;
  // Reads still succeed after the refused full-access open. Saves and deletes fail and leave the
  // value as it was.
  EXPECT_EQ(reg.REGGetSetting(kHKLM, kTestKey, "Hide", "False"), "True");
  EXPECT_EQ(reg.myREGGetSetting(kHKLM, kTestKey, "Count", 0), 5.0);
  EXPECT_FALSE(reg.REGSaveSetting(kHKLM, kTestKey, "Hide", "False"));
  EXPECT_FALSE(reg.REGDeleteSetting(kHKLM, kTestKey, "Hide"));
  EXPECT_EQ(reg.REGGetSetting(kHKLM, kTestKey, "Hide", "False"), "True");
  // With Grant::None even the read fails, so the default comes back.
  EXPECT_EQ(reg.REGGetSetting(kHKLM, "SOFTWARE\\TESSALY\\Hidden", "*", "none"), "none");
  // The user's own hive is writable.
  EXPECT_TRUE(reg.REGSaveSetting(kHKCU, "Software\\TESSALY", "x", "y"));
}

TEST(CRegisterWrite, SaveSettingTable) {
  TempMachine scratch;
  CRegister reg;
  // A save creates every missing key along the path. The value is stored as REG_SZ with one NUL.
  EXPECT_TRUE(reg.REGSaveSetting(kHKLM, "SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS\\Deep", "Value", "text"));
  EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS\\Deep", "Value"),
            (TypedData{REG_SZ, Bytes("text\0")}))
      << "stored as REG_SZ with its NUL";
  // "*" names the default value. One backslash is trimmed at each end, so the value lands under
  // SOFTWARE\TESSALY\Trimmed with a null name.
  EXPECT_TRUE(reg.REGSaveSetting(kHKLM, "\\SOFTWARE\\TESSALY\\Trimmed\\", "*", "dflt"));
  EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\Trimmed", nullptr),
            (TypedData{REG_SZ, Bytes("dflt\0")}));
  // An empty name also writes the default value, read back here through "*".
  EXPECT_TRUE(reg.REGSaveSetting(kHKLM, kTestKey, "", "empty name"));
  EXPECT_EQ(reg.REGGetSetting(kHKLM, kTestKey, "*", ""), "empty name");
  // Empty text is stored as a lone NUL, which reads back as an empty string, not the default.
  EXPECT_TRUE(reg.REGSaveSetting(kHKLM, kTestKey, "Empty", ""));
  EXPECT_EQ(reg.REGGetSetting(kHKLM, kTestKey, "Empty", "DEF"), "");
  // Of two leading backslashes one is trimmed; NT refuses the other.
  EXPECT_FALSE(reg.REGSaveSetting(kHKLM, "\\\\SOFTWARE\\X", "a", "b"));
  // The refused save leaves no key behind.
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\X"));
}

TEST(CRegisterWrite, FailedWriteAfterASuccessfulOpenIsFalse) {
  TempMachine scratch(OsKind::Win98);
  CRegister reg;
  // The open succeeds, the 9x size limit refuses the write, the close succeeds.
  EXPECT_FALSE(reg.REGSaveSetting(kHKLM, kTestKey, "Big", std::string(16300, 'x')));
  EXPECT_TRUE(reg.REGSaveSetting(kHKLM, kTestKey, "Fits", std::string(16299, 'x')));
  // The refused write leaves no value, so the read gives the default.
  EXPECT_EQ(reg.REGGetSetting(kHKLM, kTestKey, "Big", "none"), "none");
}

TEST(CRegisterDelete, DeleteSettingTable) {
  TempMachine scratch;
  CRegister reg;
  Plant("Value", REG_SZ, Bytes("v\0"));
  Plant(nullptr, REG_SZ, Bytes("d\0"));
  EXPECT_TRUE(reg.REGDeleteSetting(kHKLM, kTestKey, "Value"));
  // Delete is true only when something was removed.
  EXPECT_FALSE(reg.REGDeleteSetting(kHKLM, kTestKey, "Value")) << "already gone";
  // The padded path is trimmed as for reads, and "*" deletes the default value.
  EXPECT_TRUE(reg.REGDeleteSetting(kHKLM, std::string("\\").append(kTestKey).append("\\"), "*"));
  EXPECT_FALSE(QueryValue(HKEY_LOCAL_MACHINE, kTestKey, nullptr).has_value());
  EXPECT_FALSE(reg.REGDeleteSetting(kHKLM, "SOFTWARE\\Missing", "Value"));

  // An empty name deletes the key, its path taken untrimmed: the registry
  // takes trailing and doubled backslashes, and NT refuses a leading one.
  for (const char* path : {"SOFTWARE\\TESSALY\\Gone\\", "SOFTWARE\\\\TESSALY\\Gone"}) {
    CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\Gone");
    EXPECT_TRUE(reg.REGDeleteSetting(kHKLM, path, "")) << path;
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\Gone")) << path;
  }
  CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\Gone");
  EXPECT_FALSE(reg.REGDeleteSetting(kHKLM, "\\SOFTWARE\\TESSALY\\Gone", ""));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\Gone"));

  // Never a root.
  EXPECT_FALSE(reg.REGDeleteSetting(kHKLM, "", ""));
  EXPECT_FALSE(reg.REGDeleteSetting(kHKCU, "", ""));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE"));
}

TEST(CRegisterDelete, KeyWithSubkeysByFamily) {
  for (OsKind os : {OsKind::WinXP, OsKind::Win98}) {
    TempMachine scratch(os);
    CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\TempU\\Child");
    CRegister reg;
    bool nine = os == OsKind::Win98;
    // Deleting a key with a subkey follows the OS family. On 9x the key goes with its child and
    // the call is true. On XP the call fails and the child remains.
    EXPECT_EQ(reg.REGDeleteSetting(kHKLM, "SOFTWARE\\TESSALY\\TempU", ""), nine);
    EXPECT_EQ(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\TempU\\Child"), !nine);
  }
}

TEST(CRegisterDelete, LimitedUserCannotOpenTheRootForAKeyDelete) {
  TempMachine scratch;
  CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\Mine");
  scratch.ReopenAsLimitedUser({{"HKLM\\SOFTWARE\\TESSALY\\Mine", Grant::Full}});
  CRegister reg;
  // The delete fails even though the key itself is fully granted, because opening the root for the
  // delete is refused to the limited user.
  EXPECT_FALSE(reg.REGDeleteSetting(kHKLM, "SOFTWARE\\TESSALY\\Mine", ""));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\Mine"));
  // The key itself could be deleted directly.
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\Mine"), ERROR_SUCCESS);
}

TEST(CRegisterKeys, GetAllKeysListsDirectSubkeysInOrder) {
  TempMachine scratch;
  // Created out of order, in mixed case, with a grandchild under Beta.
  for (const char* sub : {"Zeta", "alpha", "Beta\\Deeper"})
    CreateKey(HKEY_LOCAL_MACHINE, (std::string(kTestKey) + "\\" + sub).c_str());
  CRegister reg;
  std::int32_t root = kHKLM;
  std::string path = kTestKey;
  // Only direct subkeys are listed, so Deeper is absent. They come in the registry's enumeration
  // order, which here is alphabetical regardless of case.
  EXPECT_EQ(reg.GetAllKeys(root, path), (std::vector<std::string>{"alpha", "Beta", "Zeta"}));
  std::string trailing = path + "\\";
  EXPECT_EQ(reg.GetAllKeys(root, trailing), (std::vector<std::string>{"alpha", "Beta", "Zeta"}))
      << "the registry takes the untrimmed path";
  std::string leading = "\\" + path;
  EXPECT_TRUE(reg.GetAllKeys(root, leading).empty()) << "NT refuses a leading backslash";
  std::string missing = "SOFTWARE\\Missing";
  EXPECT_TRUE(reg.GetAllKeys(root, missing).empty());
  std::string leaf = path + "\\Zeta";
  // A key without subkeys gives an empty list, the same as a missing key.
  EXPECT_TRUE(reg.GetAllKeys(root, leaf).empty());
}

}  // namespace
