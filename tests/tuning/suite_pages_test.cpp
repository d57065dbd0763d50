// The suite window and its pages driven through the forms runtime: load and
// unload order, skin, main settings and the Run entry, the wizard's modes,
// the advanced steps with their fields, and the backup list.
#include <gtest/gtest.h>

#include "platform/registry/advapi32.h"
#include "suite_fixture.h"
#include "tuning/VLTfrmAdvancedMode.h"
#include "tuning/VLTfrmBackUp.h"
#include "tuning/VLTfrmMain.h"
#include "tuning/VLTfrmMainSettings.h"
#include "tuning/VLTfrmNetPingerSettings.h"
#include "tuning/VLTfrmRamConfiguration.h"
#include "tuning/VLTfrmSystemStatus.h"
#include "tuning/VLTfrmWizardMode.h"
#include "tuning/suite_page.h"
#include "tuning/suite_registry.h"
#include "tuning/tcp_backup.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;
using platform::OsKind;

// The key where the main-settings page keeps its ticks, read and written through the HKLM setting
// helpers.
const char* kMainSettings = "SOFTWARE\\DMW\\Velotune\\Settings\\MainSettings";
// The per-user startup key under HKCU, where the page keeps a Velotuner value while the run box is
// ticked.
const char* kRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// The data the tests expect under Velotuner: the quoted program path, compared as REG_SZ through
// Sz.
const std::string kRunData = "\"C:\\Program Files\\Tessaly\\tsy.exe\"";

// Each test starts on a fresh XP machine. UseMachine also resets the forms runtime, sets the main
// window and reruns the OS detection and preset loading.
class SuitePagesTest : public SuiteTest {
 protected:
  SuitePagesTest() { UseMachine(OsKind::WinXP); }
  // BackColourFollowsTheMainWindowsSkin installs a skin name source, and clearing it here keeps it
  // from reaching later tests.
  ~SuitePagesTest() override { tuning::SetSkinNameSource(nullptr); }
  // Lists the prompt of every message the scripted answer service recorded, in order, so a test
  // can compare the whole dialogue.
  std::vector<std::string> MessagePrompts() {
    std::vector<std::string> prompts;
    for (const AskRecord& record : Answers().records()) prompts.push_back(record.request.prompt);
    return prompts;
  }
};

TEST_F(SuitePagesTest, WindowLoadsItsPagesInOrderAndShowsTheWizard) {
  SuiteMain();  // the suite opens from the main window
  // Creating the suite window loads all its pages at once, so the list below holds them in load
  // order after Form1.
  VLTfrmMainForm& suite = VLTfrmMain();
  std::vector<std::string> loaded;
  for (Form* form : LoadedForms()) loaded.push_back(form->Name());
  EXPECT_EQ(loaded, (std::vector<std::string>{"Form1", "VLTfrmMain", "VLTfrmWizardMode", "VLTfrmAdvancedMode",
                                              "VLTfrmBackUp", "VLTfrmNetPingerSettings", "VLTfrmSystemStatus",
                                              "VLTfrmRamConfiguration", "VLTfrmMainSettings"}));
  EXPECT_EQ(suite.Caption(), "Velotune");
  EXPECT_EQ(GetParent(VLTfrmWizardMode().hWnd()), suite.framChildWindow.hWnd());
  EXPECT_TRUE(VLTfrmWizardMode().Visible());
  // UseMachine ran the OS detection on the XP machine, and this is the code it left.
  EXPECT_EQ(tuning::OSCode, 7);
  // Every page wears the main window's "Form" skin.
  for (Form* page : {static_cast<Form*>(&VLTfrmWizardMode()), static_cast<Form*>(&VLTfrmAdvancedMode()),
                     static_cast<Form*>(&VLTfrmBackUp()), static_cast<Form*>(&VLTfrmMainSettings())})
    EXPECT_EQ(SuiteMain().skn.AppliedTo(page->hWnd()).front(), "Form") << page->Name();
  // Each button shows its page alone in the frame: a page merely covered
  // would stay live and within reach of Tab around the smaller one.
  struct PageButton {
    CommandButton* button;
    Form* page;
  };
  // Pressing the page buttons in turn, ending with the wizard's, leaves the window showing what it
  // opened with.
  const PageButton buttons[] = {
      {&suite.cmdNetPinger(1), &VLTfrmNetPingerSettings()},
      {&suite.cmdMainSettings, &VLTfrmMainSettings()},
      {&suite.cmdVelotune(2), &VLTfrmAdvancedMode()},
      {&suite.cmdRamBooster(1), &VLTfrmSystemStatus()},
      {&suite.cmdVelotune(3), &VLTfrmBackUp()},
      {&suite.cmdRamBooster(2), &VLTfrmRamConfiguration()},
      {&suite.cmdVelotune(1), &VLTfrmWizardMode()},
  };
  for (const PageButton& pressed : buttons) {
    pressed.button->Value(true);
    EXPECT_EQ(GetParent(pressed.page->hWnd()), suite.framChildWindow.hWnd());
    for (const PageButton& other : buttons)
      EXPECT_EQ(other.page->Visible(), other.page == pressed.page)
          << other.page->Name() << " after " << pressed.button->Caption();
  }

  // Unloading the suite takes every page with it, leaving only the main window.
  Unload(suite);
  loaded.clear();
  for (Form* form : LoadedForms()) loaded.push_back(form->Name());
  EXPECT_EQ(loaded, std::vector<std::string>{"Form1"});
}

