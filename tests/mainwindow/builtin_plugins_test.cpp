/*
 * Tests of the main window's built-in plug-in page: its captions and list, the Select All box, the
 * selection saved across a restart, the confirmed run through BPI_Do_Plugins, and a clean run
 * limited to the built-in section. RecordingRunner reads the form's BuiltIn progress each time it
 * is handed an entry. That shows the progress step comes after each entry, not before. The
 * fixture's Select sets every list position, so no earlier selection carries over between cases.
 */
#include <gtest/gtest.h>

#include <set>

#include "main_window_fixture.h"
#include "platform/forms/forms.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;

// Records each plug-in handed over with the progress shown at that moment.
class RecordingRunner : public BuiltInPluginRunner {
 public:
  // Holds a reference to the form so each call can read the progress at that moment; the form must
  // outlive the runner's use.
  explicit RecordingRunner(Form1Form& form) : form_(form) {}
  std::vector<std::string> cleaned;
  std::vector<int> progressBefore;
  // Starts at 999 so a skipped ResetCleanedBytes shows up in the returned total.
  double total = 999;
  void ResetCleanedBytes() override { total = 0; }
  void CleanStandardPlugins(const std::string& name) override {
    cleaned.push_back(name);
    progressBefore.push_back(static_cast<int>(form_.progress[CleanSection::BuiltIn].done));
    total += 1000;
  }
  double CleanedBytesTotal() override { return total; }

 private:
  Form1Form& form_;
};

class BuiltInPluginsTest : public MainWindowTest {
 protected:
  Form1Form& form_ = Form1();

  // Every position is set, true only if listed, so each call replaces the whole selection.
  void Select(const std::set<int>& positions) {
    for (int i = 0; i < form_.builtInPluginsPage.lstBPI.ListCount(); ++i)
      form_.builtInPluginsPage.lstBPI.Selected(i, positions.count(i) > 0);
  }
  std::set<int> Selection() const {
    std::set<int> positions;
    for (int i = 0; i < form_.builtInPluginsPage.lstBPI.ListCount(); ++i)
      if (form_.builtInPluginsPage.lstBPI.Selected(i)) positions.insert(i);
    return positions;
  }
};

TEST_F(BuiltInPluginsTest, ThePageHoldsTheListWithItsSpellingAndTheSelectAllBox) {
  // Captions are compared exactly as the page shows them, letter for letter.
  EXPECT_EQ(form_.builtInPluginsPage.Frame_BPI.Caption(), "Bulit In plug-ins");
  EXPECT_EQ(form_.builtInPluginsPage.lstBPI.Container(), &form_.builtInPluginsPage.Frame_BPI);
  EXPECT_EQ(form_.builtInPluginsPage.chkBIPSelectAll.Container(), &form_.builtInPluginsPage.Frame_BPI);
  EXPECT_EQ(form_.builtInPluginsPage.chkBIPSelectAll.Caption(), "Select All");
  EXPECT_EQ(form_.builtInPluginsPage.chkBIPSelectAll.ToolTipText(), "Select / De-select all plugins");
  ASSERT_EQ(form_.builtInPluginsPage.lstBPI.ListCount(), 162);
  // Positions paired with the exact text the list must show there.
  const std::pair<int, const char*> spelled[] = {
      {0, "ACDSee"},
      {42, "Outlook Express 5.x"},
      {71, "Miscrosoft Visual Studio 6.0"},
      {75, "Windows Address Books and Outlook Contacts"},
      {91, "AudioGalaxy Satalite"},
      {118, "Inoculatelt PE All Versions"},
      {153, "Trellian's SubmitWolf Pro DE - English/German"},
      {161, "Morpheous"},
  };
  for (const auto& [position, name] : spelled)
    EXPECT_EQ(form_.builtInPluginsPage.lstBPI.List(position), name) << position;
}

TEST_F(BuiltInPluginsTest, SelectAllTicksGreysAndClears) {
  // Ticked selects all 162 entries; cleared deselects them all.
  form_.builtInPluginsPage.chkBIPSelectAll.Value(1);
  EXPECT_EQ(form_.builtInPluginsPage.lstBPI.SelCount(), 162);
  form_.builtInPluginsPage.chkBIPSelectAll.Value(0);
  EXPECT_EQ(form_.builtInPluginsPage.lstBPI.SelCount(), 0);
  form_.builtInPluginsPage.chkBIPSelectAll.Value(2);  // greyed counts as ticked
  EXPECT_EQ(form_.builtInPluginsPage.lstBPI.SelCount(), 162);

  // A user's click on the box, with the page shown.
  form_.ShowThatFrame(form_.builtInPluginsPage.Frame_BPI);
  form_.builtInPluginsPage.lstBPI.Selected(7, false);
  QueueClick(form_.builtInPluginsPage.chkBIPSelectAll);  // greyed -> ticked
  RunUntilIdle();
  // From greyed, a click lands on ticked (1) and selects all 162; the next click clears to 0 and
  // empties the selection.
  EXPECT_EQ(form_.builtInPluginsPage.chkBIPSelectAll.Value(), 1);
  EXPECT_EQ(form_.builtInPluginsPage.lstBPI.SelCount(), 162);
  QueueClick(form_.builtInPluginsPage.chkBIPSelectAll);
  RunUntilIdle();
  EXPECT_EQ(form_.builtInPluginsPage.chkBIPSelectAll.Value(), 0);
  EXPECT_EQ(form_.builtInPluginsPage.lstBPI.SelCount(), 0);
}

