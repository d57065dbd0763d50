// The hard-disk page's custom-file fields: their handlers' repairs and
// messages, and the size filter through real runs of the engine.
#include <gtest/gtest.h>

#include <filesystem>

#include "main_window_fixture.h"
#include "mainwindow/run/program_link.h"
#include "platform/forms/forms.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;
namespace fs = std::filesystem;

constexpr const char* kBadPattern = "You must enter a valid format in the file type field. Ex: *.*";
constexpr const char* kMinTooLarge = "Invalid value, please enter a smaller value";
constexpr const char* kMaxTooSmall = "Max size value must be greater than Min size value";

// Collects the prompts of message-box requests recorded from index `from` on, skipping other kinds
// such as folder pickers, and checks that each is an OK-only box titled "Tessaly"; passing a
// record count taken just before an action limits the result to that action's messages.
std::vector<std::string> Prompts(std::size_t from = 0) {
  std::vector<std::string> prompts;
  const auto& records = Answers().records();
  for (std::size_t i = from; i < records.size(); ++i) {
    if (records[i].request.kind != AskKind::MessageBox) continue;
    EXPECT_EQ(records[i].request.style, vbOKOnly);
    EXPECT_EQ(records[i].request.title, "Tessaly");
    prompts.push_back(records[i].request.prompt);
  }
  return prompts;
}

// Fixture that opens the hard-disk page with the custom-files box (index 2) and the size-filter
// box checked, so the custom and size fields start enabled in every test.
class SizeFieldsTest : public MainWindowTest {
 protected:
  // Selects the whole field and types over it, as a user does.
  void TypeOver(TextBox& box, const std::string& keys) {
    // Selecting from 0 over the whole length makes the typed keys replace the old text rather than
    // append to it, and each key still passes through the field's key and change handlers.
    box.SelStart(0);
    box.SelLength(static_cast<std::int32_t>(box.Text().size()));
    box.UserType(keys);
  }

  Form1Form& form_ = Form1();
  // The comma expression runs the three page-setup calls during construction, before any test
  // body; it relies on form_ being declared, and so initialised, first.
  bool onPage_ =
      (form_.ShowThatFrame(form_.hardDiskPage.Frame_HardDisk), form_.hardDiskPage.chkHardDisk(2).Value(vbChecked),
       form_.hardDiskPage.chkCertainSize.Value(vbChecked), true);
};

// Uses no fixture, so it resets the forms runtime itself before and after; with no box checked,
// neither hint shows and the custom and size fields start disabled.
TEST(SizeFieldsStartTest, AFirstStartShowsNoHintAndDisablesTheCustomFields) {
  ResetFormsRuntime();
  ConnectIdleEngine();
  TempMachine machine;
  Form1Form& form = Form1();
  EXPECT_FALSE(form.hardDiskPage.lblHint.Visible());
  EXPECT_FALSE(form.hardDiskPage.lblHint2.Visible());
  EXPECT_FALSE(form.hardDiskPage.txtPath.Enabled());
  EXPECT_FALSE(form.hardDiskPage.txtMinSize.Enabled());
  EXPECT_FALSE(form.hardDiskPage.lblMinMax.Active());
  ResetFormsRuntime();
}

// Box 1 alone shows lblHint and box 0 alone shows lblHint2.
TEST_F(SizeFieldsTest, TheBoxesShowTheHintsAndEnableTheFields) {
  form_.hardDiskPage.chkHardDisk(1).Value(vbChecked);
  EXPECT_TRUE(form_.hardDiskPage.lblHint.Visible());
  EXPECT_FALSE(form_.hardDiskPage.lblHint2.Visible());
  form_.hardDiskPage.chkHardDisk(1).Value(vbUnchecked);
  form_.hardDiskPage.chkHardDisk(0).Value(vbChecked);
  EXPECT_FALSE(form_.hardDiskPage.lblHint.Visible());
  EXPECT_TRUE(form_.hardDiskPage.lblHint2.Visible());

  // Unchecking box 2 disables the pattern, path, size-filter box and browse button, while
  // chkCertainSize stays checked.
  form_.hardDiskPage.chkHardDisk(2).Value(vbUnchecked);
  for (Control* field :
       std::initializer_list<Control*>{&form_.hardDiskPage.txtPattern, &form_.hardDiskPage.txtPath,
                                       &form_.hardDiskPage.chkCertainSize, &form_.hardDiskPage.cmdBrowse})
    EXPECT_FALSE(field->Enabled()) << field->Name();
  // The size fields follow the size-filter box alone.
  EXPECT_TRUE(form_.hardDiskPage.txtMinSize.Enabled());
  EXPECT_TRUE(form_.hardDiskPage.lblMinMax.Active());
  // With box 2 checked again, unchecking the size filter disables both size fields and deactivates
  // the range label.
  form_.hardDiskPage.chkHardDisk(2).Value(vbChecked);
  form_.hardDiskPage.chkCertainSize.Value(vbUnchecked);
  EXPECT_FALSE(form_.hardDiskPage.txtMinSize.Enabled());
  EXPECT_FALSE(form_.hardDiskPage.txtMaxSize.Enabled());
  EXPECT_FALSE(form_.hardDiskPage.lblMinMax.Active());
}

