// The unreferenced-DLL scan of one drive and the deletion of what it finds,
// over the real tools and the type-library component.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "mainwindow/Form1.h"
#include "mainwindow/run/program_link.h"
#include "platform/files/stand_in.h"
#include "platform/forms/forms.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;
namespace fs = std::filesystem;

// Ids of four type libraries, which Library and TypeLib use by index 0 to 3.
const char* const kLibraries[] = {"{01000000-0000-0000-0000-000000000000}", "{02000000-0000-0000-0000-000000000000}",
                                  "{03000000-0000-0000-0000-000000000000}", "{04000000-0000-0000-0000-000000000000}"};

// Content of a DLL holding library `which` and a class id ending in that digit, followed by
// `padding` 'x' characters. Copies of one library differ only in padding, as E:\tl\lib.dll (1) and
// E:\copies\lib.dll (10).
std::string Library(int which, std::size_t padding) {
  return platform::files::StandInLine(
             {{"typelib", kLibraries[which]},
              {"coclass", "{0F000000-0000-0000-0000-00000000000" + std::to_string(which) + "}"}}) +
         std::string(padding, 'x');
}

// The library registered as `win32`, with the keys a registration also
// writes beside its locale.
std::string TypeLib(int which, const std::string& win32) {
  std::string key = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\TypeLib\\" + std::string(kLibraries[which]) + "\\1.0";
  std::string escaped;
  // Backslashes are doubled for the registry-file string, so e:\TL is written as e:\\TL.
  for (char c : win32) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return key + "\\FLAGS]\r\n@=\"0\"\r\n" + key + "\\HELPDIR]\r\n@=\"E:\\\\tl\"\r\n" + key + "\\409\\win32]\r\n@=\"" +
         escaped + "\"\r\n";
}

platform::MachineBuilder ScanMachine() {
  platform::DriveDescription data;
  data.letter = 'E';
  data.capacity = 8ull * 1024 * 1024;
  data.label = "DATA";
  return TestMachine()
      .drive(data)
      .file("C:\\WINDOWS\\system32\\kernel32.dll", "kernel")
      .file("E:\\tl\\lib.dll", Library(0, 1))
      .file("E:\\copies\\lib.dll", Library(0, 10))
      .file("E:\\copies2\\lib.dll", Library(0, 20))
      .file("E:\\tl\\third.dll", Library(1, 1))
      .file("E:\\copies\\third.dll", Library(1, 2))
      .file("E:\\copies\\fourth.dll", Library(2, 1))
      .file("E:\\copies\\x.dll", Library(3, 1))
      .file("E:\\copies\\plain.dll", "no type library")
      .file("E:\\Microsoft Stuff\\lib.dll", Library(0, 3))
      .file("E:\\mydao\\lib.dll", Library(0, 4))
      .registry(TypeLib(0, "E:\\tl\\lib.dll") + TypeLib(1, "e:\\TL\\third.dll\\1") + TypeLib(2, "fourth.dll") +
                TypeLib(3, "E:\\PROGRA~1\\x.dll"));
}

// As in the DLL pages tests, members initialize in order: the machine, then the reset and connect,
// then the window. The destructor clears the runtime, engine and tools again.
class DllScanTest : public ::testing::Test {
 protected:
  ~DllScanTest() override {
    ResetFormsRuntime();
    InstallCleaningEngine(nullptr);
    InstallSystemTools(nullptr);
  }
  // Text holds each row's path, which the scan lists in lower case.
  std::vector<std::string> Rows(ListView& list) {
    std::vector<std::string> rows;
    for (int i = 1; i <= list.Count(); ++i) rows.push_back(list.Item(i).Text);
    return rows;
  }
  std::vector<std::string> Prompts() {
    std::vector<std::string> prompts;
    for (const auto& record : Answers().records())
      if (record.request.kind == AskKind::MessageBox) prompts.push_back(record.request.prompt);
    return prompts;
  }
  // Shows the scan frame, points Drive1 at the letter, then presses Command2, which runs the whole
  // scan within the click.
  void Scan(char drive) {
    form_.ShowThatFrame(form_.dllScanPage.Frame_DllScan);
    form_.dllScanPage.Drive1.Drive(std::string(1, drive));
    form_.dllScanPage.Command2_Click();
  }

  TempMachine machine_{ScanMachine()};
  bool connected_ = (ResetFormsRuntime(), ConnectProgram(), true);
  Form1Form& form_ = Form1();
};

