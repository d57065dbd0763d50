// A scheduled run of tsyT whose extra plug-in names the guarded folders in
// every spelling: the folder guard refuses each row with its reason, the
// run goes on, and only what lies below a guarded folder is cleaned.
#include "tsyT_process_fixture.h"

#include <fstream>
#include <set>

#include "mainwindow/plugins/plugin_store.h"

namespace tessaly::testing {
namespace {

using namespace std::chrono_literals;

// Pairs a plug-in row with the whole log line that refuses it. RunRows writes `row` verbatim after
// "FKn=" and looks for `line` followed by "\n" in the transcript, so `line` must match up to the
// end of the line.
struct GuardedRow {
  const char* row;
  const char* line;  // the log line that refuses it
};

// Folder rows, then file rows.
const GuardedRow kGuardedRows[] = {
    {"C:\\. .+ Value`= *.*", "Folder not cleaned C:\\. .: it is a drive root"},
    {"C:\\.+ Value`= *.*", "Skipped: C:\\.+ Value`= *.*: it is not a plain folder path"},
    {"C:\\WINDOWS+ Value`= *.*", "Folder not cleaned C:\\WINDOWS: it is the Windows folder"},
    {"c:\\windows. \\+ Value`= *.*", "Folder not cleaned c:\\windows. : it is the Windows folder"},
    {"C:\\WINDOWS\\system32+ Value`= *.dll", "Folder not cleaned C:\\WINDOWS\\system32: it is the system folder"},
    {"C:\\WINDOWS\\SYSTEM32.+ Value`= *.*", "Folder not cleaned C:\\WINDOWS\\SYSTEM32.: it is the system folder"},
    {"C:\\Program Files+ Value`= *.*", "Folder not cleaned C:\\Program Files: it is the Program Files folder"},
    {"C:\\PROGRA~1+ Value`= *.*", "Folder not cleaned C:\\PROGRA~1: it is the Program Files folder"},
    {"C:\\Program Files.+ Value`= *.*", "Folder not cleaned C:\\Program Files.: it is the Program Files folder"},
    {"%PF%+ Value`= *.*", "Folder not cleaned C:\\Program Files: it is the Program Files folder"},
    {"C:\\Program Files\\Tessaly+ Value`= *.*",
     "Folder not cleaned C:\\Program Files\\Tessaly: it is the program's folder"},
    {"C:\\PROGRA~1\\TESSALY.+ Value`= *.*", "Folder not cleaned C:\\PROGRA~1\\TESSALY.: it is the program's folder"},
    {"%APP%+ Value`= *.*", "Folder not cleaned C:\\WINDOWS: it is the Windows folder"},
    {"C:\\DOCUME~1+ Value`= *.*", "Folder not cleaned C:\\DOCUME~1: it is the profiles folder"},
    {"C:\\Documents and Settings\\All Users+ Value`= *.*",
     "Folder not cleaned C:\\Documents and Settings\\All Users: it is the All Users profile"},
    {"%AUP%+ Value`= *.*", "Folder not cleaned C:\\Documents and Settings\\All Users: it is the All Users profile"},
    {"C:\\Documents and Settings\\User.+ Value`= *.*",
     "Folder not cleaned C:\\Documents and Settings\\User.: it is the user profile"},
    {"%CUP%\\+ Value`= *.*", "Folder not cleaned C:\\Documents and Settings\\User: it is the user profile"},
    {"%WINDIR%+ Value`= *.*", "Skipped: %WINDIR%+ Value`= *.*: it holds a macro that was not expanded"},
    {"C:\\Temp\\..\\WINDOWS+ Value`= *.*",
     "Skipped: C:\\Temp\\..\\WINDOWS+ Value`= *.*: it is not a plain folder path"},
    {"C:\\readme.txt", "File not deleted C:\\readme.txt: it is in a drive root"},
    {"C:\\WINDOWS.\\WIN.INI", "File not deleted C:\\WINDOWS.\\WIN.INI: it is in the Windows folder"},
    {"C:\\WINDOWS\\SYSTEM32\\rundll32.exe",
     "File not deleted C:\\WINDOWS\\SYSTEM32\\rundll32.exe: it is in the system folder"},
    {"C:\\PROGRA~1\\Tessaly\\Schedule.dll",
     "File not deleted C:\\PROGRA~1\\Tessaly\\Schedule.dll: it is in the program's folder"},
};

// The same on the other folder layouts: Windows 98 keeps its profiles at the
// root (the profile macros stay and are skipped), Windows 2000 lives in WINNT.
const GuardedRow kWin98Rows[] = {
    {"C:\\WINDOWS\\SYSTEM.+ Value`= *.*", "Folder not cleaned C:\\WINDOWS\\SYSTEM.: it is the system folder"},
    {"C:\\WINDOWS\\+ Value`= *.tmp", "Folder not cleaned C:\\WINDOWS: it is the Windows folder"},
    {"C:\\WINDOWS\\SYSTEM\\rundll32.exe",
     "File not deleted C:\\WINDOWS\\SYSTEM\\rundll32.exe: it is in the system folder"},
    {"%CUP%+ Value`= *.*", "Skipped: %CUP%+ Value`= *.*: it holds a macro that was not expanded"},
    {"C:\\PROGRA~1\\Tessaly\\.+ Value`= *.*",
     "Skipped: C:\\PROGRA~1\\Tessaly\\.+ Value`= *.*: it is not a plain folder path"},
    {"C:\\PROGRA~1\\Tessaly. \\+ Value`= *.*",
     "Folder not cleaned C:\\PROGRA~1\\Tessaly. : it is the program's folder"},
};
// In the WINNT layout the profile macro expands. "%CUP%." is refused as the user profile, while
// "%CUP%\.." is skipped as not a plain path, before any guard compares folders.
const GuardedRow kWin2000Rows[] = {
    {"C:\\WINNT.+ Value`= *.*", "Folder not cleaned C:\\WINNT.: it is the Windows folder"},
    {"c:\\winnt\\SYSTEM32+ Value`= *.*", "Folder not cleaned c:\\winnt\\SYSTEM32: it is the system folder"},
    {"C:\\WINNT\\WIN.INI", "File not deleted C:\\WINNT\\WIN.INI: it is in the Windows folder"},
    {"%CUP%\\..+ Value`= *.*", "Skipped: %CUP%\\..+ Value`= *.*: it is not a plain folder path"},
    {"%CUP%.+ Value`= *.*", "Folder not cleaned C:\\Documents and Settings\\User.: it is the user profile"},
};

// Every file of drive C on the host, as paths below the drive's folder.
std::set<std::string> FilesOfDriveC(const std::filesystem::path& drive) {
  // Paths are kept relative to `drive`, so the sets from before and after the run compare without
  // the host folder.
  std::set<std::string> files;
  // The recursive iterator throws `filesystem_error` if `drive` does not exist. Only regular files
  // are counted, so emptied folders that remain do not count as kept files.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(drive))
    if (entry.is_regular_file()) files.insert(std::filesystem::relative(entry.path(), drive).string());
  return files;
}

// The base constructor builds a default machine. RunRows removes it and builds its own in the same
// folder.
class PluginGuardRunTest : public TsyTProcessTest {
 protected:
  // A scheduled run on a fresh machine of `os` whose one ticked plug-in holds
  // `rows` and then two rows below guarded folders; every refusal line is in
  // the transcript, and only the files those two rows name are gone.
  template <std::size_t N>
  void RunRows(platform::OsKind os, const GuardedRow (&rows)[N], const std::string& appExe) {
    // Detect names the Tool key that the registry below creates, and APP reads its ExePath, which
    // is set to `appExe`. RC=0 gives the section no registry rows.
    std::string plain =
        "[Guard]\r\nCAT=Test\r\nDefault=True\r\nDetect=HKey_Local_Machine\\Software\\Tool\r\n"
        "APP=HKey_Local_Machine\\Software\\Tool+ Value`= ExePath\r\nRC=0\r\n";
    // FK numbers start at 1 and `n` counts every row written. With the 24 rows of kGuardedRows,
    // the two extra rows become FK25 and FK26, and FC=26. With the 6 Windows 98 rows, they become
    // FK7 and FK8, and FC=8.
    int n = 0;
    for (const auto& guarded : rows) plain += "FK" + std::to_string(++n) + "=" + guarded.row + "\r\n";
    // Written with the short name PROGRA~1, this row is expected to clean both cache\page.htm and
    // cache\img\logo.gif, so it must reach subfolders.
    plain += "FK" + std::to_string(++n) + "=C:\\PROGRA~1\\App\\cache+ Value`= *.*\r\n";
    plain += "FK" + std::to_string(++n) + "=C:\\Program Files\\App\\app.log\r\n";
    plain += "FC=" + std::to_string(n) + "\r\n";
    // The store file holds the enciphered bytes, the same form the other process test deciphers
    // after a run.
    FileBytes store = EncipherStoreBytes(FileBytes(plain.begin(), plain.end()));
    std::string exe;
    // Backslashes are doubled because quoted data in the registry text escapes them. For example,
    // C:\WINDOWS\notepad.exe becomes C:\\WINDOWS\\notepad.exe.
    for (char c : appExe) exe += c == '\\' ? std::string("\\\\") : std::string(1, c);
    // Removing the fixture's machine first means `before` holds only the files listed below. It
    // also keeps one call of RunRows from leaking into the next.
    std::filesystem::remove_all(folder());
    // %APP% expands to the folder of ExePath. On XP, `appExe` lies in C:\WINDOWS, so the %APP% row
    // of kGuardedRows is refused as the Windows folder.
    tessaly::testing::TestMachine(os)
        .file("C:\\readme.txt", "keep")
        .file("C:\\Temp\\keep.txt", "keep")
        .file("C:\\Documents and Settings\\User\\letter.doc", "keep")
        .file("C:\\Documents and Settings\\All Users\\shared.doc", "keep")
        .file("C:\\Program Files\\App\\app.exe", "keep")
        .file("C:\\Program Files\\App\\app.log", "log")
        .file("C:\\Program Files\\App\\cache\\page.htm", "cached")
        .file("C:\\Program Files\\App\\cache\\img\\logo.gif", "cached")
        .file("C:\\Program Files\\Tessaly\\Plugins\\PLUGINS.dbs", std::string(store.begin(), store.end()))
        .registry(
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS]\n\"CloseAfterClean\"=\"1\"\n"
            "\"CleanThis\"=\"1\"\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Tool]\n\"ExePath\"=\"" +
            exe + "\"\n")
        .Build(folder());
    // `onDrive` turns a Windows path into the same relative form that FilesOfDriveC yields, so set
    // lookups match.
    const std::filesystem::path drive = platform::HostPathForBuilder(folder(), "C:\\");
    auto onDrive = [&](const char* path) {
      return platform::HostPathForBuilder(folder(), path).lexically_relative(drive).string();
    };
    const std::set<std::string> before = FilesOfDriveC(drive);
    const std::set<std::string> cleaned = {onDrive("C:\\Program Files\\App\\app.log"),
                                           onDrive("C:\\Program Files\\App\\cache\\page.htm"),
                                           onDrive("C:\\Program Files\\App\\cache\\img\\logo.gif")};
    // Each file that is expected to go must exist first. Otherwise the check after the run would
    // pass with nothing cleaned.
    for (const auto& file : cleaned) ASSERT_TRUE(before.count(file)) << file;