TEST_F(SizeFieldsTest, OnlyDigitsMinusEnterAndBackspaceReachASizeField) {
  for (TextBox* box : {&form_.hardDiskPage.txtMinSize, &form_.hardDiskPage.txtMaxSize}) {
    SCOPED_TRACE(box->Name());
    // The maximum is raised on every pass so that the minimum being typed never reaches it and is
    // never refused.
    form_.hardDiskPage.txtMaxSize.Text("100000");
    // Of these keys only 1, -, 2 and 3 enter the text; letters, space, Ctrl+V and the dot are
    // dropped, and Enter is let through but adds nothing, giving "1-23".
    TypeOver(*box, std::string("a1-b2 x\x16.3\r"));  // Ctrl+V (22) is dropped too
    EXPECT_EQ(box->Text(), "1-23");
    box->UserType("\b");
    EXPECT_EQ(box->Text(), "1-2");
  }
}

TEST_F(SizeFieldsTest, AnEmptiedFieldBecomesZero) {
  // Erasing the maximum leaves "0" in the field.
  TypeOver(form_.hardDiskPage.txtMaxSize, "\b");
  EXPECT_EQ(form_.hardDiskPage.txtMaxSize.Text(), "0");
  form_.hardDiskPage.txtMaxSize.Text("100");
  TypeOver(form_.hardDiskPage.txtMinSize, "7");
  TypeOver(form_.hardDiskPage.txtMinSize, "\b");
  EXPECT_EQ(form_.hardDiskPage.txtMinSize.Text(), "0");
  // Neither repair shows a message: the emptied minimum becomes 0, which is below the maximum of
  // 100.
  EXPECT_TRUE(Prompts().empty());
}

// The minimum is checked on each change: "5" and "50" stay below 100, the third digit makes 500,
// so one warning appears and the field is reset to "0".
TEST_F(SizeFieldsTest, AMinimumReachingTheMaximumIsRefusedAsItIsTyped) {
  form_.hardDiskPage.txtMaxSize.Text("100");
  std::size_t before = Answers().records().size();
  TypeOver(form_.hardDiskPage.txtMinSize, "5");
  form_.hardDiskPage.txtMinSize.UserType("0");
  EXPECT_TRUE(Prompts(before).empty());
  EXPECT_EQ(form_.hardDiskPage.txtMinSize.Text(), "50");
  form_.hardDiskPage.txtMinSize.UserType("0");  // the third digit: 500 > 100
  EXPECT_EQ(Prompts(before), std::vector<std::string>{kMinTooLarge});
  EXPECT_EQ(form_.hardDiskPage.txtMinSize.Text(), "0");
  // Typing "100": 1 and 10 pass, but 100 equals the maximum and is refused as well, adding a
  // second warning.
  TypeOver(form_.hardDiskPage.txtMinSize, "100");  // equal is refused while editing too
  EXPECT_EQ(Prompts(before), (std::vector<std::string>{kMinTooLarge, kMinTooLarge}));
  EXPECT_EQ(form_.hardDiskPage.txtMinSize.Text(), "0");
}

