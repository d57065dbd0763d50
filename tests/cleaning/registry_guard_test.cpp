// Registry rows that would unregister a profile, the Program Files or shell
// folders, or the program's own settings, or that would empty a hive's
// root, are refused whole with a log line; rows beside them still run.
#include "cleaning/RegistryHelper.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "hive_snapshot.h"
#include "fixtures/registry_calls.h"

namespace tessaly::testing {
namespace {

using platform::OsKind;

// Hive loaded into each test machine. It holds the keys and values the refused rows point at, plus
// neighbours (recent documents, a Run value, a plain value under CurrentVersion) that unguarded
// rows may still delete.
const char* const kHive = R"(
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\ProfileList]
"ProfilesDirectory"=hex(2):25,53,79,73,74,65,6d,44,72,69,76,65,25,5c,44,6f,63,73,00
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\ProfileList\S-1-5-21-7-7-7-1004]
"ProfileImagePath"="C:\\Documents and Settings\\Ann"
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\ProfileList\ann]
"ProfileImagePath"="C:\\WINDOWS\\Profiles\\ann"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion]
"Other"="x"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders]
"Common Desktop"="C:\\Documents and Settings\\All Users\\Desktop"
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\RecentDocs]
"a"="x"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run]
"Tessaly"="C:\\Program Files\\Tessaly\\tsy.exe /STARTRUN"
[HKEY_LOCAL_MACHINE\SOFTWARE\TESSALY\SETTINGS\OPTIONS]
"CleanThis"="1"
[HKEY_LOCAL_MACHINE\SOFTWARE\DMW\Velotune]
"Mode"="1"
[HKEY_CURRENT_USER\Software\VB and VBA Program Settings\tsy\skin]
"skin"="Skin2"
)";

// Rows are built from this path plus a suffix. As the helper tests show, "- TSYRegKey" deletes the
// key, "- TSYRegSubKeys" empties it but keeps it, and "+ Value`= name" deletes one value.
constexpr const char* kNtList = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
// Written without a root, so it can be placed under HKEY_CURRENT_USER or under HKEY_USERS\<sid>.
constexpr const char* kUserShell = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// One row that must be refused, paired with the "Key not deleted" log line it must produce.
struct Refused {
  std::string entry;
  std::string key;  // as the log line names it
  // Text the log line carries after the key and ": ".
  const char* reason;
};

// Builds the table with sid spliced into the HKEY_USERS rows. Example: the ProfilesDirectory row
// has no blank after "+", yet its expected log key reads "+ Value`= ProfilesDirectory". The
// lower-case profile-list row is logged with an upper-case root but keeps the rest of its
// spelling, doubled backslashes included.
std::vector<Refused> RefusedEntries(const std::string& sid) {
  const std::string ann = std::string(kNtList) + "\\S-1-5-21-7-7-7-1004";
  const std::string cv = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
  return {
      {std::string(kNtList) + "- TSYRegKey", kNtList, "it is the user profile list"},
      {std::string(kNtList) + " - TSYRegSubKeys", kNtList, "it is the user profile list"},
      {"hkey_local_machine\\software\\microsoft\\WINDOWS NT\\\\currentversion\\profilelist\\\\- TSYRegKey",
       "HKEY_LOCAL_MACHINE\\software\\microsoft\\WINDOWS NT\\\\currentversion\\profilelist\\\\",
       "it is the user profile list"},
      {ann + "- TSYRegKey", ann, "it is in the user profile list"},
      {ann + "+ Value`= ProfileImagePath", ann + "+ Value`= ProfileImagePath", "it is in the user profile list"},
      {std::string(kNtList) + "+Value`= ProfilesDirectory", std::string(kNtList) + "+ Value`= ProfilesDirectory",
       "it is in the user profile list"},
      {cv + "\\ProfileList\\ann- TSYRegKey", cv + "\\ProfileList\\ann", "it is in the user profile list"},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT- TSYRegSubKeys",
       "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT", "it holds the user profile list"},
      {cv + "+ Value`= ProgramFilesDir", cv + "+ Value`= ProgramFilesDir",
       "its value ProgramFilesDir names the Program Files folder"},
      {cv + "- TSYRegSubKeys", cv, "it holds the user profile list"},
      {cv + "\\Explorer\\Shell Folders- TSYRegKey", cv + "\\Explorer\\Shell Folders",
       "it is the shell folders of all users"},
      {"HKEY_CURRENT_USER\\" + std::string(kUserShell) + "+ Value`= Cookies",
       "HKEY_CURRENT_USER\\" + std::string(kUserShell) + "+ Value`= Cookies", "it is in the user's shell folders"},
      {"HKEY_USERS\\" + sid + "\\" + kUserShell + "- TSYRegKey", "HKEY_USERS\\" + sid + "\\" + kUserShell,
       "it is the user's shell folders"},
      {"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer- TSYRegSubKeys",
       "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer",
       "it holds the user's shell folders"},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY- TSYRegKey", "HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY",
       "it is the program's settings"},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS+ Value`= CleanThis",
       "HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS+ Value`= CleanThis",
       "it is in the program's settings"},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\DMW- TSYRegKey", "HKEY_LOCAL_MACHINE\\SOFTWARE\\DMW",
       "it holds the Velotune settings"},
      {"HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings- TSYRegSubKeys",
       "HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings", "it holds the program's settings of the user"},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE- TSYRegSubKeys", "HKEY_LOCAL_MACHINE\\SOFTWARE", "it is a hive's root"},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes- TSYRegSubKeys", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes",
       "it is a hive's root"},
      {"HKEY_USERS\\.DEFAULT- TSYRegSubKeys", "HKEY_USERS\\.DEFAULT", "it is a hive's root"},
      {"HKEY_USERS\\" + sid + "- TSYRegKey", "HKEY_USERS\\" + sid, "it is a hive's root"},
      {"HKEY_CURRENT_USER\\Software- TSYRegSubKeys", "HKEY_CURRENT_USER\\Software",
       "it holds the user's shell folders"},
  };
}