TEST_F(SuitePagesTest, BackColourFollowsTheMainWindowsSkin) {
  // Skin names are matched without regard to case, so Skin1 and SKIN1 give the same colour.
  const std::pair<const char*, long> cases[] = {{"Skin1", 0}, {"SKIN1", 0}, {"skin2", 0xFFFFFF}, {"Skin3", 0x8000000F}};
  for (const auto& [skin, colour] : cases) {
    std::string name = skin;
    tuning::SetSkinNameSource([name] { return name; });
    EXPECT_EQ(VLTfrmMain().BackColor(), colour) << skin;
    // Unloading makes the next VLTfrmMain() load again and ask the new name source.
    Unload(VLTfrmMain());
  }
}

// The window opens where it was last closed; a corner stored off the
// screen, or text that is no number, leaves it unplaced (the renderer then
// opens it over the main window).
TEST_F(SuitePagesTest, TheWindowOpensWhereItWasLastClosed) {
  const char* kWindow = "SOFTWARE\\DMW\\Velotune\\Settings\\Window";
  EXPECT_EQ(VLTfrmMain().Left(), 0);
  EXPECT_EQ(VLTfrmMain().Top(), 0);
  // Moving and then unloading stores the corner as text under the Window key, and the next load
  // reads it back.
  VLTfrmMain().Move(1500, 2250);
  Unload(VLTfrmMain());
  EXPECT_EQ(tuning::GetSettingHKLM(kWindow, "Left", ""), "1500");
  EXPECT_EQ(tuning::GetSettingHKLM(kWindow, "Top", ""), "2250");
  EXPECT_EQ(VLTfrmMain().Left(), 1500);
  EXPECT_EQ(VLTfrmMain().Top(), 2250);
  Unload(VLTfrmMain());

  // One bad coordinate is enough to leave both at 0: -15 with a valid top of 30 still opens at
  // 0,0. Both values are saved again for each pair, so each pair stands alone.
  const std::pair<const char*, const char*> unplaced[] = {{"99999", "0"}, {"-15", "30"}, {"left", "30"}, {"", ""}};
  for (const auto& [left, top] : unplaced) {
    tuning::SaveSettingHKLM(kWindow, "Left", left);
    tuning::SaveSettingHKLM(kWindow, "Top", top);
    EXPECT_EQ(VLTfrmMain().Left(), 0) << left << "," << top;
    EXPECT_EQ(VLTfrmMain().Top(), 0) << left << "," << top;
    Unload(VLTfrmMain());
  }
}

TEST_F(SuitePagesTest, SystemSettingsButtonsStartTheApplets) {
  VLTfrmMainForm& suite = VLTfrmMain();
  // Clearing the journal keeps only the shell commands from the four clicks, which must come in
  // button order 1 to 4.
  platform::TheJournal().Clear();
  for (int i = 1; i <= 4; ++i) suite.cmdSystemSettings(i).Value(true);
  std::vector<std::string> lines;
  // args.at(0) is the command line handed to the shell.
  for (const auto& entry : platform::TheJournal().Of("Shell")) lines.push_back(entry.args.at(0));
  EXPECT_EQ(lines, (std::vector<std::string>{"rundll32.exe shell32.dll,Control_RunDLL inetcpl.cpl,,0",
                                             "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl,,0",
                                             "rundll32.exe shell32.dll,Control_RunDLL modem.cpl",
                                             "rundll32.exe shell32.dll,Control_RunDLL ncpa.cpl"}));
}

