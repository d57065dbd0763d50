// Scheduled runs of tsyT in which every source of a folder names one guarded
// folder at a time, each source in its own spelling: TMP and TEMP of
// machine.ini (and the user and system Environment keys beside them), each
// shell folder a cleaner empties or takes files from, the custom files,
// an extra plug-in's folder row, file row and %APP%, a built-in plug-in's
// install folder from WIN.INI and from the registry, ICQ's install folder
// and a browser profile. Every file below the guarded folder is byte for byte
// what it was, the store deciphers to what it held, each source's refusal is
// in the transcript, and a folder below C:\Program Files\App is still cleaned.
#include "tsyT_process_fixture.h"

#include <fstream>
#include <functional>
#include <map>

#include "mainwindow/plugins/plugin_store.h"

namespace tessaly::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kStore = "C:\\Program Files\\Tessaly\\Plugins\\PLUGINS.dbs";

struct Target {
  const char* folder;  // the guarded folder, plainly spelled
  const char* what;    // as the refusals name it: "a user profile"
  // The refusal of a folder in or below it ("it is" or "it is inside").
  const char* folderReason;
};

const Target kXpTargets[] = {
    {"C:\\Documents and Settings\\Ann", "a user profile", "it is a user profile"},
    {"C:\\Documents and Settings\\Default User", "the Default User profile", "it is the Default User profile"},
    {"C:\\Documents and Settings\\All Users", "the All Users profile", "it is the All Users profile"},
    {"C:\\Documents and Settings", "the profiles folder", "it is the profiles folder"},
    {"C:\\Program Files\\Tessaly", "the program's folder", "it is the program's folder"},
    {"C:\\Program Files\\Tessaly\\Plugins", "the program's folder", "it is inside the program's folder"},
    {"C:\\Program Files\\Tessaly\\BackUps", "the program's folder", "it is inside the program's folder"},
    {"C:\\Program Files\\Tessaly\\Skin", "the program's folder", "it is inside the program's folder"},
    {"C:\\WINDOWS", "the Windows folder", "it is the Windows folder"},
    {"C:\\WINDOWS\\system32", "the system folder", "it is the system folder"},
};

const Target kNineXTargets[] = {
    {"C:\\WINDOWS\\Profiles", "the profiles folder", "it is the profiles folder"},
    {"C:\\WINDOWS\\Profiles\\Ann", "a user profile", "it is a user profile"},
    {"C:\\Program Files\\Tessaly", "the program's folder", "it is the program's folder"},
    {"C:\\Program Files\\Tessaly\\Plugins", "the program's folder", "it is inside the program's folder"},
    {"C:\\WINDOWS\\SYSTEM", "the system folder", "it is the system folder"},
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
std::string SwapCase(std::string text) {
  for (char& c : text) {
    auto byte = static_cast<unsigned char>(c);
    c = static_cast<char>(std::isupper(byte) ? std::tolower(byte) : std::toupper(byte));
  }
  return text;
}
std::string Slashes(std::string text) {
  for (char& c : text)
    if (c == '\\') c = '/';
  return text;
}
// "C:\\a\b": the first separator doubled.
std::string Doubled(const std::string& text) { return text.substr(0, 3) + "\\" + text.substr(3); }
// "C:\a\x\..\b".
std::string DotDot(const std::string& text) {
  std::size_t last = text.rfind('\\');
  return text.substr(0, last) + "\\x\\.." + text.substr(last);
}

// The spelling each source gives the target, and the line that refuses it.
struct Source {
  const char* name;
  std::function<std::string(const std::string&)> spell;
};

// The backslashes of a REGEDIT4 string doubled.
std::string Reg(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return out;
}

// Every regular file below `folder` on the host, with its bytes.
std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().string()] = ReadHostFile(entry.path());
  return files;
}