// Each test runs once per OS family, and GetParam picks the family.
class RegistryGuardTest : public EngineTest, public ::testing::WithParamInterface<OsKind> {
 protected:
  // The machine is built from kHive for the family under test and handed to EngineTest's
  // constructor.
  RegistryGuardTest() : EngineTest(TestMachine(GetParam()).registry(kHive)) {}
};

TEST_P(RegistryGuardTest, RowsThatWouldUnguardAreRefusedWholeAndLogged) {
  const std::string sid = machine_.machine().description().userSid;
  // On XP the HKEY_USERS rows name the machine's own user SID. On Win98 they name .DEFAULT, so
  // ".DEFAULT- TSYRegKey" is checked as well as the .DEFAULT contents row.
  const auto refused = RefusedEntries(GetParam() == OsKind::WinXP ? sid : ".DEFAULT");
  // Taken before any row runs and compared at the end: refusal must leave every key and value
  // exactly as it was.
  auto before = HiveSnapshot(machine_.machine());
  for (const Refused& each : refused) {
    SCOPED_TRACE(each.entry);
    // RunTraceEntry returns true on failure, and a refused row counts as a failure.
    EXPECT_TRUE(RunTraceEntry(each.entry));
    // The log grows over the loop, so this searches the whole log for this row's line, including
    // the leading tab and the closing CRLF.
    EXPECT_NE(Log().find("\tKey not deleted " + each.key + ": " + each.reason + "\r\n"), std::string::npos) << Log();
  }
  // Refusal is whole: no row may have deleted part of its target before being turned away.
  EXPECT_EQ(HiveSnapshot(machine_.machine()), before);
}

// Counter-check: rows next to the guarded keys still delete, and false means they succeeded.
TEST_P(RegistryGuardTest, RowsBesideTheGuardedKeysStillRun) {
  EXPECT_FALSE(
      RunTraceEntry("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs- "
                    "TSYRegKey"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs"));
  // CurrentVersion itself is guarded only as a whole, for its contents and for ProgramFilesDir. An
  // ordinary value under it still goes.
  EXPECT_FALSE(RunTraceEntry("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion+ Value`= Other"));
  EXPECT_FALSE(QueryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "Other").has_value());
  // The start-up manager's own Run value is not among the program's settings.
  EXPECT_FALSE(RunTraceEntry("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run+ Value`= Tessaly"));
  EXPECT_FALSE(QueryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "Tessaly"));
  // kHive does not write ProgramFilesDir, so the test machine supplies it. The value must survive
  // the deletion of its sibling "Other".
  EXPECT_TRUE(QueryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir"));
  // None of these rows may produce a refusal line.
  EXPECT_EQ(Log().find("Key not deleted"), std::string::npos) << Log();
}

// The test names end in XP or Win98, so a failure shows which family it came from.
INSTANTIATE_TEST_SUITE_P(Families, RegistryGuardTest, ::testing::Values(OsKind::WinXP, OsKind::Win98),
                         [](const auto& info) { return info.param == OsKind::WinXP ? "XP" : "Win98"; });

}  // namespace
}  // namespace tessaly::testing
