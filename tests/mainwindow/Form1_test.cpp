/*
 * Tests of the main window Form1, each run against a fresh temporary machine with the forms
 * runtime reset and an idle engine plus the built-in plug-in names connected. The tests cover
 * loading on first reference, skin and language setup, the plug-in list, the confirmed built-in
 * run, the hide-state buttons and adding DLL entries. The last test shows the window refuses to be
 * made without its engine or runner. Form1() makes and loads the window on its first call, so any
 * setting or file a load must see is written before that call.
 */
#include <gtest/gtest.h>

#include "cleaning/plugin_names.h"
#include "idle_parts.h"
#include "mainwindow/Form1.h"
#include "mainwindow/run/engine_link.h"
#include "platform/files/file_content.h"
#include "platform/registry/advapi32.h"
#include "support/CRegister.h"
#include "support/find_files.h"
#include "support/language_packs.h"
#include "support/skins.h"
#include "support/system_folders.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;

class Form1Test : public ::testing::Test {
 protected:
  // The runtime is reset before anything is connected, so the engine and names connected here
  // survive until the test ends.
  Form1Test() {
    ResetFormsRuntime();
    ConnectIdleEngine();
    ConnectBuiltInPluginNames();
  }
  // The destructor body runs before machine_ is destroyed, so the window is torn down while its
  // machine still exists.
  ~Form1Test() override { ResetFormsRuntime(); }
  TempMachine machine_;
};

TEST_F(Form1Test, FirstReferenceLoadsAndShowsTheWindowWithItsSkinAndLanguage) {
  // No window exists until Form1() is first called.
  EXPECT_FALSE(IsLoaded<Form1Form>());
  Form1Form& form = Form1();
  EXPECT_TRUE(form.loaded());
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(g_WindowsDir, "C:\\WINDOWS");
  EXPECT_EQ(CurrentLanguage, "English");
  ASSERT_TRUE(form.skn.loaded());
  // The main window gets two skin parts, an empty one and then MainMask, in that order.
  EXPECT_EQ(form.skn.AppliedTo(form.hWnd()), (std::vector<std::string>{"", "MainMask"}));
  EXPECT_EQ(form.skn.AppliedTo(form.iePage.chkIE(3).hWnd()), (std::vector<std::string>{"Check"}));
  EXPECT_EQ(form.skn.AppliedTo(form.iePage.cmdFavoritesHide.hWnd()),
            (std::vector<std::string>{"Button", "ButtonWhite"}));
  EXPECT_EQ(form.optionsPage.chkSkipMessages.Caption(), "Show Popup Messages");
  EXPECT_EQ(form.iePage.chkIE(2).Caption(), "Bleach Index.dat");
  EXPECT_EQ(form.optionsPage.chkBleach.Caption(), "Use shredder");
  // The shredder choice lists nine entries, "1" at position 0 up to "9" at position 8.
  ASSERT_EQ(form.optionsPage.cmbShredder.ListCount(), 9);
  EXPECT_EQ(form.optionsPage.cmbShredder.List(0), "1");
  EXPECT_EQ(form.optionsPage.cmbShredder.List(8), "9");
  EXPECT_EQ(form.builtInPluginsPage.lstBPI.Style(), 1);
  EXPECT_EQ(form.netscapePage.chkNetScape.Count(), 6);
  // StopDllNow starts true, meaning no tool operation is running; cleaning_run_test shows that a
  // false value blocks a run.
  EXPECT_TRUE(form.StopDllNow);
}

TEST_F(Form1Test, TheSavedLanguageChoiceTranslatesTheWindow) {
  ASSERT_EQ(platform::files::WriteFileContent("C:\\Program Files\\Tessaly\\languages\\Deutsch.ini",
                                              "[Form1]\r\nchkBleach=Schredder benutzen\r\n"),
            0u);
  // The language is read when the window loads, so the file and the saved choice are both in place
  // before the first Form1() call.
  SaveSetting("tsy", "lang", "lang", "Deutsch");
  EXPECT_EQ(Form1().optionsPage.chkBleach.Caption(), "Schredder benutzen");
  EXPECT_EQ(Form1().optionsPage.chkSkipMessages.Caption(), "Show Popup Messages");  // key missing: kept
}

