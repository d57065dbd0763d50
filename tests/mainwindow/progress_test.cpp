/*
 * Checks the main window's progress bookkeeping. CalcCleanSessions counts each section's checked
 * boxes and list entries into form_.progress and zeroes the done counts. CalcProg then sets the
 * section bar for the tag it is given and the run bar for all sections, and writes both size
 * labels from RestoredSize and PreSize. Tests set counts by hand after CalcCleanSessions, call
 * CalcProg and read the result page's controls.
 */
#include <gtest/gtest.h>

#include "main_window_fixture.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;

class ProgressTest : public MainWindowTest {
 protected:
  Form1Form& form_ = Form1();
};

TEST_F(ProgressTest, CalcCleanSessionsCountsEveryBoxAndList) {
  form_.windowsPage.chkWindows(0).Value(1);
  form_.windowsPage.chkWindows(5).Value(2);  // greyed counts 2
  form_.hardDiskPage.chkHardDisk(1).Value(1);
  form_.iePage.chkIE(6).Value(1);
  form_.icqPage.chkICQ(3).Value(1);
  form_.extraPluginsPage.LSTEPI.Add({}, "", "a").Checked = true;
  form_.extraPluginsPage.LSTEPI.Add({}, "", "b");
  form_.builtInPluginsPage.lstBPI.AddItem("x");
  form_.builtInPluginsPage.lstBPI.AddItem("y");
  form_.builtInPluginsPage.lstBPI.Selected(1, true);
  form_.progress[CleanSection::Windows].done = 7;
  form_.RestoredSize = 99;
  // Expected: Windows 3 plus HardDisk 1 gives the System group 4. Only the checked extra-plugin
  // entry and the one selected built-in item count, so each of those sections has 1.
  form_.CalcCleanSessions();
  EXPECT_EQ(form_.progress[CleanSection::Windows].toDo, 3);
  EXPECT_EQ(form_.progress[CleanSection::HardDisk].toDo, 1);
  EXPECT_EQ(form_.progress.GroupToDo(PageGroup::System), 4);
  EXPECT_EQ(form_.progress[CleanSection::IE].toDo, 1);
  EXPECT_EQ(form_.progress.GroupToDo(PageGroup::Browsers), 1);
  EXPECT_EQ(form_.progress[CleanSection::ICQ].toDo, 1);
  EXPECT_EQ(form_.progress.GroupToDo(PageGroup::Messengers), 1);
  EXPECT_EQ(form_.progress[CleanSection::Extra].toDo, 1);
  EXPECT_EQ(form_.progress[CleanSection::BuiltIn].toDo, 1);
  EXPECT_EQ(form_.progress[CleanSection::Windows].done, 0);
  EXPECT_EQ(form_.RestoredSize, 99);  // left alone
}

struct ProgressCase {
  const char* tag;
  double done, todo;
  float section, run;
};

TEST_F(ProgressTest, BarsRoundHalfToEvenAndLeaveTheHardDiskOutOfTheRun) {
  const ProgressCase cases[] = {
      {"Windows", 1, 8, 12, 11},                              // 12.5 -> 12; 100/9 -> 11
      {"windows", 3, 8, 38, 33},                              // 37.5 -> 38; 300/9 -> 33
      {"Windows", 3, 3, 100, 75},                             // never 100: 300/4
      {"Office", 1, 2, 50, 33},    {"Nothing", 1, 2, 0, 33},  // unknown tag: section bar 0, run bar still moves
      {"Windows", 0, 0, 0, 0},                                // nothing to do
      {"Windows", 3, 2, 100, 100},                            // counted twice: held at 100
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag + std::string(" ") + std::to_string(c.done) + "/" + std::to_string(c.todo));
    // Called before each case so counts left from the previous case do not add to this case's run
    // bar.
    form_.CalcCleanSessions();
    bool office = std::string(c.tag) == "Office";
    // Only "Office" writes the Office section. Every other tag, the unknown one included, writes
    // Windows, which is why "Nothing" still moves the run bar to 100/3.
    form_.progress[office ? CleanSection::Office : CleanSection::Windows] = {.toDo = c.todo, .done = c.done};
    form_.CalcProg(c.tag);
    EXPECT_EQ(form_.resultPage.prgCurrent.Value(), c.section);
    EXPECT_EQ(form_.resultPage.prgTotal.Value(), c.run);
  }
  form_.CalcCleanSessions();
  form_.progress[CleanSection::HardDisk] = {.toDo = 2, .done = 1};
  form_.progress[CleanSection::Windows].toDo = 1;
  form_.CalcProg("HARDDISK");
  EXPECT_EQ(form_.resultPage.prgCurrent.Value(), 50);
  EXPECT_EQ(form_.resultPage.prgTotal.Value(), 0);
  // Every value the run bar took during this test must stay at or below 100.
  for (float value : form_.resultPage.prgTotal.history()) EXPECT_LE(value, 100);
}

// The labels show the whole byte count. 16777217 cannot be held exactly as a float, and
// 50000000000 needs more than 32 bits.
TEST_F(ProgressTest, SizeLabelsShowExactBytes) {
  form_.RestoredSize = 2048;
  form_.PreSize = 1024;
  form_.CalcProg("IE");
  EXPECT_EQ(form_.resultPage.lblTotalSize.Caption(), "2048 Bytes");
  EXPECT_EQ(form_.resultPage.lblCurrentSize.Caption(), "1024 Bytes");
  form_.RestoredSize = (std::int64_t{1} << 24) + 1;  // beyond a Single's exact range
  form_.PreSize = 0;
  form_.CalcProg("IE");
  EXPECT_EQ(form_.resultPage.lblTotalSize.Caption(), "16777217 Bytes");
  form_.RestoredSize = 50'000'000'000;
  form_.CalcProg("IE");
  EXPECT_EQ(form_.resultPage.lblTotalSize.Caption(), "50000000000 Bytes");
}

}  // namespace
}  // namespace tessaly::testing
