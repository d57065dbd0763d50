// The main window's start-up boxes, language and skin choosers, and its
// start-up and uninstall pages, with the real system tools.
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "mainwindow/run/tools_link.h"
#include "platform/base/journal.h"
#include "platform/registry/advapi32.h"
#include "support/CRegister.h"
#include "support/language_packs.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;

// An enabled start-up command sits under this key; kOff, the same path with a trailing "-", is
// where the tests expect it to move once its box is unticked.
const std::string kRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::string kOff = kRun + "-";
// The hive handles are cast to 32-bit integers because REGGetSetting and REGSaveSetting take their
// root in that form here.
const std::int32_t kHklm = static_cast<std::int32_t>(HKEY_LOCAL_MACHINE);
const std::int32_t kHkcu = static_cast<std::int32_t>(HKEY_CURRENT_USER);
const std::string kProgram = "\"C:\\Program Files\\Tessaly\\tsy.exe\"";

// The constructor connects the real registry and file tools before any form loads, and the
// destructor installs none, so each test starts and ends detached.
class ToolPagesTest : public MainWindowTest {
 protected:
  ToolPagesTest() { ConnectSystemTools(); }
  ~ToolPagesTest() override { InstallSystemTools(nullptr); }

  // (Run, Run-) of the program's value, the same in both hives.
  std::pair<std::string, std::string> Entry() {
    // An absent value reads as the empty default, so an empty string in the returned pair means
    // the key holds no Tessaly value.
    auto read = [](std::int32_t root, const std::string& path) {
      return CRegister().REGGetSetting(root, path, "Tessaly", "");
    };
    // Both hives are expected to hold the same values; a mismatch fails here, and the pair
    // returned is read from the machine hive.
    EXPECT_EQ(read(kHklm, kRun), read(kHkcu, kRun));
    EXPECT_EQ(read(kHklm, kOff), read(kHkcu, kOff));
    return {read(kHklm, kRun), read(kHklm, kOff)};
  }
  // Gives a new forms runtime with the engine and tools connected again, then loads Form1, so
  // settings saved earlier are read as at a real start.
  void Restart() {
    ResetFormsRuntime();
    ConnectEngine(engine_);
    ConnectSystemTools();
    Form1();
  }
};

TEST_F(ToolPagesTest, EachClickLeavesOneLiveValueWithTheTickedBoxsSwitch) {
  struct Step {
    const char* click;  // "load" or "clean"
    int load, clean;    // the boxes afterwards
    std::string run, off;
  };
  const std::string startup = kProgram + " /STARTUP", startrun = kProgram + " /STARTRUN";
  // Traced: "load" writes the /STARTUP command under Run; "clean" unticks "load" and swaps in
  // /STARTRUN; clicking a ticked box unticks it and moves the same command to Run-. At every step
  // exactly one of the two keys holds a value.
  const Step steps[] = {
      {"load", 1, 0, startup, ""}, {"clean", 0, 1, startrun, ""}, {"load", 1, 0, startup, ""},
      {"load", 0, 0, "", startup}, {"clean", 0, 1, startrun, ""}, {"clean", 0, 0, "", startrun},
  };
  Form1Form& form = Form1();
  // The options frame is shown before its boxes are clicked, as a user would see it.
  form.ShowThatFrame(form.optionsPage.Frame_Options);
  for (const auto& step : steps) {
    // A failure names the click and the pair expected after it.
    SCOPED_TRACE(std::string(step.click) + " -> " + step.run + " / " + step.off);
    (std::string(step.click) == "load" ? form.optionsPage.chkLoadStartUp : form.optionsPage.chkRunStarted).UserClick();
    EXPECT_EQ(form.optionsPage.chkLoadStartUp.Value(), step.load);
    EXPECT_EQ(form.optionsPage.chkRunStarted.Value(), step.clean);
    EXPECT_EQ(Entry(), std::make_pair(step.run, step.off));
  }
}

TEST_F(ToolPagesTest, RestoringBothStoredOptionsLeavesTheHivesAsTheyWere) {
  for (const char* value : {"LoadStartup", "CleanStartup"})
    CRegister().REGSaveSetting(kHklm, "SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS", value, "1");
  CRegister().REGSaveSetting(kHkcu, kRun, "Tessaly", "as left");
  Form1Form& form = Form1();
  EXPECT_EQ(form.optionsPage.chkLoadStartUp.Value(), 1);
  EXPECT_EQ(form.optionsPage.chkRunStarted.Value(), 1);
  EXPECT_EQ(CRegister().REGGetSetting(kHkcu, kRun, "Tessaly", ""), "as left");
  EXPECT_EQ(CRegister().REGGetSetting(kHklm, kRun, "Tessaly", "<none>"), "<none>");
  EXPECT_EQ(CRegister().REGGetSetting(kHklm, kOff, "Tessaly", "<none>"), "<none>");
}