// The minimum's reset to "0" raises Change again; with a maximum of 0 or
// less that nested Change must not warn a second time.
TEST_F(SizeFieldsTest, TheMinimumsOwnResetWarnsOnce) {
  form_.hardDiskPage.txtMinSize.Text("-3");
  form_.hardDiskPage.txtMaxSize.Text("-5");
  // Leaving the maximum repairs it to min + 1: -3 + 1 = -2.
  form_.hardDiskPage.txtMaxSize.LostFocus.Raise();  // max repaired to min + 1
  EXPECT_EQ(form_.hardDiskPage.txtMaxSize.Text(), "-2");
  std::size_t before = Answers().records().size();
  // The erased minimum becomes "0", which is not below -2, so it warns and resets to "0"; that
  // reset raises Change again with the same 0, and only one warning may result.
  TypeOver(form_.hardDiskPage.txtMinSize, "\b");  // empty: "0", then -2 <= 0
  EXPECT_EQ(Prompts(before), std::vector<std::string>{kMinTooLarge});
  EXPECT_EQ(form_.hardDiskPage.txtMinSize.Text(), "0");
}

TEST_F(SizeFieldsTest, LeavingAMaximumNotAboveTheMinimumRepairsIt) {
  struct Case {
    const char* min;
    const char* max;
    const char* repaired;  // "" = left alone, no message
  };
  // Worked: 40 / 7 becomes 41 and -3 / -5 becomes -2; "abc" / "-" is repaired to 1 just like 0 /
  // 0; 0 / 1 and 9 / 10 already have the maximum above the minimum and are left alone.
  const Case cases[] = {
      {"0", "0", "1"}, {"0", "1", ""}, {"abc", "-", "1"}, {"40", "7", "41"}, {"-3", "-5", "-2"}, {"9", "10", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.min) + " / " + c.max);
    // Raising the maximum first keeps the case's minimum from being refused by the minimum's own
    // check as it is set.
    form_.hardDiskPage.txtMaxSize.Text("100000");
    form_.hardDiskPage.txtMinSize.Text(c.min);
    form_.hardDiskPage.txtMaxSize.Text(c.max);
    std::size_t before = Answers().records().size();
    // Only the maximum's LostFocus is raised, so only its repair runs.
    form_.hardDiskPage.txtMaxSize.LostFocus.Raise();
    if (*c.repaired) {
      EXPECT_EQ(Prompts(before), std::vector<std::string>{kMaxTooSmall});
      EXPECT_EQ(form_.hardDiskPage.txtMaxSize.Text(), c.repaired);
    } else {
      EXPECT_TRUE(Prompts(before).empty());
      EXPECT_EQ(form_.hardDiskPage.txtMaxSize.Text(), c.max);
    }
  }
}

