// The shredder page's questions before wiping a drive, its free space or
// formatting it, asked in real dialogs: Enter (the default button) answers
// No and nothing is wiped or formatted.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "gui/dialogs.h"
#include "gui_fixture.h"
#include "modal_steps.h"
#include "mainwindow/Form1.h"
#include "mainwindow/run/program_link.h"
#include "platform/base/journal.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

namespace fs = std::filesystem;

// Each box the page opens gets the key or click the user gives it; the
// questions asked are kept.
class ShredderQuestionsTest : public ::testing::Test {
 protected:
  ShredderQuestionsTest() {
    gui::InstallDialogs();
    form_.ShowThatFrame(form_.shredderPage.Frame_Shred);
    form_.shredderPage.Drv.Drive("e");
    renderer_.Sync();
  }
  ~ShredderQuestionsTest() override {
    gui::RemoveDialogs();
    ResetFormsRuntime();
    InstallCleaningEngine(nullptr);
  }

  // Answers the open boxes in turn: each step acts on the box and the
  // question it asks is noted.
  void AnswerBoxes(std::vector<std::function<void(QMessageBox&)>> steps, const std::function<void()>& ask) {
    StepThroughModals<QMessageBox>(std::move(steps), ask,
                                   [this](QMessageBox& box) { questions_.push_back(box.text().toStdString()); });
  }

  static void PressEnter(QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }
  static void ClickYes(QMessageBox& box) {
    for (QAbstractButton* button : box.buttons())
      if (button->text() == "Yes") return button->click();
    ADD_FAILURE() << "no Yes button";
  }

  bool DriveUntouched() {
    return fs::exists(machine_.hostPath("E:\\a.txt")) && fs::exists(machine_.hostPath("E:\\docs\\b.txt")) &&
           !fs::exists(machine_.hostPath("E:\\TmpShred.1")) && !fs::exists(machine_.hostPath("E:\\TmpShred.x"));
  }

  QtReady qt_;
  TempMachine machine_{DataDriveMachine()};
  bool connected_ = (ResetFormsRuntime(), ConnectProgram(), true);
  gui::Renderer renderer_;
  Form1Form& form_ = Form1();
  std::vector<std::string> questions_;
};

TEST_F(ShredderQuestionsTest, EnterOnTheWholeDriveQuestionAnswersNoAndWipesNothing) {
  AnswerBoxes({PressEnter}, [&] { form_.shredderPage.cmdShredDrive_Click(); });
  EXPECT_EQ(questions_, std::vector<std::string>{"All data on the selected drive will be lost. Continue?"});
  EXPECT_TRUE(DriveUntouched());
  EXPECT_TRUE(form_.StopShredNow);
}

TEST_F(ShredderQuestionsTest, EnterOnTheFreeSpaceQuestionAnswersNoAndTheQuestionSaysNoFileIsLost) {
  form_.shredderPage.chkShredFreeSpace.Value(vbChecked);
  AnswerBoxes({PressEnter}, [&] { form_.shredderPage.cmdShredDrive_Click(); });
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_EQ(questions_[0], "The free space of the selected drive will be overwritten; its files are kept. Continue?");
  EXPECT_TRUE(DriveUntouched());
}

TEST_F(ShredderQuestionsTest, EnterOnTheFormatOfferAnswersNoAndNothingIsFormatted) {
  platform::TheJournal().Clear();
  // The wipe itself is confirmed by a click on Yes; the offer that follows
  // gets Enter.
  AnswerBoxes({ClickYes, PressEnter}, [&] { form_.shredderPage.cmdShredDrive_Click(); });
  ASSERT_EQ(questions_.size(), 2u);
  EXPECT_NE(questions_[1].find("Do you want to format this drive?"), std::string::npos);
  EXPECT_FALSE(fs::exists(machine_.hostPath("E:\\a.txt")));  // wiped as confirmed
  EXPECT_TRUE(platform::TheJournal().Of("SHFormatDrive").empty());
}

}  // namespace
}  // namespace tessaly::testing