TEST_F(SuitePagesTest, MainSettingsSaveAndTheRunEntry) {
  VLTfrmMainSettingsForm& page = VLTfrmMainSettings();
  EXPECT_EQ(page.chkRunMainProgram.Value(), 0);
  EXPECT_FALSE(page.cmdSave.Enabled());
  // A user click on the unticked box ticks it (value 1) and enables Save.
  page.chkRunMainProgram.UserClick();
  EXPECT_TRUE(page.cmdSave.Enabled());
  page.cmdSave.Value(true);
  EXPECT_FALSE(page.cmdSave.Enabled());
  EXPECT_EQ(tuning::GetSettingHKLM(kMainSettings, "chkRunMainProgram", ""), "1");
  EXPECT_EQ(tuning::GetSettingHKLM(kMainSettings, "chkRunProgramMini", ""), "0");
  // Save writes both ticks to HKLM, the unticked mini box as 0, and adds the Run value as a REG_SZ
  // with its terminator.
  EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, kRun, "Velotuner"), Sz(kRunData));
  // Greyed is not ticked: the entry goes.
  page.chkRunMainProgram.Value(vbGrayed);
  page.cmdSave_Click();
  // The greyed value 2 is stored as it stands, but only a tick of 1 keeps the Run entry.
  EXPECT_EQ(tuning::GetSettingHKLM(kMainSettings, "chkRunMainProgram", ""), "2");
  EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, kRun, "Velotuner"), std::nullopt);
}

TEST_F(SuitePagesTest, MainSettingsLoadRewritesTheRunEntryAndReadsBadValuesAsUnticked) {
  tuning::SaveSettingHKLM(kMainSettings, "chkRunMainProgram", "1");
  tuning::SaveSettingHKLM(kMainSettings, "chkRunProgramMini", "abc");
  // An out-of-date path in the Run value: loading with the run box ticked replaces it with the
  // current one.
  tuning::SaveStringValue(HKEY_CURRENT_USER, kRun, "Velotuner", "C:\\old\\tsy.exe");
  VLTfrmMainSettingsForm& page = VLTfrmMainSettings();
  EXPECT_EQ(page.chkRunMainProgram.Value(), 1);
  // Text that is no number reads as unticked (0).
  EXPECT_EQ(page.chkRunProgramMini.Value(), 0);
  EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, kRun, "Velotuner"), Sz(kRunData));
  // Neither the load's corrections nor the Run rewrite count as a change, so Save stays disabled.
  EXPECT_FALSE(page.cmdSave.Enabled());
}

TEST_F(SuitePagesTest, StartMinimisedHidesOnlyDuringTheLoad) {
  // The opener shows the window right after, so the option has no lasting
  // effect.
  tuning::SaveSettingHKLM(kMainSettings, "chkRunProgramMini", "1");
  EXPECT_FALSE(VLTfrmMain().Visible());
  VLTfrmMain().Show();
  EXPECT_TRUE(VLTfrmMain().Visible());
}

TEST_F(SuitePagesTest, WizardModesDescribeAndApplyThePreset) {
  VLTfrmWizardModeForm& wizard = VLTfrmWizardMode();
  // Before any click, the label already describes the selected mode's preset, one tab-separated
  // group per line.
  EXPECT_EQ(wizard.lblModeDescrip.Caption(),
            "MSS = 536\tMTU = 576\t\tICMP = False\r\nNDI = 0\tMSCPS0 = 16\t\tMSCPS1 = 8\r\nBlackHole = False\t"
            "RWIN = 4288\t\r\nKeep Alive = 600000\r\nKeep Alive Interval= 1000\tSYN = 2\t\tTTL= 128\r\n");
  wizard.optMode(7).UserClick();
  EXPECT_EQ(wizard.lblModeDescrip.Caption(),
            "MSS = 1500\tMTU = 1500\t\tICMP = False\r\nNDI = 0\tMSCPS0 = 2\t\tMSCPS1 = 4\r\nBlackHole = False\t"
            "RWIN = 8192\t\r\nKeep Alive = 3600000\r\nKeep Alive Interval= 1000\tSYN = 2\t\tTTL= 32\r\n");
  // Optimize writes the chosen preset's RWIN as the DWORD TcpWindowSize, and afterwards one backup
  // file exists.
  wizard.cmdOptimize.Value(true);
  EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters", "TcpWindowSize"),
            Dword(8192));
  EXPECT_EQ(tuning::ListBackupFiles().size(), 1u);
}