// E: holds no other system, so no question is asked. Three rows are offered; SkinLabel25 shows
// that 3 and SkinLabel27 shows 6. Command3 stays disabled until a row is ticked.
TEST_F(DllScanTest, ListsCopiesOfRegisteredLibrariesButNeverTheRegisteredFile) {
  Scan('E');
  EXPECT_TRUE(Prompts().empty());
  EXPECT_EQ(Rows(form_.dllScanPage.list2),
            (std::vector<std::string>{"e:\\copies\\lib.dll", "e:\\copies\\third.dll", "e:\\copies2\\lib.dll"}));
  EXPECT_EQ(form_.dllScanPage.SkinLabel27.Caption(), "6");
  EXPECT_EQ(form_.dllScanPage.SkinLabel25.Caption(), "3");
  EXPECT_TRUE(form_.dllScanPage.Command2.Enabled());
  EXPECT_FALSE(form_.dllScanPage.SkinLabel28.Visible());
  EXPECT_FALSE(form_.dllScanPage.Command3.Enabled());
}

TEST_F(DllScanTest, CopiesOfTheSameNameAreBothKeptInTheBackupFolder) {
  Scan('E');
  // Rows 1 and 3 are the two copies named lib.dll, from E:\copies and E:\copies2.
  form_.dllScanPage.list2.UserCheckItem(1, true);
  form_.dllScanPage.list2.UserCheckItem(3, true);
  EXPECT_TRUE(form_.dllScanPage.Command3.Enabled());
  // With the backup box checked, the single Yes confirms the delete and the deleted files are
  // copied into the backup folder. The second lib.dll is kept as "lib (2).dll"; the set comparison
  // does not fix which copy gets which name.
  form_.dllScanPage.chk_dllbackup.Value(vbChecked);
  Answers().Script("Yes");
  form_.dllScanPage.Command3_Click();
  // The message names backup_dll while the file is read from BackUp_dll; the two differ only in
  // letter case.
  EXPECT_EQ(Prompts().back(), "Backup has been taken to \r\nC:\\Program Files\\Tessaly\\backup_dll");
  EXPECT_FALSE(fs::exists(machine_.hostPath("E:\\copies\\lib.dll")));
  EXPECT_FALSE(fs::exists(machine_.hostPath("E:\\copies2\\lib.dll")));
  std::set<std::string> kept = {*machine_.ReadContent("C:\\Program Files\\Tessaly\\BackUp_dll\\lib.dll"),
                                *machine_.ReadContent("C:\\Program Files\\Tessaly\\BackUp_dll\\lib (2).dll")};
  EXPECT_EQ(kept, (std::set<std::string>{Library(0, 10), Library(0, 20)}));
  // Both labels drop by the two deleted rows: 3 to 1, and 6 to 4.
  EXPECT_EQ(Rows(form_.dllScanPage.list2), std::vector<std::string>{"e:\\copies\\third.dll"});
  EXPECT_EQ(form_.dllScanPage.SkinLabel25.Caption(), "1");
  EXPECT_EQ(form_.dllScanPage.SkinLabel27.Caption(), "4");
}

TEST_F(DllScanTest, AnotherSystemsDriveAsksTwiceAndNoEndsTheScan) {
  // A kernel32.dll under WINNT\system32 on E: makes the scan ask about another operating system
  // before it walks that drive.
  machine_.Put("WINNT/system32/kernel32.dll", "kernel", 'E');
  // "No" to the first question ends the scan with nothing listed and the start button enabled
  // again. Two Yes answers pass both that question and the crash warning, and the scan lists its
  // usual three rows.
  Answers().Script("No");
  Scan('E');
  EXPECT_EQ(Prompts(), std::vector<std::string>{"This drive seems to contain another operating system. continue?"});
  EXPECT_EQ(form_.dllScanPage.list2.Count(), 0);
  EXPECT_TRUE(form_.dllScanPage.Command2.Enabled());
  Answers().ClearRecords();
  for (const char* answer : {"Yes", "Yes"}) Answers().Script(answer);
  Scan('E');
  ASSERT_EQ(Prompts().size(), 2u);
  EXPECT_EQ(Prompts()[1],
            "Deleting any system dll from the selected drive may cause the Operating System\r\n installed on this "
            "drive to crash, Continue?");
  EXPECT_EQ(form_.dllScanPage.list2.Count(), 3);
  Answers().ClearRecords();
  Scan('C');  // the running system's drive asks nothing
  EXPECT_TRUE(Prompts().empty());
}

