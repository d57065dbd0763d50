/*
 * Drives the program's tray icon with real mouse messages on the hidden icon window, then checks
 * how the main window and the engine respond. Each message is posted with ClickTrayIcon and
 * delivered by running the loop until idle. Popup menus are counted from the answer records, and
 * scripted answers pick menu items in the order the menus open. The icon window holds the menu and
 * hands its choices to its top form. Runs reach the engine connected by the fixture, and its calls
 * list shows what was cleaned.
 */
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "mainwindow/frmIcon.h"
#include "platform/base/process_end.h"
#include "platform/forms/forms.h"
#include "platform/shell/tray.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;

class TrayIconTest : public MainWindowTest {
 protected:
  // Loaded while the fixture is built, so every test body starts with Form1 already up.
  Form1Form& form_ = Form1();

  // A mouse message on the program's tray icon, delivered by the loop.
  void Tray(UINT message) {
    // Fails at once if no icon is registered for this window; RunUntilIdle then lets the loop
    // deliver the message and any menu it opens.
    ASSERT_TRUE(platform::shell::ClickTrayIcon(frmIcon().hWnd(), 0, message));
    RunUntilIdle();
  }
  std::size_t MenusShown() const {
    std::size_t count = 0;
    // The bool adds as 0 or 1, so only popup menu requests are counted.
    for (const auto& record : Answers().records()) count += record.request.kind == AskKind::PopupMenu;
    return count;
  }
};

TEST_F(TrayIconTest, TheIconsWindowCarriesTheMenu) {
  FrmIconForm& icon = frmIcon();
  EXPECT_FALSE(icon.Visible());
  // The tray icon belongs to frmIcon's window, not to Form1's.
  EXPECT_EQ(platform::shell::TrayIcons().at(0).window, icon.hWnd());
  // The icon shown is the main window's own.
  EXPECT_NE(form_.Icon(), 0u);
  EXPECT_EQ(form_.TrayIcon.hIcon, form_.Icon());
  EXPECT_EQ(platform::shell::TrayIcons().at(0).icon, form_.Icon());
  EXPECT_NE(icon.Icon(), form_.Icon());
  EXPECT_EQ(icon.mnuTSY.Caption(), "TSY");
  EXPECT_FALSE(icon.lblDeleteManager.Visible());
  // SetTopForm() reads 0 by default, the setting under which TopForm is Form1, as the last test
  // shows.
  EXPECT_EQ(icon.SetTopForm(), 0);

  // With no answer scripted, the menu closes with nothing chosen.
  Tray(WM_RBUTTONDOWN);  // nothing chosen
  ASSERT_EQ(MenusShown(), 1u);
  const AskRequest& menu = Answers().records().back().request;
  EXPECT_EQ(menu.choices, (std::vector<std::string>{"&Show/Hide", "&Start Clean now", "&Exit"}));
  EXPECT_TRUE(form_.Visible());
  EXPECT_TRUE(engine_->calls.empty());
}

struct MessageCase {
  UINT message;
  bool toggles;
  bool opensMenu;
};