// A language file far larger than any pack (4 MB of lines) is not read:
// the user is told its name and the window goes on in English.
TEST_F(Form1Test, AnOversizedLanguageFileIsRefusedByNameAndTheWindowGoesOnInEnglish) {
  // Lines are added until the text reaches 4 MB, each key carrying the current size so keys stay
  // distinct; the refusal message names a 1 MB limit, far below this.
  std::string huge = "[Form1]\r\nchkBleach=Riesig\r\n";
  while (huge.size() < 4 * 1024 * 1024) huge += "lbl" + std::to_string(huge.size()) + "=Text\r\n";
  const std::string path = "C:\\Program Files\\Tessaly\\languages\\Huge.ini";
  ASSERT_EQ(platform::files::WriteFileContent(path, huge), 0u);
  SaveSetting("tsy", "lang", "lang", "Huge");
  // Clearing the records leaves only the boxes shown while the window loads.
  Answers().ClearRecords();
  Form1Form& form = Form1();
  EXPECT_EQ(CurrentLanguage, "English");
  EXPECT_EQ(form.optionsPage.chkBleach.Caption(), "Use shredder");
  ASSERT_FALSE(Answers().records().empty());
  EXPECT_EQ(Answers().records().front().request.prompt,
            "The language file " + path + " is not used: it is larger than 1 MB. Tessaly goes on in English.");
}

// Runner that records each name and adds 16777217 per plug-in; it starts at 123 so a skipped
// ResetCleanedBytes shows up in the total.
class CountingRunner : public BuiltInPluginRunner {
 public:
  std::vector<std::string> cleaned;
  double total = 123;
  void ResetCleanedBytes() override { total = 0; }
  void CleanStandardPlugins(const std::string& name) override {
    cleaned.push_back(name);
    total += 16777217.0;  // more than a Single holds exactly
  }
  double CleanedBytesTotal() override { return total; }
};

TEST_F(Form1Test, LoadFillsThePluginListFromTheCatalogueNamesInOrder) {
  Form1Form& form = Form1();
  // 162 entries, matching kBuiltInPluginNames one for one and in the same order.
  ASSERT_EQ(form.builtInPluginsPage.lstBPI.ListCount(), 162);
  for (int i = 0; i < 162; ++i) EXPECT_EQ(form.builtInPluginsPage.lstBPI.List(i), kBuiltInPluginNames[i]) << i;
  EXPECT_EQ(form.builtInPluginsPage.lstBPI.List(42), "Outlook Express 5.x");
  EXPECT_EQ(form.builtInPluginsPage.lstBPI.List(161), "Morpheous");
  EXPECT_EQ(form.builtInPluginsPage.lstBPI.SelCount(), 0);
}

TEST_F(Form1Test, BuiltInPluginsRunOnlyAfterYes) {
  Form1Form& form = Form1();
  auto runner = std::make_shared<CountingRunner>();
  form.SetPluginRunner(runner);
  form.builtInPluginsPage.lstBPI.Selected(0, true);
  form.builtInPluginsPage.lstBPI.Selected(161, true);
  form.progress[CleanSection::BuiltIn].toDo = 2;

  EXPECT_EQ(form.BPI_Do_Plugins(), 0);  // unscripted: No, the default
  EXPECT_TRUE(runner->cleaned.empty());
  // The question is the last box recorded; its style is Yes/No with a question icon and the second
  // button as default.
  const auto& box = Answers().records().back();
  EXPECT_EQ(box.request.prompt,
            "Are you sure that you want to clean all plugins which contains email contacts and emails?");
  EXPECT_EQ(box.request.style, vbYesNo | vbQuestion | vbDefaultButton2);

  Answers().Script("Yes");
  // After Yes the total is reset from 123 to 0 and two plug-ins add 16777217 each, so exactly
  // 33554434 must come back; a Single could not hold that sum exactly.
  EXPECT_EQ(form.BPI_Do_Plugins(), 2 * 16777217.0);
  // Positions 0 and 161 reach the runner in list order.
  EXPECT_EQ(runner->cleaned, (std::vector<std::string>{"ACDSee", "Morpheous"}));
  EXPECT_EQ(form.progress[CleanSection::BuiltIn].done, 2);
  EXPECT_EQ(form.resultPage.prgCurrent.Value(), 100);
}

TEST_F(Form1Test, CheckShowHideComparesTheHideStatesExactly) {
  CRegister registry;
  auto hklm = static_cast<std::int32_t>(HKEY_LOCAL_MACHINE);
  // TempU holds "True" exactly, TempP holds lowercase "true", and nothing is written for the
  // favourites.
  registry.REGSaveSetting(hklm, "SOFTWARE\\TESSALY\\TempU", "Hide", "True");
  registry.REGSaveSetting(hklm, "SOFTWARE\\TESSALY\\TempP", "Hide", "true");
  Form1Form& form = Form1();
  form.iePage.CheckShowHide();
  // An exact "True" enables Show and disables Hide.
  EXPECT_TRUE(form.iePage.cmdTypedURLsShow.Enabled());
  EXPECT_FALSE(form.iePage.cmdTypedURLsHide.Enabled());
  EXPECT_FALSE(form.iePage.cmdPasswordsShow.Enabled());  // neither "True" nor "False": both off
  EXPECT_FALSE(form.iePage.cmdPasswordsHide.Enabled());
  EXPECT_FALSE(form.iePage.cmdFavoritesShow.Enabled());  // missing: "False"
  EXPECT_TRUE(form.iePage.cmdFavoritesHide.Enabled());
}

