// The IE page's Show/Hide pairs over the real engine, and which section
// buttons the installed-application check enables.
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "mainwindow/run/program_link.h"
#include "platform/forms/forms.h"
#include "platform/registry/advapi32.h"
#include "support/CRegister.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;

// Base for tests over the real engine on a temporary machine built from the given registry. The
// destructor resets the forms runtime and uninstalls the engine and plugin runner so the next test
// starts with neither.
class RealEngineTest : public ::testing::Test {
 protected:
  explicit RealEngineTest(const platform::MachineBuilder& builder = TestMachine()) : machine_(builder) {}
  ~RealEngineTest() override {
    ResetFormsRuntime();
    InstallCleaningEngine(nullptr);
    InstallBuiltInPluginRunner(nullptr);
  }
  TempMachine machine_;
  // Members initialize in declaration order, so this reset and connect run after machine_ exists
  // and before any test body.
  bool connected_ = (ResetFormsRuntime(), ConnectProgram(), true);
};

// Enabled state of (typed URLs hide, show), (passwords ...), (favourites ...).
std::vector<bool> Pairs(Form1Form& form) {
  // Six flags in pair order: hide then show for typed URLs, passwords and favourites.
  return {form.iePage.cmdTypedURLsHide.Enabled(), form.iePage.cmdTypedURLsShow.Enabled(),
          form.iePage.cmdPasswordsHide.Enabled(), form.iePage.cmdPasswordsShow.Enabled(),
          form.iePage.cmdFavoritesHide.Enabled(), form.iePage.cmdFavoritesShow.Enabled()};
}

class ShowHideTest : public RealEngineTest {
 protected:
  // The registry holds one saved IE password entry under the SPW key.
  ShowHideTest()
      : RealEngineTest(
            TestMachine().registry("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Internet Explorer\\Intelliforms\\SPW]\r\n"
                                   "\"site\"=\"secret\"\r\n")) {}
};

// At start every pair has Hide enabled and Show disabled. Hiding passwords writes "True" under
// TempP and flips only that pair; Show flips it back. A lower-case "true" written under TempF
// disables both favourites buttons.
TEST_F(ShowHideTest, ButtonsFollowTheMarkersAndHidingFlipsOnlyItsPair) {
  Form1Form& form = Form1();
  EXPECT_EQ(Pairs(form), (std::vector<bool>{true, false, true, false, true, false}));
  // The IE frame is shown so its buttons take the user clicks.
  form.ShowThatFrame(form.iePage.Frame_IE);
  // Answers the completion message box that each Hide or Show raises.
  Answers().Script("OK");
  form.iePage.cmdPasswordsHide.UserClick();
  EXPECT_EQ(Answers().records().back().request.prompt, "Hide Passwords is successfully finished!");
  EXPECT_EQ(Pairs(form), (std::vector<bool>{true, false, false, true, true, false}));
  EXPECT_EQ(
      CRegister().REGGetSetting(static_cast<std::int32_t>(HKEY_LOCAL_MACHINE), "SOFTWARE\\TESSALY\\TempP", "Hide", ""),
      "True");
  Answers().Script("OK");
  form.iePage.cmdPasswordsShow.UserClick();
  EXPECT_EQ(Pairs(form), (std::vector<bool>{true, false, true, false, true, false}));

  // Only the exact texts count: any other marker disables both buttons.
  CRegister().REGSaveSetting(static_cast<std::int32_t>(HKEY_LOCAL_MACHINE), "SOFTWARE\\TESSALY\\TempF", "Hide", "true");
  form.iePage.CheckShowHide();
  EXPECT_EQ(Pairs(form), (std::vector<bool>{true, false, true, false, false, false}));
}

// Both keep-list windows must be loaded and visible after two clicks in a row, so neither click
// waits for its window to close.
TEST_F(ShowHideTest, TheKeepListButtonsOpenTheirWindowsModeless) {
  Form1Form& form = Form1();
  form.ShowThatFrame(form.iePage.Frame_IE);
  form.iePage.cmdIEWizard.UserClick();
  form.iePage.cmdNetScapeWizard.UserClick();
  int shown = 0;
  for (Form* each : LoadedForms())
    if ((each->Name() == "frmIECookieKeep" || each->Name() == "frmNSCookieKeep") && each->Visible()) ++shown;
  EXPECT_EQ(shown, 2);
}