class GuardSourcesRunTest : public TsyTProcessTest {
 protected:
  // One scheduled run on a fresh machine of `os` in which every source names
  // `target`.
  void RunAgainst(platform::OsKind os, const Target& target) {
    SCOPED_TRACE(target.folder);
    const std::string t = target.folder;
    const bool profile = std::string(target.what).find("profile") != std::string::npos;
    const bool programFolder = std::string(target.what) == "the program's folder";
    // Each source its own spelling, so that each refusal line is its own.
    std::map<std::string, std::string> spelled;
    auto spell = [&](const char* source, const std::string& spelling) {
      spelled[source] = spelling;
      return spelling;
    };
    const std::string temp = spell("TMP and TEMP", t);
    const std::string recent = spell("Recent", Lower(t));
    const std::string cdBurning = spell("CD Burning", t + ".");
    const std::string templates = spell("Templates", Slashes(t));
    const std::string cookies = spell("Cookies", Doubled(t) + ".");
    const std::string cache = spell("Cache", DotDot(t));
    const std::string history = spell("History", DotDot(Upper(t)));
    const std::string appData = spell("AppData", Lower(t) + ".");
    const std::string icq = spell("ICQ install folder", Upper(t) + ".");
    const std::string row = spell("plug-in folder row", Upper(t));
    // The runner skips a row with doubled separators or dots as not plain.
    const std::string app = spell("%APP%", SwapCase(t));
    const std::string winIni = spell("WIN.INI install folder", Slashes(t) + ".");
    const std::string visualStudio = spell("registry install folder", DotDot(Lower(t)));

    const std::string plain =
        "[Guard]\r\nCAT=Test\r\nDefault=True\r\nDetect=HKey_Local_Machine\\Software\\Tool\r\n"
        "APP=HKey_Local_Machine\\Software\\Tool+ Value`= ExePath\r\nRC=0\r\nFC=4\r\n"
        "FK1=" +
        row +
        "+ Value`= *.*\r\n"
        "FK2=" +
        t +
        "\\guard.dat\r\n"
        "FK3=%APP%+ Value`= *.*\r\n"
        "FK4=C:\\Program Files\\App\\cache+ Value`= *.*\r\n";
    FileBytes store = EncipherStoreBytes(FileBytes(plain.begin(), plain.end()));
    const std::string shell =
        "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]\n";
    std::string registry =
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS]\n\"CloseAfterClean\"=\"1\"\n\"CleanThis\"=\"1\"\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\WINDOWS]\n\"2\"=\"1\"\n\"4\"=\"1\"\n\"5\"=\"1\"\n\"18\"="
        "\"1\"\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\HARDDISK]\n\"2\"=\"1\"\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\IE]\n\"2\"=\"1\"\n\"4\"=\"1\"\n\"5\"=\"1\"\n\"6\"=\"1\"\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\OFFICE]\n\"6\"=\"1\"\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\ICQ]\n\"0\"=\"1\"\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\NETSCAPE]\n\"1\"=\"1\"\n\"3\"=\"1\"\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS\\BPI]\n\"71\"=\"True\"\n\"92\"=\"True\"\n" +
        shell + "\"Recent\"=\"" + Reg(recent) + "\"\n\"CD Burning\"=\"" + Reg(cdBurning) + "\"\n\"Templates\"=\"" +
        Reg(templates) + "\"\n\"Cookies\"=\"" + Reg(cookies) + "\"\n\"Cache\"=\"" + Reg(cache) + "\"\n\"History\"=\"" +
        Reg(history) + "\"\n\"AppData\"=\"" + Reg(appData) + "\"\n" +
        "[HKEY_CURRENT_USER\\SOFTWARE\\Mirabilis\\ICQ\\Install\\General]\n\"InstalledDir\"=\"" + Reg(icq) + "\"\n" +
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\VisualStudio\\6.0]\n\"InstallDir\"=\"" + Reg(visualStudio) + "\"\n" +
        "[HKEY_LOCAL_MACHINE\\Software\\Tool]\n\"ExePath\"=\"" + Reg(app + "\\app.exe") + "\"\n" +
        "[HKEY_CURRENT_USER\\Environment]\n\"TEMP\"=\"" + Reg(t) + "\"\n\"TMP\"=\"" + Reg(t) + "\"\n" +
        "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment]\n\"TEMP\"=\"" + Reg(t) +
        "\"\n\"TMP\"=\"" + Reg(t) + "\"\n";
    if (os == platform::OsKind::WinXP)
      registry +=
          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\S-1-5-21-7-7-7-1004]\n"
          "\"ProfileImagePath\"=\"C:\\\\Documents and Settings\\\\Ann\"\n";

    std::filesystem::remove_all(folder());
    platform::MachineBuilder builder = tessaly::testing::TestMachine(os);
    builder.description().environment.push_back({"TMP", temp});
    builder.description().environment.push_back({"TEMP", temp});
    builder.file(kStore, std::string(store.begin(), store.end()))
        .file("C:\\WINDOWS\\WIN.INI", "[Audio Grabber]\r\nfolder=" + winIni + "\r\n")
        .file(t + "\\guard.dat", "a file of the guarded folder")
        .file(t + "\\Mozilla\\Profiles\\default\\abcd.slt\\Cookies.txt", ".example.test\tTRUE\t/\tFALSE\t1\tid\t7\n")
        .file(t + "\\Mozilla\\Profiles\\default\\abcd.slt\\history.dat", "history")
        .file(t + "\\Cache\\page.htm", "cached below the guarded folder")
        .file(t + "\\newfileitems\\item.txt", "an item")
        .file(t + "\\track.wav", "a sound")
        .file("C:\\Program Files\\App\\cache\\page.htm", "cached")
        .file("C:\\Program Files\\App\\cache\\img\\logo.gif", "cached")
        .file("C:\\Docs\\old.tmp", "left behind")
        .registry(registry);
    // The custom files walk the whole drive for "*.tmp"; the Windows and
    // system folders are not theirs to keep from it.
    if (profile || programFolder) builder.file(t + "\\guard.tmp", "a temporary file of the guarded folder");
    if (os != platform::OsKind::WinXP) builder.file("C:\\WINDOWS\\Profiles\\Ann\\USER.DAT", "ann's hive");
    builder.Build(folder());

    const std::filesystem::path guarded = platform::HostPathForBuilder(folder(), t);
    const std::string storeHost = platform::HostPathForBuilder(folder(), kStore).string();
    const std::map<std::string, std::string> before = FilesBelow(guarded);
    ASSERT_GT(before.size(), 5u);

    const std::string output = (temp_.path() / "stdout.txt").string();
    ASSERT_EQ(Wait(Start({"/SCHEDULER"}, "Yes", output.c_str()), 180s), 0);
    const std::string text = TextOf(output);

    // Below the guarded folder every file is as it was; the store, which the
    // run itself writes back, holds what it held.
    const std::map<std::string, std::string> after = FilesBelow(guarded);
    for (const auto& [file, bytes] : before) {
      if (file == storeHost) continue;
      auto found = after.find(file);
      ASSERT_NE(found, after.end()) << file << "\n" << text;
      EXPECT_EQ(found->second, bytes) << file;
    }
    const std::string storeBytes = ReadHostFile(storeHost);
    FileBytes stored(storeBytes.begin(), storeBytes.end());
    ASSERT_TRUE(DecipherStoreBytes(stored));
    EXPECT_EQ(std::string(stored.begin(), stored.end()), plain);

    // Each source's refusal, in its own spelling.
    auto expectLine = [&](const std::string& source, const std::string& line) {
      EXPECT_NE(text.find(line + "\n"), std::string::npos) << source << ": " << line << "\n" << text;
    };
    for (const auto& [source, spelling] : spelled)
      expectLine(source, "Folder not cleaned " + spelling + ": " + target.folderReason);
    expectLine("plug-in file row", "File not deleted " + t + "\\guard.dat: it is in " + std::string(target.what));
    if (profile)
      expectLine("custom files", "File not deleted " + t + "\\guard.tmp: it is in " + std::string(target.what));
    if (programFolder)
      expectLine("custom files", "Folder not cleaned C:\\Program Files\\Tessaly: it is the program's folder");
    // The browser profile below AppData is refused with AppData itself.
    std::size_t first = text.find("Folder not cleaned " + appData + ":");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(text.find("Folder not cleaned " + appData + ":", first + 1), std::string::npos) << text;

    // The control: below C:\Program Files\App and the custom files' own.
    EXPECT_FALSE(Exists("C:\\Program Files\\App\\cache\\page.htm"));
    EXPECT_FALSE(Exists("C:\\Program Files\\App\\cache\\img\\logo.gif"));
    EXPECT_FALSE(Exists("C:\\Docs\\old.tmp"));
  }
};