TEST_F(Form1Test, AddToDllListSkipsExcludedFilesAndReadsVersionAndSize) {
  ASSERT_EQ(platform::files::WriteFileContent("C:\\WINDOWS\\system32\\x.dll",
                                              "MZ-STANDIN version=5.1.2600.0\r\n" + std::string(100, 'p')),
            0u);
  Form1Form& form = Form1();
  // A path already in lstDllFiles is excluded, so adding it leaves systemDlls empty.
  form.dllSearchPage.lstDllFiles.AddItem("C:\\WINDOWS\\system32\\skip.dll");
  bool system = true;
  // A true flag sends entries to systemDlls; the false flag below sends them to otherDlls.
  form.AddToDllList("C:\\WINDOWS\\system32\\skip.dll", system);
  EXPECT_TRUE(form.systemDlls.empty());
  form.AddToDllList("C:\\WINDOWS\\system32\\x.dll", system);
  ASSERT_EQ(form.systemDlls.size(), 1u);
  EXPECT_EQ(form.systemDlls[0].name, "x.dll");
  EXPECT_EQ(form.systemDlls[0].version, "5.1.2600.0");
  EXPECT_EQ(form.systemDlls[0].size, 131);
  EXPECT_EQ(form.dllSearchPage.lblDLL_Name.Caption(), "C:\\WINDOWS\\system32\\x.dll");
  // A file without the stand-in line has no version; only its size shows.
  ASSERT_EQ(platform::files::WriteFileContent("C:\\WINDOWS\\plain.dll", "version=1.2.3.4\r\n"), 0u);
  bool other = false;
  // The program image goes in as one entry.
  form.AddToDllList("C:\\Program Files\\Tessaly\\tsy.exe", other);
  EXPECT_EQ(form.otherDlls.size(), 1u);
  form.AddToDllList("C:\\WINDOWS\\plain.dll", other);
  ASSERT_EQ(form.otherDlls.size(), 2u);
  EXPECT_EQ(form.otherDlls[1].name, "plain.dll");
  EXPECT_EQ(form.otherDlls[1].version, "");
  EXPECT_EQ(form.otherDlls[1].size, 17);
  // Adds with the false flag never touch systemDlls.
  EXPECT_EQ(form.systemDlls.size(), 1u);
}

TEST_F(Form1Test, SupportServicesReachTheMainWindow) {
  std::string folder = "C:\\WINDOWS";
  std::int32_t folders = 0, subFolders = 0;
  // Finding rundll32.exe under C:\WINDOWS lists the folder it sits in, with a trailing backslash,
  // in List_os.
  FindFiles(folder, "rundll32.exe", folders, subFolders);
  EXPECT_EQ(Form1().dllSearchPage.List_os.Items(), (std::vector<std::string>{"C:\\WINDOWS\\system32\\"}));
  // With chkSkipMessages off, a message marked optional returns 0, while one not marked optional
  // still returns vbOK.
  Form1().optionsPage.chkSkipMessages.Value(0);
  EXPECT_EQ(ShowMessage("optional", 0, "", true), 0);
  EXPECT_EQ(ShowMessage("always", 0, "", false), vbOK);
}

// The engine and the plug-in runner are connected before the first main
// window is made; a window made without one stops the program naming it
// rather than cleaning nothing.
TEST(MainWindowWiringTest, AMainWindowMadeWithoutItsEngineOrRunnerStopsTheProgramNamingIt) {
  // The threadsafe style re-runs the test binary for each death check, so every child starts from
  // the beginning of the test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempMachine machine;
  ResetFormsRuntime();
  ConnectIdleEngine();
  // Only the engine is removed after the idle engine is connected, so Form1() must abort with a
  // message naming the engine.
  InstallCleaningEngine(nullptr);
  EXPECT_DEATH(Form1(), "cleaning engine is not connected");
  // The engine is connected again, so the second check fails only because the runner is missing.
  ConnectIdleEngine();
  InstallBuiltInPluginRunner(nullptr);
  EXPECT_DEATH(Form1(), "plug-in runner is not connected");
  // Reset so that no window or connection carries into later tests.
  ResetFormsRuntime();
}

}  // namespace
}  // namespace tessaly::testing
