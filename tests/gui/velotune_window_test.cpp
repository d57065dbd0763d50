// The Velotune window as a person opens and uses it: its suite button
// clicked on the main window's About page, then each page button clicked on
// the Velotune window. The pages appear inside its frame, never as windows
// of their own, the page asked for on top and taking the clicks.
#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <vector>
#include <QWindow>

#include "suite_gui.h"
#include "platform/forms/user32.h"
#include "tuning/VLTfrmAdvancedMode.h"
#include "tuning/VLTfrmBackUp.h"
#include "tuning/VLTfrmMain.h"
#include "tuning/VLTfrmMainSettings.h"
#include "tuning/VLTfrmNetPingerSettings.h"
#include "tuning/VLTfrmRamConfiguration.h"
#include "tuning/VLTfrmSystemStatus.h"
#include "tuning/VLTfrmWizardMode.h"
#include "tuning/suite_page.h"

namespace tessaly::testing {
namespace {

bool Clickable(const Control& control) {
  return control.IsKind(ControlKind::CommandButton) || control.IsKind(ControlKind::CheckBox) ||
         control.IsKind(ControlKind::OptionButton);
}

class VelotuneWindowTest : public SuiteGuiTest {
 protected:
  // A left click on the form's top-level window where `control` is drawn.
  void ClickThroughWindow(Form& form, const Control& control) {
    QWidget* widget = Widget(control);
    ASSERT_NE(renderer_.WindowOf(form), nullptr);
    ASSERT_NE(widget, nullptr);
    QWidget* window = renderer_.WindowOf(form)->window();
    ASSERT_TRUE(window->isAncestorOf(widget)) << "drawn outside the window clicked";
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, widget->rect().center()));
    Turn();
  }

  VLTfrmMainForm& OpenSuite() {
    Form1Form& main = Start();
    main.ShowThatFrame(main.aboutPage.Frame_About);
    renderer_.Sync();
    ClickThroughWindow(main, main.aboutPage.cmd_VLT);
    EXPECT_TRUE(IsLoaded<VLTfrmMainForm>());
    return VLTfrmMain();
  }

  // The page lies inside the frame, on top: what a click on the suite
  // window finds at each of its controls is that control.
  void ExpectOnTopInTheFrame(VLTfrmMainForm& suite, Form& page) {
    QWidget* window = renderer_.WindowOf(page);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), Widget(suite.framChildWindow));
    EXPECT_TRUE(window->isVisible());
    QWidget* top = renderer_.WindowOf(suite);
    QWidget* frame = Widget(suite.framChildWindow);
    ASSERT_TRUE(top->isAncestorOf(window)) << "drawn outside the suite window";
    EXPECT_TRUE(window->isAncestorOf(top->childAt(frame->mapTo(top, frame->rect().center()))));
    for (Control* control : page.Controls()) {
      if (!Clickable(*control) || !ShownByModel(*control)) continue;
      SCOPED_TRACE(control->Name());
      QWidget* widget = Widget(*control);
      ASSERT_NE(widget, nullptr);
      ASSERT_TRUE(top->isAncestorOf(widget)) << "drawn outside the suite window";
      QWidget* found = top->childAt(widget->mapTo(top, widget->rect().center()));
      EXPECT_TRUE(found == widget || widget->isAncestorOf(found));
    }
  }
};

TEST_F(VelotuneWindowTest, ThePagesOpenInsideTheSuiteWindow) {
  VLTfrmMainForm& suite = OpenSuite();
  Form1Form& main = Form1();
  EXPECT_EQ(ShownWindows(), QStringList({QString::fromStdString(main.Caption()), "Velotune"}));
  ExpectOnTopInTheFrame(suite, VLTfrmWizardMode());

  struct PageButton {
    CommandButton* button;
    Form* page;
  };
  const PageButton buttons[] = {
      {&suite.cmdVelotune(2), &VLTfrmAdvancedMode()},       {&suite.cmdVelotune(3), &VLTfrmBackUp()},
      {&suite.cmdRamBooster(1), &VLTfrmSystemStatus()},     {&suite.cmdRamBooster(2), &VLTfrmRamConfiguration()},
      {&suite.cmdNetPinger(1), &VLTfrmNetPingerSettings()}, {&suite.cmdMainSettings, &VLTfrmMainSettings()},
      {&suite.cmdVelotune(1), &VLTfrmWizardMode()},
  };
  for (const PageButton& entry : buttons) {
    SCOPED_TRACE(entry.page->Name());
    ClickThroughWindow(suite, *entry.button);
    EXPECT_EQ(GetParent(entry.page->hWnd()), suite.framChildWindow.hWnd());
    ExpectOnTopInTheFrame(suite, *entry.page);
    EXPECT_EQ(ShownWindows(), QStringList({QString::fromStdString(main.Caption()), "Velotune"}));
  }
  ClickThroughWindow(suite, suite.cmdVelotune(2));
  Screenshot(suite, "velotune_advanced");

  // A page's own controls take their clicks through the suite window.
  VLTfrmWizardModeForm& wizard = VLTfrmWizardMode();
  ClickThroughWindow(suite, suite.cmdVelotune(1));
  OptionButton* unticked = nullptr;
  for (Control* control : wizard.Controls())
    if (control->IsKind(ControlKind::OptionButton) && !static_cast<OptionButton*>(control)->Value() &&
        ShownByModel(*control))
      unticked = static_cast<OptionButton*>(control);
  ASSERT_NE(unticked, nullptr);
  ClickThroughWindow(suite, *unticked);
  EXPECT_TRUE(unticked->Value());

  Unload(suite);
  Turn();
  EXPECT_EQ(ShownWindows(), QStringList({QString::fromStdString(main.Caption())}));
}

