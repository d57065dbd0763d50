// The main window as drawn: Form1 and each of its pages with every shown
// control and the model's captions (screenshots under build/screenshots),
// and Qt clicks reaching its handlers.
#include <QPushButton>
#include <QTest>

#include "gui_fixture.h"
#include "main_window_gui.h"

namespace tessaly::testing {
namespace {

Frame& PageFrame(Form1Form& form, const char* name) { return static_cast<Frame&>(*form.FindControl(name)); }

// The movie's page commands and the page each shows first.
struct PageCommand {
  const char* caption;  // the movie button's
  const char* screenshot;
  const char* page;  // the page frame's name
};
const PageCommand kPages[] = {
    {"System", "page_system", "Frame_Windows"},
    {"Browsers", "page_browsers", "Frame_IE"},
    {"Messengers", "page_messengers", "Frame_MSN"},
    {"Plug-ins", "page_plugins", "Frame_BPI"},
    {"Optimization", "page_optimization", "Frame_Programs"},
    {"Options", "page_options", "Frame_Options"},
    {"Schedule", "page_schedule", "Frame_Schedule"},
    {"About", "page_about", "Frame_About"},
};

// Pages their own features show, drawn the same way.
struct DirectPage {
  const char* screenshot;
  const char* page;  // the page frame's name
};
const DirectPage kDirectPages[] = {
    {"page_harddisk", "Frame_HardDisk"}, {"page_office", "Frame_Office"}, {"page_result", "Frame_Result"},
    {"page_shredder", "Frame_Shred"},    {"page_dlls", "Frame_DLLs"},     {"page_uninstall", "Frame_UnInstall"},
    {"page_extra_plugins", "Frame_EPI"},
};

TEST_F(MainWindowGuiTest, TheMainWindowAndEachPageShowEveryControlWithItsCaption) {
  Form1Form& form = Start();
  ASSERT_NE(renderer_.WindowOf(form), nullptr);
  EXPECT_TRUE(renderer_.WindowOf(form)->isVisible());
  // The skin's window outline and the navigation movie from the program's files.
  EXPECT_FALSE(renderer_.WindowOf(form)->mask().isEmpty());
  EXPECT_EQ(Widget(form.FL)->findChildren<QPushButton*>().size(), static_cast<qsizetype>(form.FL.buttons().size()));
  ASSERT_GE(form.FL.buttons().size(), std::size(kPages));
  ExpectDrawnAsModel(renderer_, form);
  Screenshot(form, "main_window");

  for (const auto& page : kPages) {
    SCOPED_TRACE(page.caption);
    QPushButton* button = MovieButton(form, page.caption);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    Turn();
    EXPECT_TRUE(PageFrame(form, page.page).Visible());
    EXPECT_TRUE(Widget(PageFrame(form, page.page))->isVisible());
    ExpectDrawnAsModel(renderer_, form);
    Screenshot(form, page.screenshot);
  }
  for (const auto& page : kDirectPages) {
    SCOPED_TRACE(page.screenshot);
    form.ShowThatFrame(PageFrame(form, page.page));
    renderer_.Sync();
    EXPECT_TRUE(Widget(PageFrame(form, page.page))->isVisible());
    ExpectDrawnAsModel(renderer_, form);
    Screenshot(form, page.screenshot);
  }
}

TEST_F(MainWindowGuiTest, QtClicksOnThePageButtonAndTheCleanButtonRunTheModelsHandlers) {
  Form1Form& form = Start();
  QTest::mouseClick(MovieButton(form, "Browsers"), Qt::LeftButton);
  EXPECT_FALSE(form.iePage.Frame_IE.Visible());  // queued for the next turn
  Turn();
  EXPECT_TRUE(form.iePage.Frame_IE.Visible());
  EXPECT_FALSE(form.windowsPage.Frame_Windows.Visible());
  EXPECT_TRUE(Widget(form.iePage.Frame_IE)->isVisible());
  EXPECT_FALSE(Widget(form.windowsPage.Frame_Windows)->isVisible());

  QWidget* typedUrls = Widget(form.iePage.chkIE(0));
  ASSERT_TRUE(typedUrls->isVisible());
  QTest::mouseClick(typedUrls, Qt::LeftButton, {}, QPoint(8, typedUrls->height() / 2));
  Turn();
  ASSERT_EQ(form.iePage.chkIE(0).Value(), vbChecked);

  QWidget* clean = Widget(form.CmdClean);
  ASSERT_TRUE(clean->isVisible());
  QTest::mouseClick(clean, Qt::LeftButton);
  EXPECT_TRUE(engine_->calls.empty());
  Turn();
  EXPECT_EQ(engine_->calls, std::vector<std::string>{"ie"});
  EXPECT_NE(form.resultPage.txtResult.Text().find("Cleaning started at"), std::string::npos);
  EXPECT_TRUE(form.resultPage.Frame_Result.Visible());
  EXPECT_TRUE(Widget(form.resultPage.Frame_Result)->isVisible());
}

}  // namespace
}  // namespace tessaly::testing
