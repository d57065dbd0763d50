// Per-key rights of the current user on the NT family, from the defaults of
// admins and limited users and from the [Access] rules.
#include <gtest/gtest.h>

#include "fixtures/registry_calls.h"
#include "fixtures/temp_machine.h"

using namespace tessaly::testing;
using platform::AccessRule;
using platform::Grant;
using platform::OsKind;
using platform::UserKind;

namespace {

// Builds keys as the admin would, then opens the folder as `user` with `rules`.
struct LimitedMachine {
  // Defaults to a WinXP machine with no extra rules, so the limited user's built-in defaults
  // apply.
  explicit LimitedMachine(std::vector<AccessRule> rules = {}, OsKind os = OsKind::WinXP)
      : scratch(Limited(std::move(rules), os)) {}
  // Starts from the test builder for `os`, then sets the limited user kind and puts `rules` into
  // the description the machine opens with.
  static platform::MachineBuilder Limited(std::vector<AccessRule> rules, OsKind os) {
    auto builder = TestMachine(os);
    builder.userKind(UserKind::Limited).description().accessRules = std::move(rules);
    return builder;
  }
  TempMachine scratch;
};

TEST(RegistryAccess, LimitedUserReadsHklmAndWritesHkcu) {
  LimitedMachine limited;
  struct Case {
    HKEY root;
    const char* path;
    REGSAM sam;
    LONG expected;
  };
  // On HKLM\SOFTWARE every mask that holds a write right is refused, whether named or given as a
  // raw number, while read-only masks pass; the root keys and .DEFAULT refuse full access, and
  // only HKCU grants it.
  const Case cases[] = {
      {HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_ALL_ACCESS, ERROR_ACCESS_DENIED},
      {HKEY_LOCAL_MACHINE, "SOFTWARE", 0x3F, ERROR_ACCESS_DENIED},
      {HKEY_LOCAL_MACHINE, "SOFTWARE", 0x2003F, ERROR_ACCESS_DENIED},
      {HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_WRITE, ERROR_ACCESS_DENIED},
      {HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_READ, ERROR_SUCCESS},
      {HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_QUERY_VALUE, ERROR_SUCCESS},
      {HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_ENUMERATE_SUB_KEYS, ERROR_SUCCESS},
      {HKEY_LOCAL_MACHINE, "", KEY_ALL_ACCESS, ERROR_ACCESS_DENIED},
      {HKEY_CLASSES_ROOT, "", KEY_ALL_ACCESS, ERROR_ACCESS_DENIED},
      {HKEY_USERS, ".DEFAULT", KEY_ALL_ACCESS, ERROR_ACCESS_DENIED},
      {HKEY_CURRENT_USER, "", KEY_ALL_ACCESS, ERROR_SUCCESS},
  };
  for (const Case& c : cases) {
    HKEY key = 0;
    EXPECT_EQ(RegOpenKeyExA(c.root, c.path, 0, c.sam, &key), c.expected) << c.path << " " << std::hex << c.sam;
    if (key) RegCloseKey(key);
  }
  // RegOpenKeyA opens a read-only key with what it allows.
  HKEY software = 0;
  // RegOpenKeyA takes no mask: where full access is refused it still opens the key read-only, so
  // enumeration works while writes give ERROR_ACCESS_DENIED.
  ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE", &software), 0);
  char name[32];
  EXPECT_EQ(RegEnumKeyA(software, 0, name, sizeof name), 0);
  EXPECT_EQ(SetString(software, "x", "y"), ERROR_ACCESS_DENIED);
  HKEY created = 0;
  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tessaly\\Settings", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &created, nullptr),
            ERROR_ACCESS_DENIED);
  // The refused create leaves no key behind, not even the intermediate Tessaly.
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tessaly"));
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes"), ERROR_ACCESS_DENIED);

  // Under HKCU the limited user may create, write and delete.
  HKEY mine = CreateKey(HKEY_CURRENT_USER, "Software\\Tessaly");
  EXPECT_EQ(SetString(mine, "x", "y"), 0);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Tessaly"), 0);
}

