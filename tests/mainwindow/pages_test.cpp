/*
 * Tests page switching in the main window. ShowThatFrame centres a page in the skin's page area
 * and puts SkinFrame1 behind it. ShowThatFrame2 does the same for a bar with SkinFrame2.
 * Navigation buttons switch pages through these calls, Frame_Result's Tag keeps the last page
 * shown, and a run without clean-all cleans that page. The fixture lists the visible top-level
 * frames, reads z-order depth from the window's child list, and clicks through the queued input
 * path so that hidden controls cannot receive a click.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "main_window_fixture.h"
#include "platform/forms/forms.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;

class PagesTest : public MainWindowTest {
 protected:
  Form1Form& form_ = Form1();

  // Names of the visible pages and bars.
  std::vector<std::string> VisibleFrames() const {
    // Only parentless frames whose names start with "Frame" are counted, which leaves out
    // SkinFrame1 and SkinFrame2.
    std::vector<std::string> names;
    for (Control* control : form_.Controls())
      if (control->IsKind(ControlKind::Frame) && control->Container() == nullptr && control->Visible() &&
          control->Name().rfind("Frame", 0) == 0)
        names.push_back(control->Name());
    return names;
  }
  // Position in the form's z-order, 0 = top.
  long Depth(const Control& control) const {
    const auto& children = Windows().Children(form_.hWnd());
    // The index in the form's child list is the depth. A window not found gets the list's size, so
    // it sorts below every listed one.
    return std::find(children.begin(), children.end(), control.hWnd()) - children.begin();
  }
  void Click(CommandButton& button) {
    // The click is queued and the loop runs until idle, so it goes through the same hit-testing as
    // user input.
    QueueClick(button);
    RunUntilIdle();
  }
};

struct GeometryCase {
  const char* skin;
  float width, height;
  float left, top;
};

TEST_F(PagesTest, PagesAreCentredInThePageAreaOfTheSkin) {
  // Skin1's page area is 5685 by 4245 at (730, 2560). A 4000 by 3000 page gets left 730 + (5685 -
  // 4000) / 2 = 1572.5 and top 2560 + (4245 - 3000) / 2 = 3182.5. Skin names match without regard
  // to case, and an unknown or empty name uses skin1's area.
  const GeometryCase cases[] = {
      {"Skin1", 5685, 4245, 730, 2560},
      {"SKIN1", 4000, 3000, 1572.5f, 3182.5f},
      {"skin2", 4000, 3000, 2942.5f, 1572.5f},
      {"Skin2", 7000, 5000, 1442.5f, 572.5f},    // larger than the area: not clamped
      {"Velvet", 5000, 4000, 1072.5f, 2682.5f},  // unknown skin: skin1's area
      {"", 5685, 4245, 730, 2560},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.skin) + " " + std::to_string(c.width));
    DrawnSkin = c.skin;
    // The background's height is set beforehand and must survive, because only its position and
    // width follow the page.
    form_.SkinFrame1.Height(1234);
    form_.officePage.Frame_Office.Move(0, 0, c.width, c.height);
    form_.ShowThatFrame(form_.officePage.Frame_Office);
    EXPECT_FLOAT_EQ(form_.officePage.Frame_Office.Left(), c.left);
    EXPECT_FLOAT_EQ(form_.officePage.Frame_Office.Top(), c.top);
    EXPECT_FLOAT_EQ(form_.SkinFrame1.Left(), c.left);
    EXPECT_FLOAT_EQ(form_.SkinFrame1.Top(), c.top);
    EXPECT_FLOAT_EQ(form_.SkinFrame1.Width(), c.width);
    EXPECT_FLOAT_EQ(form_.SkinFrame1.Height(), 1234);
    EXPECT_TRUE(form_.SkinFrame1.Visible());
    // A smaller depth is nearer the top, so the page lies above its background.
    EXPECT_LT(Depth(form_.officePage.Frame_Office), Depth(form_.SkinFrame1));
  }
}

TEST_F(PagesTest, BarsAreCentredInTheBarStripOverTheirBackground) {
  // Skin1's bar strip is 5685 by 585 at (730, 6800), so a 3000 by 400 bar gets 730 + 1342.5 =
  // 2072.5 and 6800 + 92.5 = 6892.5.
  const GeometryCase cases[] = {
      {"skin1", 5685, 585, 730, 6800},
      {"Skin1", 3000, 400, 2072.5f, 6892.5f},
      {"skin2", 5685, 585, 2100, 5190},
      {"nonesuch", 5685, 585, 730, 6800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skin);
    DrawnSkin = c.skin;
    form_.Frame2_PLUGINS.Move(0, 0, c.width, c.height);
    form_.ShowThatFrame2(form_.Frame2_PLUGINS);
    EXPECT_FLOAT_EQ(form_.Frame2_PLUGINS.Left(), c.left);
    EXPECT_FLOAT_EQ(form_.Frame2_PLUGINS.Top(), c.top);
    EXPECT_FLOAT_EQ(form_.SkinFrame2.Left(), c.left);
    EXPECT_FLOAT_EQ(form_.SkinFrame2.Top(), c.top);
    EXPECT_FLOAT_EQ(form_.SkinFrame2.Width(), c.width);
    EXPECT_LT(Depth(form_.Frame2_PLUGINS), Depth(form_.SkinFrame2));
  }
}

TEST_F(PagesTest, StartUpShowsTheWindowsPageAndTheSystemBarOnTheWindow) {
  EXPECT_EQ(VisibleFrames(), (std::vector<std::string>{"Frame_Windows", "Frame2_SYSTEM"}));
  // Centred on the page area, however wide the page is designed.
  EXPECT_FLOAT_EQ(form_.windowsPage.Frame_Windows.Left(), 730 + (5685 - form_.windowsPage.Frame_Windows.Width()) / 2);
  EXPECT_FLOAT_EQ(form_.Frame2_SYSTEM.Top(), 6800);
  // The result page's Tag holds the name of the page shown last.
  EXPECT_EQ(form_.resultPage.Frame_Result.Tag(), "Frame_Windows");
}

struct NavigationCase {
  Frame Form1Form::*bar;  // shown first, so the button can be clicked; null: none needed
  const char* via;        // a page to show first; null: none
  const char* button;
  const char* page;
};

TEST_F(PagesTest, EveryNavigationButtonShowsItsPageAlone) {
  using F = Form1Form;
  // Each case shows the bar and the starting page, clicks the button, and expects the named page
  // with that bar and nothing else.
  const NavigationCase cases[] = {
      {&F::Frame2_SYSTEM, nullptr, "cmd_Windows", "Frame_Windows"},
      {&F::Frame2_SYSTEM, nullptr, "cmd_HardDisk", "Frame_HardDisk"},
      {&F::Frame2_SYSTEM, nullptr, "cmd_Office", "Frame_Office"},
      {&F::Frame2_BROWSERS, nullptr, "cmd_IE", "Frame_IE"},
      {&F::Frame2_BROWSERS, nullptr, "cmd_NetScape", "Frame_NetScape"},
      {&F::Frame2_BROWSERS, nullptr, "cmd_Opera", "Frame_Opera"},
      {&F::Frame2_BROWSERS, nullptr, "cmd_AOL", "Frame_AOL"},
      {&F::Frame2_BROWSERS, nullptr, "Command4", "Frame_FF"},
      {&F::Frame2_MESSENGERS, nullptr, "cmd_MSN", "Frame_MSN"},
      {&F::Frame2_MESSENGERS, nullptr, "cmd_ICQ", "Frame_ICQ"},
      {&F::Frame2_MESSENGERS, nullptr, "cmd_YAHOO", "Frame_Yahoo"},
      {&F::Frame2_PLUGINS, nullptr, "cmdBuiltInPlugins", "Frame_BPI"},
      {&F::Frame2_PLUGINS, nullptr, "cmdExtraPlugins", "Frame_EPI"},
      {&F::Frame2_OPTIMIZATION, nullptr, "cmd_Programs", "Frame_Programs"},
      {&F::Frame2_OPTIMIZATION, nullptr, "cmd_Shred", "Frame_Shred"},
      {&F::Frame2_OPTIMIZATION, nullptr, "cmd_DLLs", "Frame_DLLs"},
      {&F::Frame2_OPTIMIZATION, "Frame_Programs", "cmdProgram1", "Frame_StartUp"},
      {&F::Frame2_OPTIMIZATION, "Frame_Programs", "cmdProgram2", "Frame_UnInstall"},
      {&F::Frame2_OPTIMIZATION, "Frame_StartUp", "cmdStartUpBack", "Frame_Programs"},
      {&F::Frame2_OPTIMIZATION, "Frame_UnInstall", "cmdUninsBack", "Frame_Programs"},
      {&F::Frame2_OPTIMIZATION, "Frame_DllResult", "cmdBack", "Frame_DLLs"},
      {&F::Frame2_OPTIMIZATION, "Frame_DLLBackUps", "Command9", "Frame_DLLs"},
  };
  for (const auto& c : cases) {
    // Controls are looked up by name, and every name in the table is a command button.
    auto& button = static_cast<CommandButton&>(*form_.FindControl(c.button));
    SCOPED_TRACE(button.Name());
    form_.ShowThatFrame2(form_.*c.bar);
    // Without a starting page, the About page is shown, and no case expects it as its target.
    form_.ShowThatFrame(c.via ? static_cast<Frame&>(*form_.FindControl(c.via)) : form_.aboutPage.Frame_About);
    Click(button);
    EXPECT_EQ(VisibleFrames(), (std::vector<std::string>{c.page, (form_.*c.bar).Name()}));
    EXPECT_EQ(form_.resultPage.Frame_Result.Tag(), c.page);
    Control* page = form_.FindControl(c.page);
    EXPECT_LT(Depth(*page), Depth(form_.SkinFrame1));
    // The background follows the page that was just shown.
    EXPECT_FLOAT_EQ(form_.SkinFrame1.Left(), page->Left());
  }
  // The options and schedule buttons are the movie's; called, they switch too.
  form_.CmdOptions.Value(true);
  EXPECT_EQ(form_.resultPage.Frame_Result.Tag(), "Frame_Options");
  form_.cmdShedule.Value(true);
  EXPECT_EQ(form_.resultPage.Frame_Result.Tag(), "Frame_Schedule");
}

TEST_F(PagesTest, AButtonOnAHiddenBarCannotBeClicked) {
  form_.ShowThatFrame2(form_.Frame2_SYSTEM);
  // cmd_IE sits on the browsers bar, which is hidden while the system bar shows, so the queued
  // click reaches nothing.
  Click(form_.cmd_IE);
  EXPECT_EQ(VisibleFrames(), (std::vector<std::string>{"Frame_Windows", "Frame2_SYSTEM"}));
}

TEST_F(PagesTest, TheResultPageKeepsTheLastPageAndHidingBarsKeepsThePage) {
  form_.ShowThatFrame(form_.icqPage.Frame_ICQ);
  form_.ShowThatFrame2(form_.Frame2_MESSENGERS);
  form_.ShowThatFrame(form_.resultPage.Frame_Result);
  EXPECT_EQ(form_.resultPage.Frame_Result.Tag(), "Frame_ICQ");
  float left = form_.resultPage.Frame_Result.Left();
  // Showing the result page again does not write its own name into Tag and does not move it.
  form_.ShowThatFrame(form_.resultPage.Frame_Result);
  EXPECT_EQ(form_.resultPage.Frame_Result.Tag(), "Frame_ICQ");
  EXPECT_FLOAT_EQ(form_.resultPage.Frame_Result.Left(), left);

  // Hiding all frames leaves the result page and both backgrounds visible.
  form_.HideAllFrames();
  EXPECT_EQ(VisibleFrames(), (std::vector<std::string>{"Frame_Result"}));
  EXPECT_TRUE(form_.SkinFrame1.Visible());
  EXPECT_TRUE(form_.SkinFrame2.Visible());
}

TEST_F(PagesTest, ARunWithoutCleanAllCleansThePageShownLast) {
  // Boxes are ticked on three pages, but only the ICQ page is shown last, so only its item reaches
  // the engine.
  form_.windowsPage.chkWindows(0).Value(1);
  form_.icqPage.chkICQ(1).Value(1);
  form_.yahooPage.chkYahoo(0).Value(1);
  form_.ShowThatFrame2(form_.Frame2_MESSENGERS);
  Click(form_.cmd_ICQ);
  // Each run records one engine call per item cleaned, and then shows the result page.
  form_.CmdClean_Click();
  EXPECT_EQ(engine_->calls, (std::vector<std::string>{"item 5.1"}));
  EXPECT_EQ(VisibleFrames(), (std::vector<std::string>{"Frame_Result"}));

  // The result page does not change the choice: a second run cleans ICQ again.
  form_.CmdClean_Click();
  EXPECT_EQ(engine_->calls, (std::vector<std::string>{"item 5.1", "item 5.1"}));

  form_.ShowThatFrame2(form_.Frame2_MESSENGERS);
  Click(form_.cmd_YAHOO);
  form_.CmdClean_Click();
  // After Yahoo's page is shown, the third run cleans only Yahoo's item.
  EXPECT_EQ(engine_->calls.back(), "item 4.0");
  EXPECT_EQ(engine_->calls.size(), 3u);
}

}  // namespace
}  // namespace tessaly::testing