// The biggest square of the image in which every pixel is black, by its side.
int LargestBlackSquare(const QImage& image) {
  // side[x] of the row before: the side of the black square ending there.
  std::vector<int> above(image.width() + 1, 0), here(image.width() + 1, 0);
  int largest = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      QColor pixel = image.pixelColor(x, y);
      bool black = pixel.red() < 16 && pixel.green() < 16 && pixel.blue() < 16;
      here[x + 1] = black ? 1 + std::min({here[x], above[x], above[x + 1]}) : 0;
      largest = std::max(largest, here[x + 1]);
    }
    std::swap(above, here);
  }
  return largest;
}

// The suite's skin lies behind its buttons and around every page: no black
// band, strip or column shows on any page.
TEST_F(VelotuneWindowTest, EveryPageShowsTheSkinWithNoLargeBlackArea) {
  VLTfrmMainForm& suite = OpenSuite();
  ASSERT_EQ(VLTfrmMain().BackColor(), 0) << "the suite's own back colour is black for this skin";
  const std::pair<CommandButton*, const char*> pages[] = {
      {&suite.cmdVelotune(1), "wizard"},         {&suite.cmdVelotune(2), "advanced"},
      {&suite.cmdVelotune(3), "backup"},         {&suite.cmdRamBooster(1), "status"},
      {&suite.cmdRamBooster(2), "ram"},          {&suite.cmdNetPinger(1), "pinger"},
      {&suite.cmdMainSettings, "main_settings"},
  };
  for (const auto& [button, name] : pages) {
    SCOPED_TRACE(name);
    ClickThroughWindow(suite, *button);
    QWidget* window = renderer_.WindowOf(suite);
    QImage shown = window->grab().toImage();
    Screenshot(suite, std::string("velotune_skin_") + name);
    // The graphs draw their curves on black, as they are meant to.
    QPainter painter(&shown);
    for (Form* page : LoadedForms())
      for (Control* control : page->Controls())
        if (QWidget* graph = control->IsKind(ControlKind::Graph) ? Widget(*control) : nullptr;
            graph && graph->isVisible())
          painter.fillRect(QRect(graph->mapTo(window, QPoint(0, 0)), graph->size()), Qt::white);
    painter.end();
    EXPECT_LT(LargestBlackSquare(shown), 12) << "a black area shows";
  }
}

// Opened from the main window without a place of its own, the suite stands
// centred over the main window, and the form knows where it is.
TEST_F(VelotuneWindowTest, TheSuiteOpensCentredOverTheMainWindow) {
  Form1Form& main = Start();
  QWidget* mainWindow = renderer_.WindowOf(main);
  mainWindow->move(200, 150);
  mainWindow->show();
  mainWindow->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow));
  main.ShowThatFrame(main.aboutPage.Frame_About);
  main.aboutPage.cmd_VLT.UserClick();
  Turn();
  QWidget* suiteWindow = renderer_.WindowOf(VLTfrmMain());
  ASSERT_NE(suiteWindow, nullptr);
  QPoint offset = suiteWindow->frameGeometry().center() - mainWindow->frameGeometry().center();
  EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
  Turn();
  EXPECT_EQ(VLTfrmMain().Left(), suiteWindow->x() * 15);
  EXPECT_EQ(VLTfrmMain().Top(), suiteWindow->y() * 15);
}

}  // namespace
}  // namespace tessaly::testing