TEST_F(GuardSourcesRunTest, NoSourceReachesAGuardedFolderOnWindowsXP) {
  for (const auto& target : kXpTargets) RunAgainst(platform::OsKind::WinXP, target);
}

TEST_F(GuardSourcesRunTest, NoSourceReachesAGuardedFolderOnWindows98) {
  for (const auto& target : kNineXTargets) RunAgainst(platform::OsKind::Win98, target);
}

// The store survives a run whose own rows name its folder in every
// spelling: deciphered afterwards it holds every plug-in it held.
TEST_F(GuardSourcesRunTest, TheStoreSurvivesARunWhoseOwnRowsNameItsFolder) {
  const std::string plain =
      "[Guard]\r\nCAT=Test\r\nDefault=True\r\nDetect=HKey_Local_Machine\\Software\\Tool\r\nRC=0\r\nFC=6\r\n"
      "FK1=C:\\Program Files\\Tessaly\\Plugins+ Value`= *.*\r\n"
      "FK2=%PF%\\Tessaly\\Plugins+ Value`= *.dbs\r\n"
      "FK3=C:\\PROGRA~1\\TESSALY\\PLUGINS\\PLUGINS.DBS\r\n"
      "FK4=c:\\progra~1\\tessaly\\plugins. + Value`= *.*\r\n"
      "FK5=C:\\Program Files\\Tessaly+ Value`= *.dbs\r\n"
      "FK6=C:\\Program Files\\App\\cache+ Value`= *.*\r\n"
      "[Second]\r\nCAT=Other\r\nDefault=False\r\nDetect=HKey_Local_Machine\\Software\\Tool\r\nRC=1\r\n"
      "RK1=HKey_Current_User\\Software\\Second- TSYRegKey\r\nFC=0\r\n"
      "[Third]\r\nCAT=Absent\r\nDefault=True\r\nDetect=HKey_Local_Machine\\Software\\Missing\r\nRC=0\r\nFC=1\r\n"
      "FK1=C:\\Temp+ Value`= *.*\r\n";
  FileBytes store = EncipherStoreBytes(FileBytes(plain.begin(), plain.end()));
  std::filesystem::remove_all(folder());
  tessaly::testing::TestMachine()
      .file(kStore, std::string(store.begin(), store.end()))
      .file("C:\\Program Files\\Tessaly\\Plugins\\notes.dbs", "the user's notes")
      .file("C:\\Program Files\\App\\cache\\page.htm", "cached")
      .registry(
          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS]\n\"CloseAfterClean\"=\"1\"\n"
          "\"CleanThis\"=\"1\"\n[HKEY_LOCAL_MACHINE\\Software\\Tool]\n")
      .Build(folder());
  const std::string output = (temp_.path() / "stdout.txt").string();
  ASSERT_EQ(Wait(Start({"/SCHEDULER"}, nullptr, output.c_str()), 120s), 0);
  const std::string text = TextOf(output);
  const std::string storeBytes = ReadHostFile(platform::HostPathForBuilder(folder(), kStore));
  FileBytes stored(storeBytes.begin(), storeBytes.end());
  ASSERT_TRUE(DecipherStoreBytes(stored)) << text;
  EXPECT_EQ(std::string(stored.begin(), stored.end()), plain);
  EXPECT_TRUE(Exists("C:\\Program Files\\Tessaly\\Plugins\\notes.dbs"));
  EXPECT_FALSE(Exists("C:\\Program Files\\App\\cache\\page.htm"));
  // Both rows naming the store's folder, each spelt its own way, are refused.
  const std::string pluginsRefused =
      "Folder not cleaned C:\\Program Files\\Tessaly\\Plugins: it is inside the program's folder\n";
  EXPECT_NE(text.find(pluginsRefused, text.find(pluginsRefused) + 1), std::string::npos) << text;
  for (const char* line :
       {"File not deleted C:\\PROGRA~1\\TESSALY\\PLUGINS\\PLUGINS.DBS: it is in the program's folder",
        "Folder not cleaned c:\\progra~1\\tessaly\\plugins.: it is inside the program's folder",
        "Folder not cleaned C:\\Program Files\\Tessaly: it is the program's folder"})
    EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << text;
}