TEST_F(ToolPagesTest, ALanguageIsItsFileNameAndLoadsAtTheNextStart) {
  const std::string folder = "C:\\Program Files\\Tessaly\\languages\\";
  // The file replaces only the keys it names; the chkCleanAll check after the restart shows that a
  // caption missing from it keeps its built-in text.
  machine_.WriteContent(folder + "English.UK.ini", "[Form1]\r\nchkBleach=Shred it\r\ncmdUninst=Remove\r\n");
  // The chooser is expected to list "English.UK" with its extension cut off and to leave Odd.inix
  // out.
  machine_.WriteContent(folder + "Odd.inix", "[Form1]\r\n");
  PutSkin2Files({"TSY.skn", "TSY.swf", "TSY.spl"});
  Form1Form& form = Form1();
  std::vector<std::string> listed = form.optionsPage.cmb_lang.Items();
  EXPECT_EQ(listed, (std::vector<std::string>{"English", "English.UK"}));
  // Combo items count from 1: "English" carries the flag found for "ENGLISH", and "English.UK" has
  // image 0.
  EXPECT_EQ(form.optionsPage.cmb_lang.ComboItems(1).Image, form.optionsPage.FindFlagImage("ENGLISH"));
  EXPECT_EQ(form.optionsPage.cmb_lang.ComboItems(2).Image, 0);
  EXPECT_EQ(form.optionsPage.cmb_lang.SelectedItem()->Text, "English");

  form.ShowThatFrame(form.optionsPage.Frame_Options);
  // Picking the second item stores its name under tsy/lang/lang and also writes it, between "&"
  // marks, into Lang.ini in the Skin2 folder.
  form.optionsPage.cmb_lang.UserClick(2);
  EXPECT_EQ(GetSetting("tsy", "lang", "lang"), "English.UK");
  EXPECT_EQ(machine_.ReadContent("C:\\Program Files\\Tessaly\\Skin2\\Lang.ini"),
            "[Lang]\r\n&strLanguage=English.UK&\r\n");
  form.optionsPage.cmb_skin.UserClick(1);
  EXPECT_EQ(GetSetting("tsy", "skin", "skin"), "Skin2");

  // Only what was stored carries over: the language, its captions and the skin below are read
  // again at this start.
  Restart();
  Form1Form& next = Form1();
  EXPECT_EQ(CurrentLanguage, "English.UK");
  EXPECT_EQ(next.optionsPage.cmb_lang.SelectedItem()->Text, "English.UK");
  EXPECT_EQ(next.optionsPage.chkBleach.Caption(), "Shred it");
  EXPECT_EQ(next.uninstallPage.cmdUninst.Caption(), "Remove");
  EXPECT_EQ(next.optionsPage.chkCleanAll.Caption(), "Clean all sections.");  // not in the file: kept
  EXPECT_EQ(next.optionsPage.cmb_skin.Text(), "Skin2");
}

// An unknown name falls back to Skin1 on screen, but the stored setting is not touched, so a later
// start still reads "Velvet".
TEST_F(ToolPagesTest, AnUnknownStoredSkinShowsSkin1AndIsNotRewritten) {
  SaveSetting("tsy", "skin", "skin", "Velvet");
  Form1Form& form = Form1();
  EXPECT_EQ(form.optionsPage.cmb_skin.Text(), "Skin1");
  EXPECT_EQ(GetSetting("tsy", "skin", "skin"), "Velvet");
}