TEST_F(TrayIconTest, EachMouseMessageDoesItsOwnThing) {
  // Only left-button down toggles the window; the double clicks and right-button down each open
  // one menu; moves, button-ups and the last, numeric message do nothing. Each case starts from
  // the state the one before it left.
  const MessageCase cases[] = {
      {WM_MOUSEMOVE, false, false},    {WM_LBUTTONDOWN, true, false}, {WM_LBUTTONUP, false, false},
      {WM_LBUTTONDBLCLK, false, true}, {WM_RBUTTONDOWN, false, true}, {WM_RBUTTONUP, false, false},
      {WM_RBUTTONDBLCLK, false, true}, {0x0207, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    bool wasVisible = form_.Visible();
    std::size_t menus = MenusShown();
    Tray(c.message);
    EXPECT_EQ(form_.Visible(), c.toggles ? !wasVisible : wasVisible);
    EXPECT_EQ(MenusShown(), menus + (c.opensMenu ? 1 : 0));
  }
}

TEST_F(TrayIconTest, ALeftClickRestoresAHiddenWindowAndHidesAMinimisedOne) {
  // WindowState 1 is minimised and 0 normal: a hidden, minimised window is shown and restored, and
  // the next click hides it.
  form_.WindowState(1);
  form_.Hide();
  Tray(WM_LBUTTONDOWN);
  EXPECT_TRUE(form_.Visible());
  EXPECT_EQ(form_.WindowState(), 0);
  Tray(WM_LBUTTONDOWN);
  EXPECT_FALSE(form_.Visible());

  // Minimised but visible: the click hides it, as the program always did.
  form_.Show();
  form_.WindowState(1);
  Tray(WM_LBUTTONDOWN);
  EXPECT_FALSE(form_.Visible());
  EXPECT_EQ(form_.WindowState(), 1);
}

TEST_F(TrayIconTest, ADoubleClickTogglesTheWindowAndOpensTheMenu) {
  // One double click is expected to toggle the window once and open one menu.
  ASSERT_TRUE(platform::shell::DoubleClickTrayIcon(frmIcon().hWnd(), 0));
  RunUntilIdle();
  EXPECT_FALSE(form_.Visible());
  EXPECT_EQ(MenusShown(), 1u);
}

TEST_F(TrayIconTest, TheMenuShowsHidesAndStartsACleanOfThePageShownLast) {
  // Both pages have a ticked box, but the office page is shown last, so the tray run cleans only
  // its item, recorded as "item 2.2".
  form_.windowsPage.chkWindows(0).Value(1);
  form_.officePage.chkOffice(2).Value(1);
  form_.ShowThatFrame(form_.officePage.Frame_Office);
  // This first scripted answer goes to the first menu and hides the window.
  Answers().Script("&Show/Hide");
  Tray(WM_RBUTTONDOWN);
  EXPECT_FALSE(form_.Visible());

  Answers().Script("&Start Clean now");
  // A right double click opens the same menu as a right-button down.
  Tray(WM_RBUTTONDBLCLK);
  EXPECT_EQ(engine_->calls, (std::vector<std::string>{"item 2.2"}));
  // The run has ended by the time the loop goes idle.
  EXPECT_FALSE(form_.runActive());
  EXPECT_FALSE(form_.Visible());  // a run from the tray leaves the window as it was
}

TEST_F(TrayIconTest, StartCleanDuringARunIsTheStopRequest) {
  form_.optionsPage.chkCleanAll.Value(1);
  // Six ticked items make a run long enough to be stopped partway.
  for (int i = 0; i < 6; ++i) form_.windowsPage.chkWindows(i).Value(1);
  Answers().Script("&Start Clean now");
  Answers().Script("&Start Clean now");
  // Not Tray(): the loop must not run until idle here, because the run has to be in progress when
  // DoEvents delivers the second click.
  ASSERT_TRUE(platform::shell::ClickTrayIcon(frmIcon().hWnd(), 0, WM_RBUTTONDOWN));
  // The second right click comes while the third item yields.
  AtYield(YieldCount() + 4, [] { platform::shell::ClickTrayIcon(frmIcon().hWnd(), 0, WM_RBUTTONDOWN); });
  DoEvents();
  // The stop takes effect after the third item, so the last three never reach the engine, and the
  // button reads START again.
  EXPECT_EQ(engine_->calls, (std::vector<std::string>{"item 0.0", "item 0.1", "item 0.2"}));
  EXPECT_EQ(MenusShown(), 2u);
  EXPECT_FALSE(form_.runActive());
  EXPECT_EQ(form_.CmdClean.Caption(), "START");
}

TEST_F(TrayIconTest, StartCleanWaitsForTheToolsLikeTheStartButton) {
  form_.optionsPage.chkCleanAll.Value(1);
  form_.windowsPage.chkWindows(0).Value(1);
  form_.StopShredNow = false;  // a shred is running
  Answers().Script("&Start Clean now");
  Tray(WM_RBUTTONDOWN);
  // Start Clean from the tray is refused while the shred runs, as the start button is, so nothing
  // reaches the engine.
  EXPECT_TRUE(engine_->calls.empty());
  EXPECT_FALSE(form_.runActive());
}

TEST_F(TrayIconTest, ExitClosesTheProgramThroughTheMainWindow) {
  form_.optionsPage.chkBleach.Value(1);
  Answers().Script("&Exit");
  ASSERT_TRUE(platform::shell::ClickTrayIcon(frmIcon().hWnd(), 0, WM_RBUTTONDOWN));
  // RunUntilProcessEnd runs the loop until the program ends and gives its exit code, or nothing if
  // it never ends; Exit must end with code 0 and remove the tray icon.
  auto ended = platform::RunUntilProcessEnd([] { RunMessageLoop(); });
  ASSERT_TRUE(ended);
  EXPECT_EQ(*ended, 0u);
  EXPECT_TRUE(platform::shell::TrayIcons().empty());
}

TEST_F(TrayIconTest, OnlyTheMainWindowAsTopFormStartsARun) {
  form_.optionsPage.chkCleanAll.Value(1);
  form_.windowsPage.chkWindows(0).Value(1);
  frmIcon().SetTopForm(2);
  // Top form 2 names frmClean, which is not loaded, so TopForm is null and the Remove item starts
  // nothing.
  EXPECT_EQ(frmIcon().TopForm(), nullptr);  // frmClean is not loaded here
  frmIcon().mnuRemove_Click();
  EXPECT_TRUE(engine_->calls.empty());
  frmIcon().SetTopForm(0);
  EXPECT_EQ(frmIcon().TopForm(), &form_);
  frmIcon().mnuRemove_Click();
  // With Form1 as top form, the run covers the ticked Windows item followed by the "netscape" and
  // "ie" calls.
  EXPECT_EQ(engine_->calls, (std::vector<std::string>{"item 0.0", "netscape", "ie"}));
}

}  // namespace
}  // namespace tessaly::testing