TEST_F(SizeFieldsTest, AFileTypeMustStartWithStarDot) {
  struct Case {
    const char* typed;
    const char* after;
  };
  // A value not starting with "*." ends as "*.tmp", whether it was "tmp", "*log" or empty; "*.log"
  // and "*.*" are kept, and only changed values show a message.
  const Case cases[] = {{"tmp", "*.tmp"}, {"*.log", "*.log"}, {"*.*", "*.*"}, {"*log", "*.tmp"}, {"", "*.tmp"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    form_.hardDiskPage.txtPattern.Text(c.typed);
    std::size_t before = Answers().records().size();
    form_.hardDiskPage.txtPattern.LostFocus.Raise();
    EXPECT_EQ(form_.hardDiskPage.txtPattern.Text(), c.after);
    EXPECT_EQ(Prompts(before).size(), std::string(c.typed) == c.after ? 0u : 1u);
    if (std::string(c.typed) != c.after) {
      EXPECT_EQ(Prompts(before).back(), kBadPattern);
    }
  }
}

TEST_F(SizeFieldsTest, ThePickerSetsTheFolderAndCancelKeepsIt) {
  form_.hardDiskPage.txtPath.Text("C:\\WINDOWS\\Temp");
  // Scripted answers drive the folder picker: Cancel leaves the path untouched, OK with a folder
  // writes that folder into txtPath.
  Answers().Script("Cancel");
  form_.hardDiskPage.cmdBrowse.UserClick();
  EXPECT_EQ(form_.hardDiskPage.txtPath.Text(), "C:\\WINDOWS\\Temp");
  Answers().Script("OK", "C:\\Program Files");
  form_.hardDiskPage.cmdBrowse.UserClick();
  EXPECT_EQ(form_.hardDiskPage.txtPath.Text(), "C:\\Program Files");
  ASSERT_FALSE(Answers().records().empty());
  // The picker is recorded as a FolderPicker request, which Prompts does not count as a message.
  EXPECT_EQ(Answers().records().back().request.kind, AskKind::FolderPicker);
}

// Real runs of the custom-file cleaner over files around the bounds.
class SizeFilterRunTest : public ::testing::Test {
 protected:
  // Installing null removes the cleaning engine and plugin runner this fixture's runs set up, so
  // later tests start without them.
  ~SizeFilterRunTest() override {
    ResetFormsRuntime();
    InstallCleaningEngine(nullptr);
    InstallBuiltInPluginRunner(nullptr);
  }

  // The machine gets C:\custom\deep so that the nested file below can be written.
  TempMachine machine_{TestMachine().folder("C:\\custom\\deep")};
  // Resets the runtime and connects the program before form_ is bound, relying on member
  // declaration order.
  bool connected_ = (ResetFormsRuntime(), ConnectProgram(), true);
  Form1Form& form_ = Form1();
};

TEST_F(SizeFilterRunTest, OnlyFilesWithinTheBoundsAreDeleted) {
  // Sizes straddle the kilobyte bounds: 1023 bytes is just under 1 K, 1024 exactly 1 K, 2049 just
  // over 2 K; five_k.log is in no expected list.
  const std::vector<std::pair<std::string, std::size_t>> files = {
      {"zero.tmp", 0},           {"under1k.tmp", 1023},    {"one_k.tmp", 1024},        {"two_k.tmp", 2048},
      {"two_k_and_1.tmp", 2049}, {"five_k.tmp", 5 * 1024}, {"deep\\ten_k.tmp", 10240}, {"five_k.log", 5 * 1024},
  };
  struct Case {
    bool filter;
    const char* min;
    const char* max;
    std::vector<std::string> deleted;
  };
  // Worked: 1..2 deletes one_k (1024) and two_k (2048) but not under1k (1023) or two_k_and_1
  // (2049), so both bounds are inclusive in whole kilobytes; 3..10 reaches deep\ten_k, so
  // subfolders are searched.
  const Case cases[] = {
      {false,
       "",
       "",
       {"zero.tmp", "under1k.tmp", "one_k.tmp", "two_k.tmp", "two_k_and_1.tmp", "five_k.tmp", "deep\\ten_k.tmp"}},
      {true,
       "0",
       "100000",
       {"zero.tmp", "under1k.tmp", "one_k.tmp", "two_k.tmp", "two_k_and_1.tmp", "five_k.tmp", "deep\\ten_k.tmp"}},
      {true, "1", "2", {"one_k.tmp", "two_k.tmp"}},
      {true, "0", "1", {"zero.tmp", "under1k.tmp", "one_k.tmp"}},
      {true, "3", "10", {"five_k.tmp", "deep\\ten_k.tmp"}},
      {true, "11", "100", {}},
  };
  form_.ShowThatFrame(form_.hardDiskPage.Frame_HardDisk);
  form_.hardDiskPage.chkHardDisk(2).Value(vbChecked);
  form_.hardDiskPage.txtPath.Text("C:\\custom");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.filter ? "filter " : "no filter ") + c.min + " .. " + c.max);
    // Every file is rewritten on each pass, since the previous run deleted some of them.
    for (const auto& [name, size] : files) machine_.WriteContent("C:\\custom\\" + name, std::string(size, 'x'));
    form_.hardDiskPage.chkCertainSize.Value(c.filter ? vbChecked : vbUnchecked);
    if (c.filter) {
      form_.hardDiskPage.txtMaxSize.Text(c.max);  // the maximum first: the minimum stays below it
      form_.hardDiskPage.txtMinSize.Text(c.min);
    }
    std::size_t before = Answers().records().size();
    // The clean must run without any message box; which host files are gone decides what was
    // deleted.
    form_.CmdClean_Click();
    EXPECT_TRUE(Prompts(before).empty());
    std::vector<std::string> deleted;
    for (const auto& [name, size] : files)
      if (!fs::exists(machine_.hostPath("C:\\custom\\" + name))) deleted.push_back(name);
    EXPECT_EQ(deleted, c.deleted);
  }
}

}  // namespace
}  // namespace tessaly::testing