TEST_F(ToolPagesTest, TheStartUpPageListsTogglesAndKeepsTheCaptionInStep) {
  // One entry in the user Run key and one in the machine RunOnce key give the two rows checked
  // next.
  CRegister().REGSaveSetting(kHkcu, kRun, "Alpha", "C:\\alpha.exe");
  CRegister().REGSaveSetting(kHklm, kRun + "Once", "Beta", "C:\\beta.exe");
  Form1Form& form = Form1();
  ASSERT_EQ(form.startUpPage.LSTPR.Count(), 2);
  EXPECT_EQ(form.startUpPage.LSTPR.Column(4).Text, "Reg Key");
  form.ShowThatFrame(form.startUpPage.Frame_StartUp);
  form.startUpPage.cmdEnaDisProgram.UserClick();  // no row chosen: nothing
  EXPECT_EQ(CRegister().REGGetSetting(kHkcu, kRun, "Alpha", ""), "C:\\alpha.exe");
  // Rows count from 1; choosing Alpha, which is enabled, offers "Disable".
  form.startUpPage.LSTPR.UserClickItem(1);
  EXPECT_EQ(form.startUpPage.cmdEnaDisProgram.Caption(), "Disable");
  // Disabling removes the value from its Run key, and the caption flips to "Enable" for the same
  // row.
  form.startUpPage.cmdEnaDisProgram.UserClick();
  EXPECT_EQ(form.startUpPage.cmdEnaDisProgram.Caption(), "Enable");
  EXPECT_EQ(CRegister().REGGetSetting(kHkcu, kRun, "Alpha", "<none>"), "<none>");
  // A mouse-down over a row sets the caption for that row without a click; a point nine rows down
  // lies below both rows and leaves the caption as it was.
  form.startUpPage.LSTPR_MouseDown(1, 0, 100, 2 * ListView::kRowHeight + 10);  // over Beta
  EXPECT_EQ(form.startUpPage.cmdEnaDisProgram.Caption(), "Disable");
  form.startUpPage.LSTPR_MouseDown(1, 0, 100, 9 * ListView::kRowHeight);  // no row: unchanged
  EXPECT_EQ(form.startUpPage.cmdEnaDisProgram.Caption(), "Disable");
  // Clearing deletes the chosen entry's value from its own key, here RunOnce, and drops its row.
  form.startUpPage.LSTPR.UserClickItem(2);
  form.startUpPage.cmdClearProgram.UserClick();
  EXPECT_EQ(CRegister().REGGetSetting(kHklm, kRun + "Once", "Beta", "<none>"), "<none>");
  EXPECT_EQ(form.startUpPage.LSTPR.Count(), 1);
}

// A command with "|" cannot be kept in the disabled-items file: the user is
// told so, and the entry stays enabled.
TEST_F(ToolPagesTest, AnEntryThatCannotBeDisabledSaysWhy) {
  CRegister().REGSaveSetting(kHkcu, kRun, "Piped", "C:\\tool.exe | more");
  Form1Form& form = Form1();
  form.ShowThatFrame(form.startUpPage.Frame_StartUp);
  ASSERT_EQ(form.startUpPage.LSTPR.Count(), 1);
  form.startUpPage.LSTPR.UserClickItem(1);
  // The records are cleared just before the click, so the message box is the only record counted.
  Answers().ClearRecords();
  form.startUpPage.cmdEnaDisProgram.UserClick();
  ASSERT_EQ(Answers().records().size(), 1u);
  EXPECT_EQ(Answers().records()[0].request.kind, AskKind::MessageBox);
  EXPECT_EQ(Answers().records()[0].request.prompt,
            "\"Piped\" can't be disabled: its name or command holds \"|\" or a line break, which the list of "
            "disabled programs can't keep. It stays enabled.");
  // Nothing changed: the row still reads Enabled, the caption still offers Disable, and the
  // registry value is as written.
  EXPECT_EQ(form.startUpPage.LSTPR.Item(1).SubItems(1), "Enabled");
  EXPECT_EQ(form.startUpPage.cmdEnaDisProgram.Caption(), "Disable");
  EXPECT_EQ(CRegister().REGGetSetting(kHkcu, kRun, "Piped", "<none>"), "C:\\tool.exe | more");
}

TEST_F(ToolPagesTest, TheUninstallButtonStartsTheFirstRowsUninstaller) {
  // One uninstall entry whose UninstallString has a switch after the program path.
  CRegister().REGSaveSetting(kHklm, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\App", "DisplayName",
                             "App");
  CRegister().REGSaveSetting(kHklm, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\App", "UninstallString",
                             "C:\\App\\un.exe /q");
  Form1Form& form = Form1();
  // ListIndex counts from 0, so 0 is the first row; the second list stays hidden.
  EXPECT_EQ(form.uninstallPage.LSTUP.ListIndex(), 0);  // start-up selects the first row
  EXPECT_FALSE(form.uninstallPage.LSTUP2.Visible());
  form.ShowThatFrame(form.uninstallPage.Frame_UnInstall);
  // The journal is cleared so the launch made by the click is the only one found.
  platform::TheJournal().Clear();
  form.uninstallPage.cmdUninst.UserClick();
  auto started = platform::TheJournal().Of("ShellExecute");
  ASSERT_EQ(started.size(), 1u);
  // The command is split at the space: the program path fills args[2] of the ShellExecute record
  // and the switch args[3].
  EXPECT_EQ(started[0].args[2], "C:\\App\\un.exe");
  EXPECT_EQ(started[0].args[3], "/q");
}

}  // namespace
}  // namespace tessaly::testing
