// The DLL pages over the real engine walker, the real system tools, the
// type-library component and the backup control, on a machine with system
// DLLs, copies of them elsewhere and registered COM servers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "mainwindow/Form1.h"
#include "mainwindow/run/program_link.h"
#include "platform/files/file_seams.h"
#include "platform/files/kernel32_files.h"
#include "platform/files/stand_in.h"
#include "platform/forms/forms.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;
namespace fs = std::filesystem;

// Ends in a backslash so that a file name appended to it gives a full path in the system folder.
constexpr const char* kSystem = "C:\\WINDOWS\\system32\\";
// Has no trailing backslash; each backup gets a folder beneath it named after the typed name,
// holding an archive of the same name, as "\before-delete\before-delete.zip".
constexpr const char* kBackUps = "C:\\Program Files\\Tessaly\\BackUps";
// The class id under which comsvr.dll is registered; Dll also writes it into the coclass field of
// every comsvr.dll copy.
constexpr const char* kServerClass = "{0A0A0A0A-1111-2222-3333-444444444444}";
// The class id under which viewer.dll is registered, carried in the coclass field of every
// viewer.dll copy.
constexpr const char* kViewerClass = "{0B0B0B0B-1111-2222-3333-444444444444}";

std::string Dll(const std::string& version, const std::string& coclass, std::size_t padding) {
  std::vector<std::pair<std::string, std::string>> fields = {{"version", version}};
  // An empty coclass leaves a plain DLL that carries only its version; a non-empty one adds the
  // shared type library id and that class id.
  if (!coclass.empty()) {
    fields.push_back({"typelib", "{0C0C0C0C-1111-2222-3333-444444444444}"});
    fields.push_back({"coclass", coclass});
  }
  return platform::files::StandInLine(fields) + std::string(padding, 'x');
}

// A second fixed drive, E:, of 8 * 1024 * 1024 = 8388608 bytes, which the drive tree lists after
// C: under the key "E:\".
platform::DriveDescription DataDrive() {
  platform::DriveDescription drive;
  drive.letter = 'E';
  drive.capacity = 8ull * 1024 * 1024;
  drive.label = "DATA";
  return drive;
}

// Doubles each backslash, as string values in a registry file need, so the path E:\a is written as
// E:\\a.
std::string Escaped(const std::string& path) {
  std::string out;
  for (char c : path) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return out;
}

// One registry-file section that sets the default value of the class's InprocServer32 key to the
// escaped path, with CRLF line ends.
std::string InprocServer(const std::string& clsid, const std::string& path) {
  return "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\" + clsid + "\\InprocServer32]\r\n@=\"" + Escaped(path) +
         "\"\r\n";
}

// Each system32 DLL has copies on E: that differ from it in one respect, as the trailing comments
// say. The two COM servers are registered by an 8.3 short path and by a %systemroot% path rather
// than by their system32 paths, and the rules test expects those registered files never to be
// listed while the E:\apps copies are.
platform::MachineBuilder DllMachine() {
  return TestMachine()
      .drive(DataDrive())
      .file(std::string(kSystem) + "shared.dll", Dll("1.0.0.1", "", 100))
      .file(std::string(kSystem) + "shared2.dll", Dll("2.0.0.0", "", 50))
      .file(std::string(kSystem) + "comsvr.dll", Dll("3.0.0.0", kServerClass, 70))
      .file(std::string(kSystem) + "viewer.dll", Dll("4.0.0.0", kViewerClass, 80))
      .file(std::string(kSystem) + "sub\\deep.dll", Dll("1.0.0.0", "", 10))
      .file("E:\\apps\\shared.dll", Dll("1.0.0.1", "", 100))            // a true copy: every rule
      .file("E:\\big\\shared.dll", Dll("1.0.0.1", "", 900))             // same version, other size
      .file("E:\\old\\shared.dll", Dll("0.9.0.0", "", 100))             // other version
      .file("E:\\skip\\shared.dll", Dll("1.0.0.1", "", 100))            // excluded file
      .file("E:\\apps\\excluded\\shared.dll", Dll("1.0.0.1", "", 100))  // excluded folder
      .file("E:\\apps\\SHARED2.DLL", Dll("2.0.0.0", "", 50))            // another letter case: no match
      .file("E:\\apps\\deep.dll", Dll("1.0.0.0", "", 10))               // its original is below the system folder
      .file("E:\\Shared Files\\comsvr.dll", Dll("3.0.0.0", kServerClass, 70))  // registered by its 8.3 path
      .file("E:\\apps\\comsvr.dll", Dll("3.0.0.0", kServerClass, 70))
      .file("C:\\WINDOWS\\viewer.dll", Dll("4.0.0.0", kViewerClass, 80))  // registered through %systemroot%
      .file("E:\\apps\\viewer.dll", Dll("4.0.0.0", kViewerClass, 80))
      .registry(InprocServer(kServerClass, "E:\\SHARED~1\\COMSVR.DLL") +
                InprocServer(kViewerClass, "%systemroot%\\viewer.dll"));
}

