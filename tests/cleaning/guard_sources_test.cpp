// Every source of a folder reaches the one guard, which judges the path as
// the file calls use it and knows every profile root of the machine and the
// program's own folder with everything below it.
#include <gtest/gtest.h>

#include <string>

#include "cleaning/RegistryHelper.h"
#include "cleaning/modPlugins.h"
#include "cleaning/protected_folders.h"
#include "windows_cleaners_fixture.h"

namespace tessaly::testing {
namespace {

using namespace std::string_literals;

const char* const kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// An XP machine with a second registered profile, a Default User profile and
// a file directly in the profiles folder.
platform::MachineBuilder ProfilesMachine() {
  return TestMachine(platform::OsKind::WinXP)
      .registry(
          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\S-1-5-21-7-7-7-1004]\n"
          "\"ProfileImagePath\"=hex(2):25,53,79,73,74,65,6d,44,72,69,76,65,25,5c,44,6f,63,75,6d,65,6e,74,73,20,61,"
          "6e,64,20,53,65,74,74,69,6e,67,73,5c,41,6e,6e,00\n")
      .file("C:\\Documents and Settings\\Ann\\NTUSER.DAT", "ann's hive")
      .file("C:\\Documents and Settings\\Ann\\Local Settings\\Temp\\old.dat", "ann's temp")
      .file("C:\\Documents and Settings\\Default User\\NTUSER.DAT", "default hive")
      .file("C:\\Documents and Settings\\notes.dat", "notes")
      .file("C:\\Program Files\\Tessaly\\Plugins\\PLUGINS.dbs", "the store")
      .file("C:\\Program Files\\App\\cache\\page.dat", "cached");
}

class GuardSourcesTest : public CleanerTest {
 public:
  GuardSourcesTest() : CleanerTest(ProfilesMachine()) {}

  static void SetShellFolder(const char* name, const std::string& folder) {
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kShellFolders, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>(folder.size() + 1));
    RegCloseKey(key);
  }
  void ExpectGuardedFilesKept() {
    for (const char* file :
         {"C:\\Documents and Settings\\Ann\\NTUSER.DAT", "C:\\Documents and Settings\\Default User\\NTUSER.DAT",
          "C:\\Documents and Settings\\notes.dat", "C:\\Program Files\\Tessaly\\Plugins\\PLUGINS.dbs",
          "C:\\WINDOWS\\WIN.INI"})
      EXPECT_TRUE(Exists(file)) << file << "\n" << Log();
  }
};

// Found: TEMP=C:\WINDOWS<NUL>\x emptied the Windows folder. The guard judged
// the whole text; the file calls, cutting at the NUL, used another.
TEST_F(GuardSourcesTest, APathWithANulByteIsRefusedWhateverItWouldBeCutTo) {
  const std::string windows = "C:\\WINDOWS\0\\x"s;
  const std::string root = "C:\\\0x"s;
  EXPECT_EQ(cleaning::FolderRefusal(windows), "it holds a NUL byte");
  EXPECT_EQ(cleaning::FolderRefusal(root, "*.dat"), "it holds a NUL byte");
  EXPECT_EQ(cleaning::FileRefusal("C:\\WINDOWS\\WIN.INI\0.bak"s), "it holds a NUL byte");
  std::string path = windows;
  EXPECT_EQ(Delete().DeleteFolder(path, "*.*"), 0);
  EXPECT_EQ(Delete().DeleteFilesInFolder(windows, "*.ini"), 0);
  EXPECT_EQ(frmClean().CleanCustomFile(root, "*.dat", -1, -1), 0);
  EXPECT_EQ(Delete().DeleteFile("C:\\WINDOWS\\WIN.INI\0.bak"s), 0);
  ExpectGuardedFilesKept();
  EXPECT_TRUE(Exists("C:\\Program Files\\App\\cache\\page.dat"));
  EXPECT_NE(Log().find("\tFolder not cleaned C:\\WINDOWS<NUL>\\x: it holds a NUL byte\r\n"), std::string::npos)
      << Log();
  EXPECT_NE(Log().find("\tFile not deleted C:\\WINDOWS\\WIN.INI<NUL>.bak: it holds a NUL byte\r\n"), std::string::npos)
      << Log();
}