// Walks the advanced page from step 1 to step `page` with connection type
// `type`.
VLTfrmAdvancedModeForm& AdvancedAt(int page, int type = 0) {
  VLTfrmAdvancedModeForm& advanced = VLTfrmAdvancedMode();
  // The type is clicked while still on the first step, so the steps reached afterwards are filled
  // for that type. CurrentPage counts from 0, so a page of 3 is step 4.
  advanced.optConnType(type).UserClick();
  while (advanced.CurrentPage < page) advanced.cmdNextPage.Value(true);
  return advanced;
}

// Every field of the steps after the connection type has a label on its
// row, to its left, that says what it holds: no step shows bare numbers.
TEST_F(SuitePagesTest, EveryAdvancedStepNamesItsFields) {
  VLTfrmAdvancedModeForm& advanced = VLTfrmAdvancedMode();
  // Steps 2 to 8 are frames 1 to 7; the connection-type step, frame 0, is left out.
  for (int step = 1; step < 8; ++step) {
    const Control& frame = advanced.frmWizardPages(step);
    std::vector<const Control*> fields, labels;
    for (Control* control : advanced.Controls()) {
      // Only controls placed directly in this frame count, and up-downs are not treated as fields.
      if (control->Container() != &frame) continue;
      if (control->IsKind(ControlKind::Label))
        labels.push_back(control);
      else if (!control->IsKind(ControlKind::UpDown))
        fields.push_back(control);
    }
    ASSERT_FALSE(fields.empty()) << "step " << step + 1;
    for (const Control* field : fields) {
      SCOPED_TRACE("step " + std::to_string(step + 1) + ": " + field->Name());
      bool named = false;
      for (const Control* label : labels) {
        // Two controls share a row when each one's top is above the other's bottom. For example, a
        // label at top 120 with height 255 and a field at top 360 overlap, because 120 < 360 +
        // height and 360 < 375. The label must also end at or left of the field's left edge.
        bool sameRow = label->Top() < field->Top() + field->Height() && field->Top() < label->Top() + label->Height();
        bool before = label->Left() + label->Width() <= field->Left();
        if (sameRow && before && !static_cast<const Label*>(label)->Caption().empty()) named = true;
      }
      EXPECT_TRUE(named);
    }
  }
  EXPECT_EQ(advanced.lblRwinRecom.Caption(), "Recommended RWIN size");
}

TEST_F(SuitePagesTest, AdvancedReceiveWindowByConnectionType) {
  struct Case {
    int type;
    const char *mtu, *mss, *rwin, *label;
  };
  // For every type, MSS is MTU − 40. 6432 is 536 × 12, and 256960 and 255552 are 1460 × 176 and
  // 1452 × 176. The label shows the same figure followed by Bytes.
  const Case cases[] = {
      {0, "576", "536", "6432", "6432Bytes"},
      {1, "1500", "1460", "256960", "256960Bytes"},
      {2, "1492", "1452", "255552", "255552Bytes"},
      {3, "1500", "1460", "256960", "256960Bytes"},
  };
  for (const Case& c : cases) {
    VLTfrmAdvancedModeForm& advanced = AdvancedAt(3, c.type);
    EXPECT_EQ(advanced.txtMTUValue.Text(), c.mtu);
    EXPECT_EQ(advanced.txtMSSValue.Text(), c.mss);
    EXPECT_EQ(advanced.txtRWIN.Text(), c.rwin);
    EXPECT_EQ(advanced.lblRWINRecValue.Caption(), c.label);
    // Reaching step 4 shows its frame and hides the frame of step 3.
    EXPECT_TRUE(advanced.frmWizardPages(3).Visible());
    EXPECT_FALSE(advanced.frmWizardPages(2).Visible());
    // Unloading sends the next case back through step 1 with its own type.
    Unload(advanced);
  }
}