TEST_F(BuiltInPluginsTest, TheSelectionComesBackByPositionAfterARestart) {
  Select({0, 42, 161});
  // The selection is saved by position at this point; changes made afterwards are not saved.
  form_.SaveCleanSettings();
  // Changed after the save: only a window loaded afresh shows the saved one.
  Select({});
  // Resetting the runtime drops the window, so the next Form1() loads a new one that reads the
  // saved selection.
  ResetFormsRuntime();

  Form1Form& restarted = Form1();
  std::vector<std::string> names;
  for (int i = 0; i < restarted.builtInPluginsPage.lstBPI.ListCount(); ++i)
    if (restarted.builtInPluginsPage.lstBPI.Selected(i)) names.push_back(restarted.builtInPluginsPage.lstBPI.List(i));
  EXPECT_EQ(names, (std::vector<std::string>{"ACDSee", "Outlook Express 5.x", "Morpheous"}));
}

struct RunCase {
  const char* name;
  std::set<int> selected;
  const char* answer;
  std::vector<std::string> cleaned;
  double bytes;
};

TEST_F(BuiltInPluginsTest, TheRunnerAsksThenRunsTheSelectedEntriesInListOrder) {
  // Positions are given out of order as 161, 5, 42, yet the runner must get them in list order.
  // Three entries give 0 + 3 × 1000 = 3000; when nothing runs, 0 comes back rather than the
  // runner's 999.
  const RunCase cases[] = {
      {"three, Yes", {161, 5, 42}, "Yes", {"Animation Shop 3.x", "Outlook Express 5.x", "Morpheous"}, 3000},
      {"three, No", {161, 5, 42}, "No", {}, 0},
      {"three, unanswered", {161, 5, 42}, "", {}, 0},
      {"none, Yes", {}, "Yes", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto runner = std::make_shared<RecordingRunner>(form_);
    form_.SetPluginRunner(runner);
    Select(c.selected);
    form_.progress[CleanSection::BuiltIn] = {.toDo = 3, .done = 0};
    form_.resultPage.prgCurrent.Value(0);
    Answers().ClearRecords();
    // An empty answer leaves the box unscripted, so it takes the default No.
    if (*c.answer) Answers().Script(c.answer);

    EXPECT_EQ(form_.BPI_Do_Plugins(), c.bytes);
    ASSERT_EQ(Answers().records().size(), 1u);  // asked whatever the selection
    const AskRecord& question = Answers().records()[0];
    EXPECT_EQ(question.request.prompt,
              "Are you sure that you want to clean all plugins which contains email contacts and emails?");
    // 292 = vbYesNo (4) + vbQuestion (32) + vbDefaultButton2 (256).
    EXPECT_EQ(question.request.style, 292);
    EXPECT_EQ(question.request.title, App.Title());
    EXPECT_EQ(runner->cleaned, c.cleaned);
    // One progress step after each entry.
    std::vector<int> steps;
    for (std::size_t i = 0; i < c.cleaned.size(); ++i) steps.push_back(static_cast<int>(i));
    // For three entries progressBefore is {0, 1, 2}: done rises after each hand-over.
    EXPECT_EQ(runner->progressBefore, steps);
    EXPECT_EQ(form_.progress[CleanSection::BuiltIn].done, static_cast<int>(c.cleaned.size()));
    // prgCurrent reaches 100 only when something ran.
    EXPECT_EQ(form_.resultPage.prgCurrent.Value(), c.cleaned.empty() ? 0 : 100);
    EXPECT_EQ(Selection(), c.selected);  // No changes no selection
  }
}

TEST_F(BuiltInPluginsTest, ARunOfTheBuiltInPageCleansOnlyTheBuiltInSection) {
  auto runner = std::make_shared<RecordingRunner>(form_);
  form_.SetPluginRunner(runner);
  form_.windowsPage.chkWindows(0).Value(1);
  Select({1, 2});
  // The plug-ins frame is shown, then the cmdBuiltInPlugins click makes the built-in page the last
  // one shown.
  form_.ShowThatFrame2(form_.Frame2_PLUGINS);
  QueueClick(form_.cmdBuiltInPlugins);
  RunUntilIdle();
  Answers().Script("Yes");
  form_.CmdClean_Click();
  // The ticked Windows item is outside this run, so the engine is never called.
  EXPECT_TRUE(engine_->calls.empty());
  // Positions 1 and 2 in list order.
  EXPECT_EQ(runner->cleaned, (std::vector<std::string>{"Adobe Acrobat Full 4.x", "Adobe Acrobat Reader 5.x"}));
  EXPECT_NE(form_.resultPage.txtResult.Text().find("[Clean Built-In]"), std::string::npos);
}

}  // namespace
}  // namespace tessaly::testing