// Found: a plug-in row naming another registered profile or Default User
// emptied it, and a file row deleted a file directly in the profiles folder.
TEST_F(GuardSourcesTest, EveryProfileRootTheMachineKnowsIsGuardedWhateverThePattern) {
  struct Case {
    const char* folder;
    const char* pattern;
    const char* reason;
  } cases[] = {
      {"C:\\Documents and Settings\\Ann", "*.dat", "it is a user profile"},
      {"c:\\docume~1\\ann. ", "*.*", "it is a user profile"},
      {"C:\\Documents and Settings\\Default User", "NTUSER.DAT", "it is the Default User profile"},
      {"C:\\Documents and Settings\\All Users", "*.tmp", "it is the All Users profile"},
      {"C:\\Documents and Settings\\User", "*.tmp", "it is the user profile"},
      {"C:\\Documents and Settings", "*.dat", "it is the profiles folder"},
      {"C:\\Documents and Settings\\Ann\\Local Settings\\Temp", "*.*", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(cleaning::FolderRefusal(c.folder, c.pattern), c.reason);
    std::string path = c.folder;
    Delete().DeleteFolder(path, c.pattern);
    ExpectGuardedFilesKept();
  }
  EXPECT_FALSE(Exists("C:\\Documents and Settings\\Ann\\Local Settings\\Temp\\old.dat"));
  EXPECT_EQ(cleaning::FileRefusal("C:\\Documents and Settings\\notes.dat"), "it is in the profiles folder");
  EXPECT_EQ(cleaning::FileRefusal("C:\\DOCUME~1\\Ann\\NTUSER.DAT"), "it is in a user profile");
  EXPECT_EQ(cleaning::FileRefusal("C:\\Documents and Settings\\Ann\\Local Settings\\Temp\\old.dat"), "");
  EXPECT_FALSE(cleaning::MayDeleteFile("C:\\Documents and Settings\\Default User\\NTUSER.DAT"));
  EXPECT_EQ(Delete().DeleteFile("C:\\Documents and Settings\\Ann\\NTUSER.DAT"), 0);
  ExpectGuardedFilesKept();
  EXPECT_NE(Log().find("\tFolder not cleaned C:\\Documents and Settings\\Ann: it is a user profile\r\n"),
            std::string::npos)
      << Log();
  EXPECT_NE(Log().find("\tFile not deleted C:\\Documents and Settings\\Ann\\NTUSER.DAT: it is in a user profile\r\n"),
            std::string::npos)
      << Log();
}

// A profile once known stays guarded: its registration removed (a row may
// not; another program may) before a folder row names it changes nothing.
TEST_F(GuardSourcesTest, AProfileStaysGuardedAfterItsRegistrationGoes) {
  const char* ann = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\S-1-5-21-7-7-7-1004";
  EXPECT_TRUE(RunTraceEntry(std::string("HKEY_LOCAL_MACHINE\\") + ann + "- TSYRegKey"));
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, ann, 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, ann), ERROR_SUCCESS);
  EXPECT_EQ(cleaning::FolderRefusal("C:\\Documents and Settings\\Ann"), "it is a user profile");
}

// The Program Files folder read from the registry stays guarded, as a
// profile does, after a row deletes the value that named it.
TEST_F(GuardSourcesTest, AProgramFilesFolderStaysGuardedAfterARowRemovesItsValue) {
  const std::string programs = "C:\\Programs";
  Put("C:\\Programs\\App\\app.exe", "program");
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, "ProgramFilesDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(programs.c_str()),
                 static_cast<DWORD>(programs.size() + 1));
  RegCloseKey(key);
  EXPECT_EQ(cleaning::FolderRefusal(programs), "it is the Program Files folder");
  RunTraceEntry("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion+ Value`= ProgramFilesDir");
  EXPECT_EQ(cleaning::FolderRefusal(programs), "it is the Program Files folder");
  std::string folder = programs;
  Delete().DeleteFolder(folder, "*.*");
  EXPECT_TRUE(Exists("C:\\Programs\\App\\app.exe")) << Log();
}

// Found: a row naming the store's folder deleted the store during the run.
// The program's folder is guarded with everything below it, whatever the
// pattern; a walk from above passes it by.
TEST_F(GuardSourcesTest, TheProgramsFolderIsGuardedWithEverythingBelowIt) {
  for (const char* folder : {"C:\\Program Files\\Tessaly\\Plugins", "C:\\PROGRA~1\\TESSALY\\PLUGINS.",
                             "C:\\Program Files\\Tessaly\\BackUps", "C:\\Program Files\\Tessaly\\Skin"}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(cleaning::FolderRefusal(folder, "*.dbs"), "it is inside the program's folder");
    std::string path = folder;
    Delete().DeleteFolder(path, "*.*");
  }
  EXPECT_EQ(cleaning::FileRefusal("C:\\Program Files\\Tessaly\\Plugins\\PLUGINS.dbs"), "it is in the program's folder");
  EXPECT_EQ(Delete().DeleteFile("C:\\Program Files\\Tessaly\\Plugins\\PLUGINS.dbs"), 0);
  // The custom files item walks "C:\Program Files" for "*.dbs" and "*.dat".
  EXPECT_EQ(frmClean().CleanCustomFile("C:\\Program Files", "*.dbs", -1, -1), 0);
  EXPECT_GT(frmClean().CleanCustomFile("C:\\Program Files", "*.dat", -1, -1), 0);
  EXPECT_GT(frmClean().CleanCustomFile("C:\\", "*.dat", -1, -1), 0);
  ExpectGuardedFilesKept();
  EXPECT_EQ(Content("C:\\Program Files\\Tessaly\\Plugins\\PLUGINS.dbs"), "the store");
  EXPECT_FALSE(Exists("C:\\Program Files\\App\\cache\\page.dat"));
  EXPECT_FALSE(Exists("C:\\Documents and Settings\\Ann\\Local Settings\\Temp\\old.dat"));
}