TEST_F(SuitePagesTest, AdvancedValueBoxesPutBackWhatTheyRefuse) {
  VLTfrmAdvancedModeForm& advanced = AdvancedAt(6);  // the record holds TTL 64, HTTP 20/20, SYN 2
  struct Case {
    TextBox* box;
    const char *typed, *shown;
  };
  // A refused entry goes back to the record's value, not the last accepted one: after 255 is
  // taken, 256 shows 64. TTL accepts 255 but refuses 256, 0, text, empty and fractions. HTTP 1.0
  // refuses 3 and takes 4. SYN refuses 3 and takes 1. MSS keeps text with spaces and a plus sign.
  const Case cases[] = {
      {&advanced.txtTTLValue, "255", "255"},
      {&advanced.txtTTLValue, "256", "64"},
      {&advanced.txtTTLValue, "0", "64"},
      {&advanced.txtTTLValue, "abc", "64"},
      {&advanced.txtTTLValue, "", "64"},
      {&advanced.txtTTLValue, "1.5", "64"},
      {&advanced.txtHTTP10Value, "3", "20"},
      {&advanced.txtHTTP10Value, "4", "4"},
      {&advanced.txtHTTP11Value, "1", "20"},
      {&advanced.txtMTUValue, "-5", "576"},
      {&advanced.txtMSSValue, " +600 ", " +600 "},
      {&advanced.txtSYNValue, "x", "2"},
      {&advanced.txtSYNValue, "3", "2"},
      {&advanced.txtSYNValue, "1", "1"},
      {&advanced.txtKeepAliveTimeValue, "99999999999", "7200000"},
  };
  for (const Case& c : cases) {
    c.box->Text(c.typed);
    EXPECT_EQ(c.box->Text(), c.shown) << c.box->Name() << " " << c.typed;
  }
}

TEST_F(SuitePagesTest, AdvancedFinishAppliesWhatTheControlsShow) {
  // Type 1 at step 3 (CurrentPage 2), where the discovery and black-hole boxes are then ticked.
  VLTfrmAdvancedModeForm& advanced = AdvancedAt(2, 1);
  advanced.chkMTUDisconver.UserClick();  // "Disable it??"
  advanced.chkBlackHoleValue.UserClick();
  advanced.cmdNextPage.Value(true);  // arriving at step 4 resets the record's switches
  advanced.cmdPrevPage.Value(true);
  EXPECT_EQ(advanced.cmdNextPage.Caption(), "Next>>");
  while (advanced.CurrentPage < 7) advanced.cmdNextPage.Value(true);
  EXPECT_EQ(advanced.cmdNextPage.Caption(), "Finish");
  advanced.cmbNDI.ListIndex(3);
  advanced.cmdNextPage.Value(true);
  EXPECT_FALSE(advanced.cmdNextPage.Enabled());
  const char* key = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";
  // The written values follow the boxes as shown, so the ticks from step 3 get through despite the
  // reset at step 4. Discovery is off as 0, black-hole detection is 1, type 1's window is 256960,
  // and NDI list index 3 is written as 8.
  EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, key, "EnablePMTUDiscovery"), Dword(0));
  EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, key, "EnablePMTUBHDetect"), Dword(1));
  EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, key, "TcpWindowSize"), Dword(256960));
  EXPECT_EQ(
      QueryValue(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\VxD\\NWLink\\Ndi\\params\\cachesize", ""),
      Dword(8));
  // Back from finishing: step 8 again, whose next click finishes.
  advanced.cmdPrevPage.Value(true);
  EXPECT_EQ(advanced.CurrentPage, 7);
  EXPECT_TRUE(advanced.cmdNextPage.Enabled());
  EXPECT_EQ(advanced.cmdNextPage.Caption(), "Finish");
}

TEST_F(SuitePagesTest, AdvancedFinishRefusesAWindowItCannotWrite) {
  // Empty, text, 0, 2^30 and 2^31: each is no number or falls outside 1..1073741823, which is 2^30
  // − 1.
  const char* typed[] = {"", "abc", "0", "1073741824", "2147483648"};
  for (const char* rwin : typed) {
    VLTfrmAdvancedModeForm& advanced = AdvancedAt(7);
    advanced.txtRWIN.Text(rwin);
    // Only the prompts of this finish attempt are compared.
    Answers().ClearRecords();
    advanced.cmdNextPage.Value(true);
    EXPECT_EQ(advanced.CurrentPage, 7) << rwin;
    EXPECT_TRUE(advanced.cmdNextPage.Enabled());
    EXPECT_EQ(MessagePrompts(), std::vector<std::string>{"Error: RWIN must be a whole number from 1 to 1073741823."});
    // No backup file shows that the refusal comes before anything is applied.
    EXPECT_EQ(tuning::ListBackupFiles().size(), 0u) << "nothing applied";
    // Unloading lets the next case walk to step 8 afresh.
    Unload(advanced);
  }
}