// Copies of one library {G} whose first version names E:\G1\g.dll: each
// other copy is named somewhere else, as `registration` writes it, and is
// therefore never offered; E:\copies\g.dll alone is named nowhere.
TEST(DllScanRegistrations, AFileNamedByAnyRegistrationIsNeverOffered) {
  // g and h are two library ids. Every copy below carries g, and h appears only in one case's
  // registration.
  const std::string g = "{0A000000-0000-0000-0000-000000000000}", h = "{0B000000-0000-0000-0000-000000000000}";
  // Builds a registry-file section under SOFTWARE\Classes, escaping backslashes and quotes with a
  // backslash so that quoted server paths keep their quotes.
  auto key = [](const std::string& path, const std::string& value) {
    std::string escaped;
    for (char c : value) escaped += c == '\\' || c == '"' ? std::string("\\") + c : std::string(1, c);
    return "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\" + path + "]\r\n@=\"" + escaped + "\"\r\n";
  };
  struct Case {
    const char* file;
    std::string registration;
  };
  // The cases name their file in different ways: another version, another locale, another library,
  // a quoted path, a short path, a LocalServer32 line with arguments, a rundll32 command line, and
  // a short name in a different folder.
  const Case named[] = {
      {"E:\\G2\\g.dll", key("TypeLib\\" + g + "\\2.0\\0\\win32", "E:\\G2\\g.dll")},
      {"E:\\G3\\g.dll", key("TypeLib\\" + g + "\\1.0\\809\\win32", "E:\\G3\\g.dll")},
      {"E:\\other\\g.dll", key("TypeLib\\" + h + "\\3.1\\0\\win32", "E:\\other\\g.dll")},
      {"E:\\srv\\g.dll", key("CLSID\\{0C000000-0000-0000-0000-000000000001}\\InprocServer32", "\"E:\\srv\\g.dll\"")},
      {"E:\\Long Folder\\g.dll",
       key("CLSID\\{0C000000-0000-0000-0000-000000000002}\\InprocServer32", "E:\\LONGFO~1\\G.DLL")},
      {"E:\\local\\g.dll",
       key("CLSID\\{0C000000-0000-0000-0000-000000000003}\\LocalServer32", "E:\\local\\g.dll /Automation")},
      {"E:\\run\\g.dll",
       key("CLSID\\{0C000000-0000-0000-0000-000000000004}\\LocalServer32", "rundll32.exe E:\\run\\g.dll,Start")},
      {"E:\\old\\glibrary.dll",
       key("CLSID\\{0C000000-0000-0000-0000-000000000005}\\InprocServer32", "E:\\MOVED\\GLIBRA~1.DLL")},
  };
  // The shared copy content. E:\copies\g.dll gets one more 'x', so it differs from the others in
  // size.
  std::string copy =
      platform::files::StandInLine({{"typelib", g}, {"coclass", "{0F000000-0000-0000-0000-00000000000A}"}});
  platform::MachineBuilder builder = ScanMachine();
  // G1 is named by version 1.0 under locale 409. The extra InprocServer32 entry names
  // E:\elsewhere\g.dll, where no file is put.
  builder.file("E:\\G1\\g.dll", copy)
      .file("E:\\copies\\g.dll", copy + "x")
      .registry(key("TypeLib\\" + g + "\\1.0\\409\\win32", "E:\\G1\\g.dll") +
                key("CLSID\\{0C000000-0000-0000-0000-000000000006}\\InprocServer32", "E:\\elsewhere\\g.dll"));
  for (const Case& c : named) builder.file(c.file, copy).registry(c.registration);
  // This test runs without the fixture, so it resets the runtime and connects the program here,
  // then cleans up at the end the same way as the fixture's destructor.
  TempMachine machine(builder);
  ResetFormsRuntime();
  ConnectProgram();
  Form1Form& form = Form1();
  form.ShowThatFrame(form.dllScanPage.Frame_DllScan);
  form.dllScanPage.Drive1.Drive("E");
  form.dllScanPage.Command2_Click();

  std::set<std::string> offered;
  for (int i = 1; i <= form.dllScanPage.list2.Count(); ++i)
    offered.insert(platform::forms::LCase(form.dllScanPage.list2.Item(i).Text));
  for (const Case& c : named) EXPECT_EQ(offered.count(platform::forms::LCase(c.file)), 0u) << c.file;
  // Besides E:\copies\g.dll, only the three copies from ScanMachine are offered.
  EXPECT_EQ(offered, (std::set<std::string>{"e:\\copies\\g.dll", "e:\\copies\\lib.dll", "e:\\copies\\third.dll",
                                            "e:\\copies2\\lib.dll"}));
  ResetFormsRuntime();
  InstallCleaningEngine(nullptr);
  InstallSystemTools(nullptr);
}

}  // namespace
}  // namespace tessaly::testing