    const std::string output = (temp_.path() / "stdout.txt").string();
    // With CloseAfterClean set, /SCHEDULER cleans and ends on its own. Wait returns -1 after
    // killing a process that outlives 120 s, and that fails the assertion.
    ASSERT_EQ(Wait(Start({"/SCHEDULER"}, nullptr, output.c_str()), 120s), 0);
    std::ifstream in(output, std::ios::binary);
    // The transcript is read whole in binary, so line ends stay as the program wrote them.
    const std::string text(std::istreambuf_iterator<char>(in), {});

    const std::set<std::string> after = FilesOfDriveC(drive);
    // Each file present before must be gone if it is in `cleaned`, and still there otherwise.
    // Files created during the run are not checked.
    for (const auto& file : before) EXPECT_EQ(after.count(file), cleaned.count(file) ? 0u : 1u) << file;
    // Appending "\n" stops a longer line from satisfying the search. Only presence is checked, not
    // order.
    for (const auto& guarded : rows)
      EXPECT_NE(text.find(std::string(guarded.line) + "\n"), std::string::npos) << guarded.row << "\n" << text;
    // The rows below guarded folders are logged as the walker logs any file.
    EXPECT_NE(text.find("\\cache\\img\\logo.gif\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\\App\\app.log\n"), std::string::npos) << text;
  }
};

// XP layout, with the program named by APP inside the Windows folder.
TEST_F(PluginGuardRunTest, AnExtraPluginEmptiesNoGuardedFolderInAnySpellingAndCleansBelowThem) {
  RunRows(platform::OsKind::WinXP, kGuardedRows, "C:\\WINDOWS\\notepad.exe");
}

TEST_F(PluginGuardRunTest, TheGuardFollowsTheFolderLayoutOfEachSystem) {
  {
    // SCOPED_TRACE tags any failure inside with the system being run. Each block rebuilds the
    // machine, and Start truncates stdout.txt, so the second run sees none of the first.
    SCOPED_TRACE("Windows 98");
    // Here APP points into Program Files\App, a folder that is not guarded. No row of these tables
    // uses %APP%.
    RunRows(platform::OsKind::Win98, kWin98Rows, "C:\\Program Files\\App\\app.exe");
  }
  {
    SCOPED_TRACE("Windows 2000");
    RunRows(platform::OsKind::Win2000, kWin2000Rows, "C:\\Program Files\\App\\app.exe");
  }
}

}  // namespace
}  // namespace tessaly::testing