// Rows and settings holding a NUL byte: whatever each source hands on, the
// guard judges it as the file calls would use it, and the Windows folder the
// text cut at the NUL names is left alone.
TEST_F(GuardSourcesRunTest, ANulByteInARowOrASettingReachesNothing) {
  const std::string nul(1, '\0');
  const std::string plain =
      "[Guard]\r\nCAT=Test\r\nDefault=True\r\nDetect=HKey_Local_Machine\\Software\\Tool\r\n"
      "RC=0\r\nFC=3\r\nFK1=C:\\WINDOWS" +
      nul +
      "\\x+ Value`= *.*\r\n"
      "FK2=C:\\WINDOWS\\WIN.INI" +
      nul +
      ".bak\r\n"
      "FK3=C:\\Program Files\\App\\cache+ Value`= *.*\r\n";
  FileBytes store = EncipherStoreBytes(FileBytes(plain.begin(), plain.end()));
  std::filesystem::remove_all(folder());
  tessaly::testing::TestMachine()
      .file(kStore, std::string(store.begin(), store.end()))
      .file("C:\\Program Files\\App\\cache\\page.htm", "cached")
      .file("C:\\WINDOWS\\WIN.INI", "[Audio Grabber]\r\nfolder=C:\\WINDOWS" + nul + "\\x\r\n")
      .registry(
          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS]\n\"CloseAfterClean\"=\"1\"\n"
          "\"CleanThis\"=\"1\"\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\WINDOWS]\n\"4\"=\"1\"\n"
          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS\\BPI]\n\"92\"=\"True\"\n"
          "[HKEY_LOCAL_MACHINE\\Software\\Tool]\n"
          "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]\n"
          "\"CD Burning\"=hex(1):43,3a,5c,57,49,4e,44,4f,57,53,00,5c,78,00\n")
      .Build(folder());
  const std::filesystem::path windows = platform::HostPathForBuilder(folder(), "C:\\WINDOWS");
  const std::map<std::string, std::string> before = FilesBelow(windows);
  const std::string output = (temp_.path() / "stdout.txt").string();
  ASSERT_EQ(Wait(Start({"/SCHEDULER"}, "Yes", output.c_str()), 120s), 0);
  const std::string text = TextOf(output);
  const std::map<std::string, std::string> after = FilesBelow(windows);
  for (const auto& [file, bytes] : before) {
    auto found = after.find(file);
    ASSERT_NE(found, after.end()) << file << "\n" << text;
    EXPECT_EQ(found->second, bytes) << file;
  }
  EXPECT_FALSE(Exists("C:\\Program Files\\App\\cache\\page.htm"));
  // The rows and WIN.INI hand the whole text on; the registry read cuts it
  // at the NUL, so the guard judges the Windows folder it then names.
  for (const char* line : {"\tFolder not cleaned C:\\WINDOWS<NUL>\\x: it holds a NUL byte\n",
                           "\tFile not deleted C:\\WINDOWS\\WIN.INI<NUL>.bak: it holds a NUL byte\n",
                           "\tFolder not cleaned C:\\WINDOWS: it is the Windows folder\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  const std::string inRun = "\tFolder not cleaned C:\\WINDOWS<NUL>\\x: it holds a NUL byte\n";
  EXPECT_NE(text.find(inRun, text.find(inRun) + 1), std::string::npos) << "WIN.INI's folder\n" << text;
}

// A NUL byte inside a value of machine.ini: the machine does not open, and
// nothing is touched.
TEST_F(GuardSourcesRunTest, AMachineIniValueWithANulByteStopsTheProgramBeforeAnyRun) {
  std::filesystem::remove_all(folder());
  platform::MachineBuilder builder = tessaly::testing::TestMachine();
  builder.file("C:\\WINDOWS\\keep.ini", "keep").registry(kStoredOptions).Build(folder());
  const std::filesystem::path ini = folder() / "machine.ini";
  std::string text = ReadHostFile(ini);
  text += "[Environment]\nTEMP=C:\\WINDOWS" + std::string(1, '\0') + "\\x\n";
  WriteHostFile(ini, text);
  const std::map<std::string, std::string> before = FilesBelow(folder() / "drives");
  const std::string errors = (temp_.path() / "stderr.txt").string();
  EXPECT_NE(Wait(Start({"/SCHEDULER"}, nullptr, nullptr, errors.c_str()), 60s), 0);
  EXPECT_NE(TextOf(errors).find("machine.ini line "), std::string::npos) << TextOf(errors);
  EXPECT_NE(TextOf(errors).find(": NUL byte in a name or value"), std::string::npos) << TextOf(errors);
  EXPECT_EQ(FilesBelow(folder() / "drives"), before);
}

}  // namespace
}  // namespace tessaly::testing