// Found: a built-in plug-in whose install folder, read from WIN.INI, was the
// system folder deleted the files its pattern matched there.
TEST_F(GuardSourcesTest, ABuiltInPluginsInstallFolderFromOutsideIsJudgedBeforeItsActions) {
  Put("C:\\WINDOWS\\system32\\chimes.wav", "chimes");
  Put("C:\\WINDOWS\\system32\\ding.mp3", "ding");
  ASSERT_EQ(platform::files::WriteFileContent("C:\\WINDOWS\\WIN.INI",
                                              "[Audio Grabber]\r\nfolder=C:\\WINDOWS\\SYSTEM32.\r\n"
                                              "[Miranda ICQ]\r\nfolder=C:\\Documents and Settings\\Ann\r\n"),
            0u);
  Put("C:\\Documents and Settings\\Ann\\history.hst", "history");
  frmClean().CleanStandardPlugins("Audio Grabber All Versions");
  frmClean().CleanStandardPlugins("Miranda ICQ");
  EXPECT_TRUE(Exists("C:\\WINDOWS\\system32\\chimes.wav"));
  EXPECT_TRUE(Exists("C:\\WINDOWS\\system32\\ding.mp3"));
  EXPECT_TRUE(Exists("C:\\Documents and Settings\\Ann\\history.hst"));
  // One line per refused base, not one per action.
  const std::string refused = "\tFolder not cleaned C:\\WINDOWS\\SYSTEM32.: it is the system folder\r\n";
  ASSERT_NE(Log().find(refused), std::string::npos) << Log();
  EXPECT_EQ(Log().find(refused, Log().find(refused) + 1), std::string::npos) << Log();
  EXPECT_NE(Log().find("\tFolder not cleaned C:\\Documents and Settings\\Ann: it is a user profile\r\n"),
            std::string::npos)
      << Log();
  // The catalogue's own Windows folder actions still run.
  Put("C:\\WINDOWS\\Directx.log", "log");
  frmClean().CleanStandardPlugins("Windows Direct X Logs");
  EXPECT_FALSE(Exists("C:\\WINDOWS\\Directx.log"));
}

// Found: the shell folder "CD Burning" set to another profile's root made
// the Windows cleaner empty that profile. The same for every shell folder a
// cleaner empties or takes files from.
TEST_F(GuardSourcesTest, AShellFolderNamingAProfileRootIsRefused) {
  for (const char* name : {"CD Burning", "Templates", "Recent", "Cache", "History", "AppData", "Cookies"})
    SetShellFolder(name, "C:\\Documents and Settings\\Ann");
  Form1().iePage.chkIE(2).Value(1);
  Form1().iePage.chkIE(4).Value(1);
  Form1().iePage.chkIE(5).Value(1);
  Form1().iePage.chkIE(6).Value(1);
  frmClean().CleanCDBurningFolder();
  frmClean().CleanTemplates();
  frmClean().CleanDocument();
  frmClean().CleanIE();
  frmClean().CleanOfficeRecent();
  ExpectGuardedFilesKept();
  EXPECT_TRUE(Exists("C:\\Documents and Settings\\Ann\\Local Settings\\Temp\\old.dat"));
  EXPECT_NE(Log().find("\tFolder not cleaned C:\\Documents and Settings\\Ann: it is a user profile\r\n"),
            std::string::npos)
      << Log();
}

class NineXProfilesTest : public CleanerTest {
 public:
  NineXProfilesTest()
      : CleanerTest(TestMachine(platform::OsKind::Win98)
                        .file("C:\\WINDOWS\\Profiles\\Ann\\USER.DAT", "ann's hive")
                        .file("C:\\WINDOWS\\Profiles\\Ann\\Temp\\old.tmp", "temp")
                        .file("C:\\WINDOWS\\Profiles\\readme.txt", "readme")) {}
};

TEST_F(NineXProfilesTest, TheProfilesFolderUnderWindowsAndEachUserFolderInItAreGuarded) {
  EXPECT_EQ(cleaning::FolderRefusal("C:\\WINDOWS\\Profiles", "*.tmp"), "it is the profiles folder");
  EXPECT_EQ(cleaning::FolderRefusal("C:\\WINDOWS\\PROFILES\\ANN", "*.dat"), "it is a user profile");
  EXPECT_EQ(cleaning::FileRefusal("C:\\WINDOWS\\Profiles\\readme.txt"), "it is in the profiles folder");
  for (const char* pattern : {"*.dat", "*.txt", "*.tmp"}) frmClean().CleanCustomFile("C:\\WINDOWS", pattern, -1, -1);
  EXPECT_TRUE(Exists("C:\\WINDOWS\\Profiles\\Ann\\USER.DAT"));
  EXPECT_TRUE(Exists("C:\\WINDOWS\\Profiles\\readme.txt"));
  EXPECT_FALSE(Exists("C:\\WINDOWS\\Profiles\\Ann\\Temp\\old.tmp"));
}

}  // namespace
}  // namespace tessaly::testing