// Members initialize in declaration order. machine_ comes first, so the temporary machine exists
// before connected_ resets the forms runtime and connects the program; only then does form_ bind
// to the main window. The destructor resets the runtime and clears the installed engine and tools,
// so no test sees another's.
class DllPagesTest : public ::testing::Test {
 protected:
  ~DllPagesTest() override {
    ResetFormsRuntime();
    InstallCleaningEngine(nullptr);
    InstallSystemTools(nullptr);
  }

  // Ticks only top-level nodes whose key is a drive root such as "E:\". The empty child under each
  // drive has a parent and is skipped. Items are numbered from 1.
  void TickDrives(std::initializer_list<char> letters) {
    for (int i = 1; i <= form_.dllSearchPage.lstDllDrives.Count(); ++i) {
      Node& node = form_.dllSearchPage.lstDllDrives.Item(i);
      for (char letter : letters)
        if (!node.Parent() && node.Key == std::string(1, letter) + ":\\") node.Checked = true;
    }
  }

  // Column 3 of each row holds the full path. The paths are sorted so that a test compares the
  // results without depending on the list's row order.
  std::vector<std::string> Listed() {
    std::vector<std::string> paths;
    for (int i = 1; i <= form_.dllResultPage.lstDlls.Count(); ++i)
      paths.push_back(form_.dllResultPage.lstDlls.Item(i).SubItems(3));
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  // Brings the DLL search frame up before pressing start. The whole search runs inside the click,
  // so its results are in place when the call returns, unless a yield hook stops it.
  void Search() {
    form_.ShowThatFrame(form_.dllSearchPage.Frame_DLLs);
    form_.dllSearchPage.cmdStartCleanDLLs_Click();
  }

  // A search of E: with the given results checked.
  void SearchDataDrive(std::initializer_list<const char*> checked) {
    TickDrives({'E'});
    Search();
    for (const char* path : checked) Check(path);
  }

  // Ticks every row whose path column equals `path`. A path with no row ticks nothing, so a wrong
  // path shows up only at a later assertion.
  void Check(const std::string& path) {
    for (int i = 1; i <= form_.dllResultPage.lstDlls.Count(); ++i)
      if (form_.dllResultPage.lstDlls.Item(i).SubItems(3) == path) form_.dllResultPage.lstDlls.Item(i).Checked = true;
  }

  // Keeps only message boxes, in the order they were asked, so the name inputs and pickers
  // answered by the script do not appear here.
  std::vector<std::string> Prompts() {
    std::vector<std::string> prompts;
    for (const auto& record : Answers().records())
      if (record.request.kind == AskKind::MessageBox) prompts.push_back(record.request.prompt);
    return prompts;
  }

  // Maps a machine path such as "E:\apps\shared.dll" to its place on the host before asking the
  // host's file system.
  bool Exists(const std::string& path) { return fs::exists(machine_.hostPath(path)); }

  TempMachine machine_{DllMachine()};
  // The comma expression runs the reset and the connect as a member initializer, which places them
  // after machine_ and before form_.
  bool connected_ = (ResetFormsRuntime(), ConnectProgram(), true);
  Form1Form& form_ = Form1();
};

// There are four nodes: C: as item 1 with its empty child as item 2, then E: as item 3 with its
// child as item 4. Ticking item 2 alone leaves no drive chosen, so the search shows "No drives
// selected" and lists nothing.
TEST_F(DllPagesTest, DrivesAreTheFixedOnesAndOnlyTheirOwnNodesCount) {
  ASSERT_EQ(form_.dllSearchPage.lstDllDrives.Count(), 4);  // C: and E:, each with its empty child
  EXPECT_EQ(form_.dllSearchPage.lstDllDrives.Item(1).Text, "C: [SYSTEM]");
  EXPECT_EQ(form_.dllSearchPage.lstDllDrives.Item(1).Key, "C:\\");
  EXPECT_EQ(form_.dllSearchPage.lstDllDrives.Item(2).Text, "");
  EXPECT_EQ(form_.dllSearchPage.lstDllDrives.Item(3).Key, "E:\\");
  form_.dllSearchPage.lstDllDrives.Item(2).Checked = true;  // a child alone names no drive
  Search();
  EXPECT_EQ(Prompts(), std::vector<std::string>{"No drives selected"});
  EXPECT_EQ(form_.dllResultPage.lstDlls.Count(), 0);
}

// With one file and one folder excluded and both drives searched, five copies remain: the true
// copy, big (same version, other size), old (other version) and the two E:\apps server copies. The
// registered servers under "Shared Files" and C:\WINDOWS never appear, and neither do the
// upper-case SHARED2.DLL or deep.dll.
TEST_F(DllPagesTest, RulesListTheCopiesAndNeverARegisteredServer) {
  form_.dllSearchPage.lstDllFiles.AddItem("E:\\skip\\shared.dll");
  form_.dllSearchPage.lstDllFolders.AddItem("E:\\apps\\excluded");
  TickDrives({'C', 'E'});
  Search();
  const std::vector<std::string> byName = {"E:\\apps\\comsvr.dll", "E:\\apps\\shared.dll", "E:\\apps\\viewer.dll",
                                           "E:\\big\\shared.dll", "E:\\old\\shared.dll"};
  EXPECT_EQ(Listed(), byName);
  EXPECT_EQ(form_.dllResultPage.lblDLLsFound.Caption(), "5 DLLs Found");
  // A finished search leaves the same state as a stopped one: StopDllNow set, the start caption
  // restored, Command8 enabled and the result frame shown.
  EXPECT_TRUE(form_.StopDllNow);
  EXPECT_EQ(form_.dllSearchPage.cmdStartCleanDLLs.Caption(), "Start Search");
  EXPECT_TRUE(form_.dllResultPage.Command8.Enabled());
  EXPECT_TRUE(form_.dllResultPage.Frame_DllResult.Visible());

  struct Rule {
    int option;
    std::vector<std::string> listed;
  };
  // Option 1 drops the copy of another version (old). Option 2 also drops the copy of another size
  // (big). Option 0 brings all five back. Each switch refilters the one search result, and the
  // count label follows it, so option 2 gives "3 DLLs Found".
  const Rule rules[] = {
      {1, {"E:\\apps\\comsvr.dll", "E:\\apps\\shared.dll", "E:\\apps\\viewer.dll", "E:\\big\\shared.dll"}},
      {2, {"E:\\apps\\comsvr.dll", "E:\\apps\\shared.dll", "E:\\apps\\viewer.dll"}},
      {0, byName},
  };
  for (const auto& rule : rules) {
    SCOPED_TRACE(rule.option);
    form_.dllResultPage.optDll(rule.option).Value(true);
    EXPECT_EQ(Listed(), rule.listed);
    EXPECT_EQ(form_.dllResultPage.lblDLLsFound.Caption(), std::to_string(rule.listed.size()) + " DLLs Found");
  }
}

// stopAt is four yields past the current count, so the hook fires while the search is still
// running. There the switches to the system and options pages must be refused. The first queued
// click stops the search, and the second arrives while it unwinds. The search then ends within two
// more yields, having found only system DLLs.
TEST_F(DllPagesTest, StopAtAYieldEndsTheSearchAndTheMovieCannotChangePagesMeanwhile) {
  TickDrives({'C', 'E'});
  std::uint64_t stopAt = YieldCount() + 4;
  AtYield(stopAt, [&] {
    EXPECT_FALSE(form_.StopDllNow);
    EXPECT_EQ(form_.dllSearchPage.cmdStartCleanDLLs.Caption(), "Stop Search");
    EXPECT_FALSE(form_.dllSearchPage.cmdAddDllFiles.Enabled());
    form_.FL_FSCommand("IDC_FS_SYSTEM", "");
    form_.FL_FSCommand("IDC_FS_OPTIONS", "");
    EXPECT_FALSE(form_.windowsPage.Frame_Windows.Visible());
    EXPECT_FALSE(form_.optionsPage.Frame_Options.Visible());
    QueueClick(form_.dllSearchPage.cmdStartCleanDLLs);
    QueueClick(form_.dllSearchPage.cmdStartCleanDLLs);  // a start while the stopped search unwinds starts nothing
  });
  Search();
  EXPECT_LE(YieldCount(), stopAt + 2);
  EXPECT_TRUE(form_.StopDllNow);
  EXPECT_EQ(form_.dllSearchPage.cmdStartCleanDLLs.Caption(), "Start Search");
  EXPECT_TRUE(form_.dllSearchPage.cmdAddDllFiles.Enabled());
  EXPECT_EQ(form_.dllResultPage.lstDlls.Count(), 0);  // only system DLLs were found by then
  form_.FL_FSCommand("IDC_FS_SYSTEM", "");
  EXPECT_TRUE(form_.windowsPage.Frame_Windows.Visible());
}

// Two Yes answers confirm the delete, then "OK" with "before delete" names the backup, whose
// folder and archive become "before-delete". The two ticked copies are gone while big stays, and
// restoring the only backup writes back exactly the bytes read before the delete.
TEST_F(DllPagesTest, BackupDeleteRestoreReturnsTheFilesByteForByte) {
  TickDrives({'E'});
  Search();
  std::string shared = *machine_.ReadContent("E:\\apps\\shared.dll");
  std::string viewer = *machine_.ReadContent("E:\\apps\\viewer.dll");
  Check("E:\\apps\\shared.dll");
  Check("E:\\apps\\viewer.dll");
  for (const char* answer : {"Yes", "Yes"}) Answers().Script(answer);
  Answers().Script("OK", std::string("before delete"));
  form_.dllResultPage.CmdDeleteDlls_Click();
  EXPECT_EQ(Prompts().back(), "The backup has been created successfully.");
  EXPECT_FALSE(Exists("E:\\apps\\shared.dll"));
  EXPECT_FALSE(Exists("E:\\apps\\viewer.dll"));
  EXPECT_TRUE(Exists("E:\\big\\shared.dll"));
  EXPECT_TRUE(Exists(std::string(kBackUps) + "\\before-delete\\before-delete.zip"));
  EXPECT_EQ(form_.dllResultPage.lstDlls.Count(), 5);  // without exclusions: seven matches

  form_.dllSearchPage.cmdViewBackUps_Click();
  ASSERT_EQ(form_.dllBackupsPage.lstDllBackUps.Items(), std::vector<std::string>{"before-delete"});
  // Index 0 picks the first and only archive; the restore acts on the selected entry.
  form_.dllBackupsPage.lstDllBackUps.ListIndex(0);
  form_.dllBackupsPage.cmdRestoreBackUps_Click();
  EXPECT_EQ(Prompts().back(), "The backup has been restored successfully.");
  EXPECT_EQ(machine_.ReadContent("E:\\apps\\shared.dll"), shared);
  EXPECT_EQ(machine_.ReadContent("E:\\apps\\viewer.dll"), viewer);
  // StopBackNow set again means the restore has finished and page switches work once more.
  EXPECT_TRUE(form_.StopBackNow);
}

// The delete leaves a read-only file behind; the restore cannot write it
// but still puts back every other file, and names the one it could not.
TEST_F(DllPagesTest, RestorePutsBackEveryFileItCanAndNamesTheOthers) {
  TickDrives({'E'});
  Search();
  const std::set<std::string> chosen = {"E:\\apps\\shared.dll", "E:\\apps\\viewer.dll", "E:\\big\\shared.dll"};
  // The paths are collected in list order, not sorted, because the first of them is the one made
  // read-only below.
  std::vector<std::string> inListOrder;
  for (int i = 1; i <= form_.dllResultPage.lstDlls.Count(); ++i)
    if (chosen.count(form_.dllResultPage.lstDlls.Item(i).SubItems(3)))
      inListOrder.push_back(form_.dllResultPage.lstDlls.Item(i).SubItems(3));
  ASSERT_EQ(inListOrder.size(), 3u);
  std::map<std::string, std::string> original;
  for (const std::string& path : inListOrder) {
    original[path] = *machine_.ReadContent(path);
    Check(path);
  }
  const std::string& readOnly = inListOrder.front();  // the first entry of the archive
  // A read-only file survives the delete while the other two are removed, and the later restore
  // cannot overwrite it.
  ASSERT_TRUE(SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
  for (const char* answer : {"Yes", "Yes"}) Answers().Script(answer);
  Answers().Script("OK", std::string("partly"));
  form_.dllResultPage.CmdDeleteDlls_Click();
  ASSERT_EQ(Prompts().back(), "The backup has been created successfully.");
  ASSERT_TRUE(Exists(readOnly));
  for (const std::string& path : inListOrder)
    if (path != readOnly) {
      ASSERT_FALSE(Exists(path)) << path;
    }

  form_.dllSearchPage.cmdViewBackUps_Click();
  form_.dllBackupsPage.lstDllBackUps.ListIndex(0);
  form_.dllBackupsPage.cmdRestoreBackUps_Click();
  // The failure message lists that one path. Every file, the read-only one included, still ends
  // with its earlier bytes: two because they were restored, and one because it was never removed.
  EXPECT_EQ(Prompts().back(), "Backup can't restored!\r\nThese files were not restored:\r\n" + readOnly);
  for (const std::string& path : inListOrder) EXPECT_EQ(machine_.ReadContent(path), original[path]) << path;
  EXPECT_TRUE(form_.StopBackNow);
  // The cursor is back to 0 even though the restore only partly succeeded.
  EXPECT_EQ(form_.MousePointer(), 0);
}

// The observer sees every ask. While StopBackNow is down, it tries a switch to the system page,
// which must stay hidden. Three asks fall in that window: the name and the report of the backup,
// and the report of the restore. Once the flag is up again, the same switch works.
TEST_F(DllPagesTest, PagesStayWhileABackupOrRestoreRuns) {
  SearchDataDrive({"E:\\apps\\shared.dll"});
  int gated = 0;
  Answers().SetObserver([&](const AskRecord&) {
    if (form_.StopBackNow) return;
    ++gated;
    form_.FL_FSCommand("IDC_FS_SYSTEM", "");
    EXPECT_FALSE(form_.windowsPage.Frame_Windows.Visible());
  });
  Answers().Script("OK", std::string("gate"));
  form_.dllResultPage.Command8_Click();  // asks the name and reports while the flag is down
  form_.dllSearchPage.cmdViewBackUps_Click();
  form_.dllBackupsPage.lstDllBackUps.ListIndex(0);
  form_.dllBackupsPage.cmdRestoreBackUps_Click();
  Answers().SetObserver(nullptr);
  EXPECT_EQ(gated, 3);
  EXPECT_TRUE(form_.StopBackNow);
  form_.FL_FSCommand("IDC_FS_SYSTEM", "");
  EXPECT_TRUE(form_.windowsPage.Frame_Windows.Visible());
}

TEST_F(DllPagesTest, DamagedArchiveSaysSoAndRestoresNothing) {
  SearchDataDrive({"E:\\apps\\shared.dll"});
  Answers().Script("OK", std::string("damaged"));
  form_.dllResultPage.Command8_Click();
  fs::path archive = machine_.hostPath(std::string(kBackUps) + "\\damaged\\damaged.zip");
  // Halving the archive truncates the zip. The restore reports it as corrupted, resets the cursor
  // and leaves the changed file as it is.
  fs::resize_file(archive, fs::file_size(archive) / 2);
  machine_.WriteContent("E:\\apps\\shared.dll", "changed");
  form_.dllSearchPage.cmdViewBackUps_Click();
  form_.dllBackupsPage.lstDllBackUps.ListIndex(0);
  form_.dllBackupsPage.cmdRestoreBackUps_Click();
  EXPECT_EQ(Prompts().back(), "Backup may be corrupted!!");
  EXPECT_EQ(form_.MousePointer(), 0);
  EXPECT_EQ(machine_.ReadContent("E:\\apps\\shared.dll"), "changed");
}

TEST_F(DllPagesTest, FailedBackupDeletesNothing) {
  SearchDataDrive({"E:\\apps\\shared.dll", "E:\\big\\shared.dll"});
  // While the file is held with DenyAll, the backup fails as a whole. Neither ticked file is
  // deleted, no "held" folder is left, and all seven rows stay.
  ASSERT_EQ(platform::files::HoldFileByOtherProcess("E:\\big\\shared.dll", platform::files::HoldMode::DenyAll), 0u);
  for (const char* answer : {"Yes", "Yes"}) Answers().Script(answer);
  Answers().Script("OK", std::string("held"));
  form_.dllResultPage.CmdDeleteDlls_Click();
  EXPECT_EQ(Prompts().back(), "Backup can't created!");
  EXPECT_TRUE(Exists("E:\\apps\\shared.dll"));
  EXPECT_TRUE(Exists("E:\\big\\shared.dll"));
  EXPECT_FALSE(Exists(std::string(kBackUps) + "\\held"));
  EXPECT_EQ(form_.dllResultPage.lstDlls.Count(), 7);
  EXPECT_EQ(form_.MousePointer(), 0);
}

// Each typed name becomes a folder under kBackUps. Spaces, colons, slashes, backslashes and each
// of <*?|"> turn into a dash, and so do trailing dots, as "dots.." gives "dots--". A name already
// taken gets one more dash per repeat, so "a b:c/d" gives a-b-c-d, then a-b-c-d-, then a-b-c-d--.
// Both ".." and an empty name fall back to the default name.
TEST_F(DllPagesTest, TypedNamesStayInsideTheBackupFolder) {
  SearchDataDrive({"E:\\apps\\shared.dll"});
  struct Case {
    const char* typed;
    const char* folder;  // "" = the default name
  };
  const Case cases[] = {{"a b:c/d", "a-b-c-d"},
                        {"a b:c/d", "a-b-c-d-"},
                        {"a b:c/d", "a-b-c-d--"},
                        {"..\\..\\x", "..-..-x"},
                        {"<*?|\">", "------"},
                        {"dots..", "dots--"},
                        {"..", ""},
                        {"", ""}};
  // The default name is two one- or two-digit numbers and a four-digit year, an underscore, then
  // hour, minute, second and AM or PM joined by dashes. Trailing dashes are allowed for when that
  // name is already taken, as when ".." and "" are handled within the same second.
  std::regex defaultName(R"(\d{1,2}-\d{1,2}-\d{4}_\d{1,2}-\d\d-\d\d-(AM|PM)-*)");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The folder names before each backup are kept so that the one new folder can be found by
    // difference, whatever its name.
    std::set<std::string> before;
    for (const auto& entry : fs::directory_iterator(machine_.hostPath(kBackUps)))
      before.insert(entry.path().filename());
    Answers().Script("OK", std::string(c.typed));
    form_.dllResultPage.Command8_Click();
    EXPECT_EQ(Prompts().back(), "The backup has been created successfully.");
    std::vector<std::string> made;
    for (const auto& entry : fs::directory_iterator(machine_.hostPath(kBackUps)))
      if (!before.count(entry.path().filename())) made.push_back(entry.path().filename());
    ASSERT_EQ(made.size(), 1u);
    if (*c.folder)
      EXPECT_EQ(made[0], c.folder);
    else
      EXPECT_TRUE(std::regex_match(made[0], defaultName)) << made[0];
  }
  form_.dllSearchPage.cmdViewBackUps_Click();
  // The eight cases give eight folders, and the list shows them all. The checks below find nothing
  // at the places "..\..\x" would lead to from the backup root.
  EXPECT_EQ(form_.dllBackupsPage.lstDllBackUps.ListCount(), 8);
  EXPECT_FALSE(Exists("C:\\Program Files\\x"));
  EXPECT_FALSE(Exists("C:\\x"));
}

// Both delete buttons and the restore do nothing without a selection. With a selection, the single
// delete removes only the chosen folder, while delete-all removes every folder that remains.
TEST_F(DllPagesTest, ArchiveListDeletesOnlyWithASelection) {
  SearchDataDrive({"E:\\apps\\shared.dll"});
  for (const char* name : {"one", "two"}) {
    Answers().Script("OK", std::string(name));
    form_.dllResultPage.Command8_Click();
  }
  form_.dllSearchPage.cmdViewBackUps_Click();
  ASSERT_EQ(form_.dllBackupsPage.lstDllBackUps.Items(), (std::vector<std::string>{"one", "two"}));
  form_.dllBackupsPage.cmdDeleteAllBackUps_Click();  // nothing selected
  form_.dllBackupsPage.cmdRestoreBackUps_Click();
  EXPECT_EQ(form_.dllBackupsPage.lstDllBackUps.ListCount(), 2);
  form_.dllBackupsPage.lstDllBackUps.ListIndex(0);
  form_.dllBackupsPage.cmdDeleteBackUps_Click();
  EXPECT_FALSE(Exists(std::string(kBackUps) + "\\one"));
  EXPECT_EQ(form_.dllBackupsPage.lstDllBackUps.Items(), std::vector<std::string>{"two"});
  form_.dllBackupsPage.lstDllBackUps.ListIndex(0);
  form_.dllBackupsPage.cmdDeleteAllBackUps_Click();
  EXPECT_FALSE(Exists(std::string(kBackUps) + "\\two"));
  EXPECT_EQ(form_.dllBackupsPage.lstDllBackUps.ListCount(), 0);
}

// A backup cut short after its folder was made and before its archive got
// its name leaves an empty folder; the list drops it and keeps the rest.
TEST_F(DllPagesTest, AnEmptyArchiveFolderLeftByAnUnfinishedBackupGoesWhenTheListIsFilled) {
  SearchDataDrive({"E:\\apps\\shared.dll"});
  Answers().Script("OK", std::string("kept"));
  form_.dllResultPage.Command8_Click();
  // The folder is made after a real backup, so filling the list meets both kinds: a folder with
  // its archive and one without.
  ASSERT_TRUE(CreateDirectoryA((std::string(kBackUps) + "\\unfinished").c_str(), nullptr));
  form_.dllSearchPage.cmdViewBackUps_Click();
  EXPECT_EQ(form_.dllBackupsPage.lstDllBackUps.Items(), std::vector<std::string>{"kept"});
  EXPECT_FALSE(Exists(std::string(kBackUps) + "\\unfinished"));
  EXPECT_TRUE(Exists(std::string(kBackUps) + "\\kept"));
}

TEST_F(DllPagesTest, ExclusionDialogsAddWhatWasChosenAndCancelAddsNothing) {
  // A file name left over from an earlier use must not be taken as a choice when the dialog is
  // cancelled.
  form_.cmdg.FileName = "E:\\left\\from\\elsewhere.dll";  // the shared dialog's last choice
  form_.dllSearchPage.cmdAddDllFiles_Click();             // unscripted: cancel
  EXPECT_EQ(form_.dllSearchPage.lstDllFiles.ListCount(), 0);
  // A multi-file pick is answered as paths joined by '|', and each path becomes its own row, in
  // pick order.
  Answers().Script("OK", std::string("E:\\apps\\a.dll|E:\\apps\\b.dll|E:\\apps\\c.dll"));
  form_.dllSearchPage.cmdAddDllFiles_Click();
  EXPECT_EQ(form_.dllSearchPage.lstDllFiles.Items(),
            (std::vector<std::string>{"E:\\apps\\a.dll", "E:\\apps\\b.dll", "E:\\apps\\c.dll"}));
  form_.dllSearchPage.cmdDelDllFiles_Click();  // nothing selected
  EXPECT_EQ(form_.dllSearchPage.lstDllFiles.ListCount(), 3);
  // Selected takes a 0-based index, so 1 marks the second row, b.dll, which is the one removed.
  form_.dllSearchPage.lstDllFiles.Selected(1, true);
  form_.dllSearchPage.cmdDelDllFiles_Click();
  EXPECT_EQ(form_.dllSearchPage.lstDllFiles.Items(), (std::vector<std::string>{"E:\\apps\\a.dll", "E:\\apps\\c.dll"}));
  form_.dllSearchPage.cmdAddDllFolders_Click();  // cancelled picker
  EXPECT_EQ(form_.dllSearchPage.lstDllFolders.ListCount(), 0);
}

}  // namespace
}  // namespace tessaly::testing