TEST_F(SuitePagesTest, MultiplierResetsOnceAndEnds) {
  VLTfrmAdvancedModeForm& advanced = AdvancedAt(3);
  // The figures fit RWIN = MSS × scale factor × multiplier on the type-0 record: 536 × 0 × 3 = 0,
  // 536 × 4 × 3 = 6432 and 536 × 4 × 10 = 21440.
  advanced.txtScaleFactor.Text("0");
  advanced.txtMultiplier.Text("5");
  EXPECT_EQ(advanced.txtMultiplier.Text(), "3");
  EXPECT_EQ(advanced.txtRWIN.Text(), "0");
  advanced.txtScaleFactor.Text("4");
  advanced.txtMultiplier.Text("999999");  // RWIN above 1073741823
  // Both refused multipliers go back to 3, and the window is worked out from that 3.
  EXPECT_EQ(advanced.txtMultiplier.Text(), "3");
  EXPECT_EQ(advanced.txtRWIN.Text(), "6432");
  advanced.txtMultiplier.Text("10");
  EXPECT_EQ(advanced.txtRWIN.Text(), "21440");
}

TEST_F(SuitePagesTest, BackupPageSortsDeletesAndRestores) {
  // Three backups with differing dates, times and stored codes. 011.BCK's 4 differs from the 7 the
  // XP machine reports, which leads to the other-system message below.
  auto builder = NetworkMachine(OsKind::WinXP);
  const std::string folder = "C:\\Program Files\\Tessaly\\VLT Backups\\";
  builder.file(folder + "009.BCK", "#2024-01-05#\r\n#09:00:00#\r\n7\r\n");
  builder.file(folder + "010.BCK", "#2023-03-01#\r\n#10:00:00#\r\n7\r\n");
  builder.file(folder + "011.BCK", "#2023-12-31#\r\n#08:00:00#\r\n4\r\n");
  // UseMachine rebuilds the machine with these files and resets the forms runtime, so the suite
  // loads afresh over them.
  UseMachine(builder);
  VLTfrmMainForm& suite = VLTfrmMain();
  suite.cmdVelotune(3).Value(true);
  VLTfrmBackUpForm& page = VLTfrmBackUp();
  auto names = [&] {
    std::vector<std::string> list;
    for (int i = 1; i <= page.lstBackUp.Count(); ++i) list.push_back(page.lstBackUp.Item(i).Text);
    return list;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"009.BCK", "010.BCK", "011.BCK"}));
  EXPECT_FALSE(page.cmdRestore.Enabled());
  // Column 2 sorts by date: 2023-03-01, 2023-12-31, 2024-01-05. A second click reverses the order
  // and tags the column DESC.
  page.lstBackUp.UserClickColumn(2);
  EXPECT_EQ(names(), (std::vector<std::string>{"010.BCK", "011.BCK", "009.BCK"}));
  page.lstBackUp.UserClickColumn(2);
  EXPECT_EQ(names(), (std::vector<std::string>{"009.BCK", "011.BCK", "010.BCK"}));
  EXPECT_EQ(page.lstBackUp.Column(2).Tag, "DESC");
  // Column 3 sorts by time (08:00, 09:00, 10:00), clears the date column's tag and starts
  // ascending.
  page.lstBackUp.UserClickColumn(3);
  EXPECT_EQ(names(), (std::vector<std::string>{"011.BCK", "009.BCK", "010.BCK"}));
  EXPECT_EQ(page.lstBackUp.Column(2).Tag, "");
  EXPECT_EQ(page.lstBackUp.Column(3).Tag, "ASC");
  // Column 1 sorts by name again.
  page.lstBackUp.UserClickColumn(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"009.BCK", "010.BCK", "011.BCK"}));

  // Restoring another system's file: the critical message.
  page.lstBackUp.UserClickItem(3);
  EXPECT_TRUE(page.cmdRestore.Enabled());
  Answers().ClearRecords();
  // Yes answers the restore question; the second prompt is the warning for 011.BCK.
  Answers().Script("Yes");
  page.cmdRestore.Value(true);
  EXPECT_EQ(MessagePrompts(), (std::vector<std::string>{"Do you want to restore this settings??",
                                                        "This backup file was taken from another operating system!!"}));
  // Delete: No keeps the file, Yes removes it and rebuilds the list.
  Answers().Script("No");
  page.cmdDelete.Value(true);
  EXPECT_EQ(page.lstBackUp.Count(), 3);
  Answers().Script("Yes");
  page.cmdDelete.Value(true);
  EXPECT_EQ(names(), (std::vector<std::string>{"009.BCK", "010.BCK"}));
  // With the selected file gone, Delete is disabled again.
  EXPECT_FALSE(page.cmdDelete.Enabled());
}

}  // namespace
}  // namespace tessaly::testing