TEST(RegistryAccess, HandlesCarryTheirRights) {
  TempMachine admin;
  HKEY key = CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Rights");
  ASSERT_EQ(SetString(key, "v", "x"), 0);
  CreateKey(key, "Sub");
  struct Case {
    REGSAM sam;
    bool query, set, enumerate;
  };
  // Each case lists which of query, set and enumerate the mask allows; KEY_CREATE_SUB_KEY and
  // KEY_NOTIFY allow none of the three.
  for (const Case& c : {Case{KEY_QUERY_VALUE, true, false, false}, Case{KEY_SET_VALUE, false, true, false},
                        Case{KEY_ENUMERATE_SUB_KEYS, false, false, true}, Case{KEY_CREATE_SUB_KEY, false, false, false},
                        Case{KEY_NOTIFY, false, false, false}, Case{KEY_READ, true, false, true},
                        Case{KEY_ALL_ACCESS, true, true, true}}) {
    HKEY h = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Rights", 0, c.sam, &h), 0);
    // An allowed call may still fail for another reason (e.g. deleting the value "none" that does
    // not exist), so only ERROR_ACCESS_DENIED counts as refused.
    auto expect = [](bool allowed, LONG result) {
      return allowed ? result != ERROR_ACCESS_DENIED : result == ERROR_ACCESS_DENIED;
    };
    DWORD size = 0;
    char name[8];
    HKEY child = 0;
    EXPECT_TRUE(expect(c.query, RegQueryValueExA(h, "v", nullptr, nullptr, nullptr, &size))) << std::hex << c.sam;
    EXPECT_TRUE(expect(c.set, SetString(h, "v", "x"))) << std::hex << c.sam;
    EXPECT_TRUE(expect(c.set, RegDeleteValueA(h, "none"))) << std::hex << c.sam;
    EXPECT_TRUE(expect(c.enumerate, RegEnumKeyA(h, 0, name, sizeof name))) << std::hex << c.sam;
    // Creation asks the new key's parent, not the handle: every mask may.
    EXPECT_EQ(RegCreateKeyExA(h, "New", 0, nullptr, 0, KEY_READ, nullptr, &child, nullptr), ERROR_SUCCESS)
        << std::hex << c.sam;
    RegCloseKey(child);
    // Removes New so each case creates it afresh.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Rights\\New");
    RegCloseKey(h);
  }
  // The rights of the handle do not matter to a delete below it.
  HKEY readOnly = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Rights", 0, KEY_READ, &readOnly), 0);
  EXPECT_EQ(RegDeleteKeyA(readOnly, "Sub"), 0);
}

TEST(RegistryAccess, AccessRulesPickTheLongestMatch) {
  TempMachine scratch;
  CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tessaly");
  // Rules match path prefixes without case, and the longest matching prefix decides, so Locked is
  // read-only inside the otherwise full Tessaly tree; the rule that names no registry root leaves
  // the others in force.
  scratch.ReopenAsLimitedUser({
      {"HKLM\\SOFTWARE\\Tessaly\\", Grant::Full},
      {"hklm\\software\\tessaly\\Locked", Grant::Read},
      {"C:\\Windows", Grant::Read},
  });
  EXPECT_NE(CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tessaly\\Settings"), 0u);
  HKEY key = 0;
  // Refused although the parent allows everything, because the key being made would fall under the
  // Read rule.
  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tessaly\\Locked", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_ACCESS_DENIED)
      << "the new key itself would be read-only";
  // Refused even with KEY_READ: Locked would have to be created on the way to Inner.
  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tessaly\\Locked\\Inner", 0, nullptr, 0, KEY_READ, nullptr,
                            &key, nullptr),
            ERROR_ACCESS_DENIED)
      << "its parent on the way would be read-only";
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tessaly\\Locked"));
  // SOFTWARE has no rule, so the limited default keeps it read-only.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_ALL_ACCESS, &key), ERROR_ACCESS_DENIED);
  // The rule matches the key however its name is cased.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY", 0, KEY_ALL_ACCESS, &key), 0);
}

TEST(RegistryAccess, NoneRulesAndRulesThroughAliases) {
  // The keys exist before the rules apply: build them as an admin first.
  TempMachine scratch;
  CreateKey(HKEY_CLASSES_ROOT, ".secret");
  CreateKey(HKEY_CURRENT_USER, "Software\\Policies");
  // The rules are written through aliases: HKCR applies to the same keys as HKLM\SOFTWARE\Classes,
  // and HKCU applies only to this user's Policies key.
  scratch.ReopenAsLimitedUser({{"HKCR\\.secret", Grant::None}, {"HKCU\\Software\\Policies", Grant::Read}});

  HKEY key = 0;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, ".secret", 0, KEY_QUERY_VALUE, &key), ERROR_ACCESS_DENIED);
  // Reaching the key through HKLM and in other case is still refused by the None rule on its HKCR
  // spelling.
  EXPECT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\.SECRET", &key), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Policies", 0, KEY_ALL_ACCESS, &key), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Policies", 0, KEY_READ, &key), 0);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Policies"), ERROR_ACCESS_DENIED);
  // The Read rule reaches down from Policies, not up, so its parent Software stays fully writable.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_ALL_ACCESS, &key), 0);
}

TEST(RegistryAccess, NineXIgnoresMasksAndRules) {
  // On the 9x family neither the None rule nor the masks have any effect.
  LimitedMachine nine({{"HKLM\\SOFTWARE", Grant::None}}, OsKind::Win98);
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_QUERY_VALUE, &key), 0);
  EXPECT_EQ(SetString(key, "v", "x"), 0) << "the mask is ignored";
  EXPECT_NE(CreateKey(key, "Sub"), 0u);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "", 0, KEY_ALL_ACCESS, &key), 0);
}

}  // namespace
