// The About page's commands: the version line, the updater and the web site
// opened normally, the suite button, and the export of the suite's advanced
// page captions.
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "mainwindow/suite_link.h"
#include "platform/forms/forms.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;

// A stand-in for the suite's advanced page: controls with and without a
// caption, in and out of arrays.
class AdvancedPageStandIn : public Form {
 public:
  // The form's name becomes the export file C:\VLTfrmAdvancedMode.ini; the two frames and the
  // button have captions, while the text box has none and gives no line.
  AdvancedPageStandIn() : Form("VLTfrmAdvancedMode") {
    frmWizardPages(0).Caption("Step 1 of 8 : Connection type");
    frmWizardPages(1).Caption("Step 2 of 8 : MTU Settings");
    cmdNextPage.Caption("Next>>");
  }
  TSY_CONTROL_ARRAY(Frame, frmWizardPages, 2);
  TSY_CONTROL(TextBox, txtMTUValue);
  TSY_CONTROL(CommandButton, cmdNextPage);
};

class SuiteStandIn : public SuiteWindows {
 public:
  // Counts each ShowSuite call.
  void ShowSuite() override { ++shown; }
  // DefaultInstance hands back the same page on every call.
  Form* AdvancedModePage() override { return &DefaultInstance<AdvancedPageStandIn>(); }
  int shown = 0;
};

class AboutPageTest : public MainWindowTest {
 protected:
  AboutPageTest() { InstallSuiteWindows(suite_); }
  // Removed on teardown so the shared suite object is not left installed for later tests.
  ~AboutPageTest() override { InstallSuiteWindows(nullptr); }
  // Returns the arguments of the most recent ShellExecute in the journal, or an empty list when
  // there was none.
  std::vector<std::string> LastShellOpen() {
    auto calls = platform::TheJournal().Of("ShellExecute");
    return calls.empty() ? std::vector<std::string>{} : calls.back().args;
  }
  std::shared_ptr<SuiteStandIn> suite_ = std::make_shared<SuiteStandIn>();
  Form1Form& form_ = Form1();
};

TEST_F(AboutPageTest, AboutShowsVersionAndTitle) {
  form_.CmdAbout_Click();
  EXPECT_EQ(form_.aboutPage.lblVersion.Caption(), "Version 1.0.0.0");
  EXPECT_EQ(form_.aboutPage.lblTitle.Caption(), "Tessaly");
  EXPECT_TRUE(form_.aboutPage.Frame_About.Visible());
}

TEST_F(AboutPageTest, UpdaterAndWebSiteOpenShownWithoutParameters) {
  form_.aboutPage.cmdUpdateProgram.Value(true);
  auto call = LastShellOpen();
  // Seven recorded arguments; index 5 holds the show command 1, meaning the window opens shown
  // normally.
  ASSERT_EQ(call.size(), 7u);
  EXPECT_EQ(call[1], "Open");
  EXPECT_EQ(call[2], "C:\\Program Files\\Tessaly\\Update\\Update.exe");
  EXPECT_EQ(call[3], "(null)");  // no parameters
  EXPECT_EQ(call[4], "(null)");  // no working folder
  EXPECT_EQ(call[5], "1");
  EXPECT_EQ(call[6], "2") << "no updater installed: nothing happens";
  form_.aboutPage.Command1.Value(true);
  call = LastShellOpen();
  EXPECT_EQ(call[2].rfind("http://", 0), 0u);
  EXPECT_EQ(call[5], "1");
}

TEST_F(AboutPageTest, SuiteButtonOpensTheSuite) {
  form_.aboutPage.cmd_VLT.Value(true);
  // Two clicks give two ShowSuite calls.
  form_.aboutPage.cmd_VLT.Value(true);
  EXPECT_EQ(suite_->shown, 2);
}

TEST_F(AboutPageTest, CaptionExportAppendsOneLinePerCaption) {
  form_.aboutPage.Command5.Value(true);
  form_.aboutPage.Command5.Value(true);
  // Each click appends the same three lines; the caption-less text box adds none.
  const std::string lines =
      "frmWizardPages(0)=Step 1 of 8 : Connection type\r\nfrmWizardPages(1)=Step 2 of 8 : MTU Settings\r\n"
      "cmdNextPage=Next>>\r\n";
  EXPECT_EQ(machine_.ReadContent("C:\\VLTfrmAdvancedMode.ini"), lines + lines);
  ASSERT_EQ(Answers().records().size(), 2u);
  // Each export ends with an "ok" box, so the second record is checked.
  EXPECT_EQ(Answers().records()[1].request.prompt, "ok");
}

TEST_F(AboutPageTest, CaptionExportReportsAFailedWrite) {
  // A folder at the file's path makes the write fail; the single box is then anything but "ok".
  machine_.Put("VLTfrmAdvancedMode.ini/placeholder");  // a folder where the file goes
  form_.aboutPage.Command5.Value(true);
  ASSERT_EQ(Answers().records().size(), 1u);
  EXPECT_NE(Answers().records()[0].request.prompt, "ok");
}

}  // namespace
}  // namespace tessaly::testing
