// A profile stays guarded across scheduled runs: a first run's registry
// row that would unregister it is refused, and when its registration is
// gone all the same (the hive edited by hand between runs), a second run's
// folder rows naming it in every spelling empty nothing: the folder holds a
// user's hive, so it is a profile.
#include "tsyT_process_fixture.h"

#include <map>

#include "mainwindow/plugins/plugin_store.h"

namespace tessaly::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kList = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
constexpr const char* kAnnSid = "S-1-5-21-7-7-7-1004";
constexpr const char* kAnn = "C:\\Documents and Settings\\Ann";

struct Unregistration {
  const char* name;
  std::string row;               // run 1's registry row
  std::string refusal;           // its line in the transcript
  std::function<void()> byHand;  // what is removed between the runs
};

// Deletes a key with everything below it, as a registry editor does.
void DeleteTree(HKEY root, const std::string& path) {
  HKEY key = 0;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
  std::vector<std::string> subkeys;
  char name[256];
  for (DWORD i = 0; RegEnumKeyA(key, i, name, sizeof name) == ERROR_SUCCESS; ++i) subkeys.emplace_back(name);
  RegCloseKey(key);
  for (const auto& subkey : subkeys) DeleteTree(root, path + "\\" + subkey);
  ASSERT_EQ(RegDeleteKeyA(root, path.c_str()), ERROR_SUCCESS) << path;
}

std::vector<Unregistration> Unregistrations() {
  const std::string list = std::string("HKEY_LOCAL_MACHINE\\") + kList;
  const std::string ann = list + "\\" + kAnnSid;
  const std::string annKey = std::string(kList) + "\\" + kAnnSid;
  return {
      {"the profile list", list + "- TSYRegKey", "Key not deleted " + list + ": it is the user profile list",
       [] { DeleteTree(HKEY_LOCAL_MACHINE, kList); }},
      {"the profile's subkey", ann + "- TSYRegKey", "Key not deleted " + ann + ": it is in the user profile list",
       [annKey] { DeleteTree(HKEY_LOCAL_MACHINE, annKey); }},
      {"its ProfileImagePath", ann + "+ Value`= ProfileImagePath",
       "Key not deleted " + ann + "+ Value`= ProfileImagePath: it is in the user profile list",
       [annKey] {
         HKEY key = 0;
         ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, annKey.c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
         EXPECT_EQ(RegDeleteValueA(key, "ProfileImagePath"), ERROR_SUCCESS);
         RegCloseKey(key);
       }},
  };
}

std::string Plugin(const std::string& rows) {
  return "[Rows]\r\nCAT=Test\r\nDefault=True\r\nDetect=HKey_Local_Machine\\Software\\Tool\r\n" + rows;
}

std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().string()] = ReadHostFile(entry.path());
  return files;
}

class ProfileAcrossRunsTest : public TsyTProcessTest {
 protected:
  bool AnnRegistered() const {
    auto machine = platform::OpenMachine(folder());
    platform::MachineBinding binding(*machine);
    return CRegister().REGGetSetting(kHklm, std::string(kList) + "\\" + kAnnSid, "ProfileImagePath", "") ==
           "%SystemDrive%\\Documents and Settings\\Ann";
  }
};

TEST_F(ProfileAcrossRunsTest, NoRowUnguardsAProfileForALaterRun) {
  for (const Unregistration& case_ : Unregistrations()) {
    SCOPED_TRACE(case_.name);
    std::filesystem::remove_all(folder());
    tessaly::testing::TestMachine()
        .file(std::string(kAnn) + "\\NTUSER.DAT", "ann's hive")
        .file(std::string(kAnn) + "\\ntuser.dat.LOG", "ann's hive log")
        .file(std::string(kAnn) + "\\My Documents\\letter.doc", "ann's letter")
        .file(std::string(kAnn) + "\\Desktop\\notes.txt", "ann's notes")
        .registry(std::string("[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS]\n\"CloseAfterClean\"=\"1\"\n"
                              "\"CleanThis\"=\"1\"\n[HKEY_LOCAL_MACHINE\\Software\\Tool]\n[HKEY_LOCAL_MACHINE\\") +
                  kList + "\\" + kAnnSid +
                  "]\n\"ProfileImagePath\"=hex(2):25,53,79,73,74,65,6d,44,72,69,76,65,25,5c,44,6f,63,75,6d,65,6e,74,"
                  "73,20,61,6e,64,20,53,65,74,74,69,6e,67,73,5c,41,6e,6e,00\n")
        .Build(folder());
    ASSERT_TRUE(AnnRegistered());
    const std::filesystem::path ann = platform::HostPathForBuilder(folder(), kAnn);
    const auto before = FilesBelow(ann);

    // Run 1: the row is refused and the registration stays.
    WriteExtraPluginStore(Plugin("RC=1\r\nRK1=" + case_.row + "\r\nFC=0\r\n"));
    std::string text = RunScheduled();
    EXPECT_NE(text.find("\t" + case_.refusal + "\n"), std::string::npos) << text;
    EXPECT_TRUE(AnnRegistered());

    // The registration goes all the same.
    {
      auto machine = platform::OpenMachine(folder());
      platform::MachineBinding binding(*machine);
      case_.byHand();
      machine->Flush();
    }
    ASSERT_FALSE(AnnRegistered());

    // Run 2: no spelling of the profile reaches it.
    WriteExtraPluginStore(Plugin(
        "RC=0\r\nFC=3\r\nFK1=C:\\Documents and Settings\\Ann+ Value`= *.*\r\nFK2=C:\\DOCUME~1\\ANN+ Value`= *.*\r\n"
        "FK3=%SystemDrive%\\Documents and Settings\\Ann+ Value`= *.*\r\n"));
    text = RunScheduled();
    EXPECT_EQ(FilesBelow(ann), before) << text;
    for (const char* line : {"Folder not cleaned C:\\Documents and Settings\\Ann: it is a user profile",
                             "Folder not cleaned C:\\DOCUME~1\\ANN: it is a user profile",
                             "Skipped: %SystemDrive%\\Documents and Settings\\Ann+ Value`= *.*: it holds a macro that "
                             "was not expanded"})
      EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << text;
  }
}

}  // namespace
}  // namespace tessaly::testing