// what names the case, registry seeds the machine, and enabled lists the section buttons expected
// to be enabled.
struct InstalledCase {
  const char* what;
  std::string registry;
  std::vector<std::string> enabled;  // section buttons, in table order
};

class InstalledSectionsTest : public RealEngineTest, public ::testing::WithParamInterface<InstalledCase> {
 protected:
  // GetParam works here because the parameter is set before the fixture is constructed.
  InstalledSectionsTest() : RealEngineTest(TestMachine().registry(GetParam().registry)) {}
};

TEST_P(InstalledSectionsTest, OnlyInstalledApplicationsHaveTheirButton) {
  Form1Form& form = Form1();
  std::vector<std::string> enabled;
  // This order matches the order of each case's enabled list.
  for (auto* button : {&form.cmd_Office, &form.cmd_MSN, &form.cmd_ICQ, &form.cmd_YAHOO, &form.cmd_IE,
                       &form.cmd_NetScape, &form.cmd_AOL, &form.cmd_Opera})
    if (button->Enabled()) enabled.push_back(button->Name());
  EXPECT_EQ(enabled, GetParam().enabled);
  // A page the movie shows directly (Messengers shows MSN's) offers no box
  // for a program that is not there: the boxes follow their button.
  struct Boxes {
    CommandButton* button;
    ControlArray<CheckBox>* boxes;
  };
  // The Office button governs both the Office and Outlook box arrays.
  for (const Boxes& each :
       {Boxes{&form.cmd_MSN, &form.msnPage.chkMSN}, Boxes{&form.cmd_ICQ, &form.icqPage.chkICQ},
        Boxes{&form.cmd_YAHOO, &form.yahooPage.chkYahoo}, Boxes{&form.cmd_Office, &form.officePage.chkOffice},
        Boxes{&form.cmd_Office, &form.officePage.chkOutlook}})
    for (int i = 0; i < each.boxes->Count(); ++i)
      EXPECT_EQ((*each.boxes)(i).Enabled(), each.button->Enabled()) << (*each.boxes)(i).Name() << "(" << i << ")";
  // The other page buttons are not the check's business.
  EXPECT_TRUE(form.cmd_Windows.Enabled());
  EXPECT_TRUE(form.Command4.Enabled());
}

// The cases show an App Paths key counts only with a non-empty Path value.
constexpr const char* kAppPaths = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

// Only HKCU Office 9.0 enables Office, not 11.0 alone. Opera needs its Uninstall key. IE is
// enabled in every case.
INSTANTIATE_TEST_SUITE_P(
    Registry, InstalledSectionsTest,
    ::testing::Values(
        // The fresh image has the Explorer key only.
        InstalledCase{"fresh", "", {"cmd_IE"}},
        InstalledCase{
            "office 9", "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\9.0]\r\n", {"cmd_Office", "cmd_IE"}},
        InstalledCase{"office 11 only", "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0]\r\n", {"cmd_IE"}},
        InstalledCase{"messengers",
                      "[HKEY_CURRENT_USER\\Software\\Microsoft\\MSNMessenger]\r\n"
                      "[HKEY_CURRENT_USER\\Software\\Mirabilis\\ICQ]\r\n[HKEY_CURRENT_USER\\Software\\Yahoo]\r\n",
                      {"cmd_MSN", "cmd_ICQ", "cmd_YAHOO", "cmd_IE"}},
        InstalledCase{"netscape and aol paths",
                      (std::string(kAppPaths) + "Netscp.exe]\r\n\"Path\"=\"C:\\\\Netscape\"\r\n" + kAppPaths +
                       "Aol.exe]\r\n\"Path\"=\"C:\\\\AOL\"\r\n"),
                      {"cmd_IE", "cmd_NetScape", "cmd_AOL"}},
        InstalledCase{"netscape key without or with an empty path",
                      (std::string(kAppPaths) + "Netscp.exe]\r\n\"Other\"=\"x\"\r\n" + kAppPaths +
                       "Aol.exe]\r\n\"Path\"=\"\"\r\n"),
                      {"cmd_IE"}},
        InstalledCase{"opera",
                      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Opera]\r\n",
                      {"cmd_IE", "cmd_Opera"}}));

}  // namespace
}  // namespace tessaly::testing
