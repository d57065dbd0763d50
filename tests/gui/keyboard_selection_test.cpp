// Rows chosen with the keyboard alone reach the program as a click on them
// would: arrows move the selection of a single-selection list box, a list
// view and a tree view; Space toggles a row of a multi-selection list box.
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include "gui_fixture.h"

namespace tessaly::testing {
namespace {

// Three list boxes share the same rows and differ only in mode: lstOne keeps the default, lstMany
// has MultiSelect 1 and lstTicks has Style 1. The tests show the mode: Space toggles rows of
// lstMany, and rows of lstTicks carry a check state. The boxes stand in one column, each 120 below
// the one above (120 + 1200 + 120 = 1440), and the list view and tree view stand to their right at
// 2640 = 120 + 2400 + 120.
class Lists : public Form {
 public:
  Lists() : Form("frmLists") {
    Caption("Lists");
    Move(0, 0, 9000, 6000);
    // Every box gets the same rows in the same order, so row 1 is "Weekly" in each.
    for (const char* row : {"Daily", "Weekly", "At start-up"}) {
      lstOne.AddItem(row);
      lstMany.AddItem(row);
      lstTicks.AddItem(row);
    }
    lstOne.Move(120, 120, 2400, 1200);
    lstMany.MultiSelect(1);
    lstMany.Move(120, 1440, 2400, 1200);
    lstTicks.Style(1);
    lstTicks.Move(120, 2760, 2400, 1200);
    lvwFiles.AddColumn({}, "name", "File", 1800);
    for (const char* file : {"index.dat", "cookies.txt", "history.log"}) lvwFiles.Add({}, file, file);
    lvwFiles.Move(2640, 120, 3000, 1500);
    for (const char* key : {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"})
      tvwKeys.Add({}, 0, key, key);
    tvwKeys.Move(2640, 1740, 3000, 1500);
  }

  TSY_CONTROL(ListBox, lstOne);
  TSY_CONTROL(ListBox, lstMany);
  TSY_CONTROL(ListBox, lstTicks);
  TSY_CONTROL(ListView, lvwFiles);
  TSY_CONTROL(TreeView, tvwKeys);
};

class KeyboardSelectionTest : public GuiTest {
 protected:
  // The handlers are attached after Load and Show, so only events after that point reach log_. The
  // Click handlers log ListIndex as the program reads it inside the event, so each entry also
  // shows the row the event saw.
  KeyboardSelectionTest() {
    form_.Load();
    form_.Show();
    form_.lstOne.Click.Handle([this] { log_.push_back("lstOne_Click " + std::to_string(form_.lstOne.ListIndex())); });
    form_.lstMany.Click.Handle([this] { log_.push_back("lstMany_Click"); });
    form_.lstTicks.Click.Handle(
        [this] { log_.push_back("lstTicks_Click " + std::to_string(form_.lstTicks.ListIndex())); });
    form_.lstTicks.ItemCheck.Handle([this](int row) { log_.push_back("lstTicks_ItemCheck " + std::to_string(row)); });
    form_.lvwFiles.ItemClick.Handle([this](ListItem& item) { log_.push_back("ItemClick " + item.Text); });
    form_.tvwKeys.NodeClick.Handle([this](Node& node) { log_.push_back("NodeClick " + node.Text); });
    renderer_.Sync();
    QWidget* window = renderer_.WindowOf(form_);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  }

  // The keys as the focused view gets them, each followed by a loop turn.
  void Keys(const Control& control, std::initializer_list<Qt::Key> keys) {
    // Focus is given again before each batch, so a test may move from one control to another
    // between calls.
    QWidget* view = Widget(control);
    view->setFocus(Qt::TabFocusReason);
    for (Qt::Key key : keys) {
      QTest::keyClick(view, key);
      Turn();
    }
  }

  // form_ is declared before log_, and the handlers capture this, so both live as long as the
  // fixture.
  Lists form_;
  std::vector<std::string> log_;
};

TEST_F(KeyboardSelectionTest, ArrowsSelectTheRowOfASingleSelectionListBoxAndClickIt) {
  // The expected log begins at row 1, so setting row 0 here, and the turn that follows, add
  // nothing to it.
  form_.lstOne.ListIndex(0);
  log_.clear();
  Turn();
  Keys(form_.lstOne, {Qt::Key_Down});
  EXPECT_EQ(form_.lstOne.ListIndex(), 1);
  EXPECT_TRUE(form_.lstOne.Selected(1));
  // From row 1, Down goes to 2, Up back to 1 and End to the last row, 2. Each move logs a click,
  // which gives the four entries below.
  Keys(form_.lstOne, {Qt::Key_Down, Qt::Key_Up, Qt::Key_End});
  EXPECT_EQ(form_.lstOne.ListIndex(), 2);
  EXPECT_EQ(log_, (std::vector<std::string>{"lstOne_Click 1", "lstOne_Click 2", "lstOne_Click 1", "lstOne_Click 2"}));
  auto* list = static_cast<QListWidget*>(Widget(form_.lstOne));
  EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(2)}) << "the view shows the program's row";

  // The arrows go on from the row the program chose.
  form_.lstOne.ListIndex(0);
  Turn();
  log_.clear();
  Keys(form_.lstOne, {Qt::Key_Down});
  EXPECT_EQ(form_.lstOne.ListIndex(), 1);
  EXPECT_EQ(log_, std::vector<std::string>{"lstOne_Click 1"});
}

// Down only moves the focus mark from row 0 to row 1. Space then selects 1, Down and Space select
// 2, and a second Space clears 2 while 1 stays. The three Space presses give three clicks, and the
// arrow gives none.
TEST_F(KeyboardSelectionTest, SpaceTogglesTheCurrentRowOfAMultiSelectionListBoxAndArrowsOnlyMoveTheMark) {
  Keys(form_.lstMany, {Qt::Key_Down});
  EXPECT_TRUE(log_.empty()) << "an arrow moves the focus mark, not the selection";
  EXPECT_EQ(form_.lstMany.SelCount(), 0);
  Keys(form_.lstMany, {Qt::Key_Space});
  EXPECT_TRUE(form_.lstMany.Selected(1));
  Keys(form_.lstMany, {Qt::Key_Down, Qt::Key_Space});
  EXPECT_TRUE(form_.lstMany.Selected(2));
  Keys(form_.lstMany, {Qt::Key_Space});
  EXPECT_FALSE(form_.lstMany.Selected(2));
  EXPECT_TRUE(form_.lstMany.Selected(1));
  EXPECT_EQ(log_, (std::vector<std::string>{"lstMany_Click", "lstMany_Click", "lstMany_Click"}));
}

// Down makes row 1 current and logs a click but selects nothing. Space then ticks row 1, which
// logs ItemCheck and then a second click.
TEST_F(KeyboardSelectionTest, ArrowsMoveTheCurrentRowOfACheckRowListBoxAndOnlySpaceTicksIt) {
  Keys(form_.lstTicks, {Qt::Key_Down});
  EXPECT_EQ(form_.lstTicks.ListIndex(), 1);
  EXPECT_EQ(form_.lstTicks.SelCount(), 0);
  Keys(form_.lstTicks, {Qt::Key_Space});
  EXPECT_TRUE(form_.lstTicks.Selected(1));
  EXPECT_EQ(static_cast<QListWidget*>(Widget(form_.lstTicks))->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(log_, (std::vector<std::string>{"lstTicks_Click 1", "lstTicks_ItemCheck 1", "lstTicks_Click 1"}));
}

// In the list view, Down, Down, Up passes cookies.txt, history.log and cookies.txt, one ItemClick
// for each. In the tree, Down and End reach the second node and then the last.
TEST_F(KeyboardSelectionTest, ArrowsSelectTheItemOfAListViewAndTheNodeOfATreeView) {
  Keys(form_.lvwFiles, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up});
  ASSERT_NE(form_.lvwFiles.SelectedItemOrNull(), nullptr);
  EXPECT_EQ(form_.lvwFiles.SelectedItem().Text, "cookies.txt");
  auto* files = static_cast<QTreeWidget*>(Widget(form_.lvwFiles));
  EXPECT_EQ(files->selectedItems(), QList<QTreeWidgetItem*>{files->topLevelItem(1)});

  Keys(form_.tvwKeys, {Qt::Key_Down, Qt::Key_End});
  EXPECT_EQ(log_, (std::vector<std::string>{"ItemClick cookies.txt", "ItemClick history.log", "ItemClick cookies.txt",
                                            "NodeClick HKEY_CURRENT_USER", "NodeClick HKEY_LOCAL_MACHINE"}));
}

}  // namespace
}  // namespace tessaly::testing
