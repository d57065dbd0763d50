// One focused object at a time, as assistive technology hears it: a list's
// current row only while its list holds the focus, closed drop-down lists
// neither focused nor showing, a box's button row never beside its button;
// and the focus goes back to the control the user left it on when that
// control was greyed or its page gave way to another.
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/dialogs.h"
#include "gui_fixture.h"

namespace tessaly::testing {
namespace {

// Roles an item view gives its rows; CollectFocused uses them to fold a focused row into its
// focused list, so the two count as one object.
bool IsRow(QAccessible::Role role) {
  return role == QAccessible::ListItem || role == QAccessible::Cell || role == QAccessible::TreeItem ||
         role == QAccessible::Row;
}

// The objects under `node` that report the focused state, by role and name;
// a list's current row counts with its list when the list is focused.
void CollectFocused(QAccessibleInterface* node, bool parentFocused, QStringList& focused, int depth = 0) {
  // A null child ends its branch, and the depth cap of 40 stops the walk on a very deep or looping
  // accessible tree.
  if (!node || depth > 40) return;
  bool isFocused = node->state().focused;
  // A focused row directly under a focused node is skipped, but a focused row under an unfocused
  // list is still listed: that is the stray focus the list test looks for.
  if (isFocused && !(parentFocused && IsRow(node->role())))
    focused << QString("%1:%2").arg(node->role()).arg(node->text(QAccessible::Name));
  // A child learns only whether its immediate parent is focused, not any higher ancestor.
  for (int i = 0; i < node->childCount(); ++i) CollectFocused(node->child(i), isFocused, focused, depth + 1);
}

QStringList FocusedObjects(QWidget* window) {
  QStringList focused;
  // The walk starts at the window with no focused parent, so every focused object in the window is
  // counted.
  CollectFocused(QAccessible::queryAccessibleInterface(window), false, focused);
  return focused;
}

class Panel : public Form {
 public:
  Panel() : Form("frmPanel") {
    Caption("Panel");
    Move(0, 0, 9000, 7000);
    cmdStart.Caption("START");
    cmdStart.Move(6600, 120, 1500, 400);
    lblMode.Caption("Mode");
    lblMode.Move(120, 120, 900, 300);
    cmbMode.Style(2);
    for (const char* mode : {"Quick", "Deep"}) cmbMode.AddItem(mode);
    // Index 1 is "Deep", the value the combo test expects; its Up key later moves it to 0,
    // "Quick".
    cmbMode.ListIndex(1);
    cmbMode.Move(1080, 120, 1800, 300);
    lblName.Caption("Name");
    lblName.Move(120, 600, 900, 300);
    cmbName.AddItem("Daily");
    // "Weekly" is not among cmbName's items; the combo test treats cmbName as the editable box
    // with a line edit.
    cmbName.Text("Weekly");
    cmbName.Move(1080, 600, 1800, 300);
    // Both pages share one rectangle, and cmdSearch and cmdDelete share one spot within them; the
    // page-swap test relies on that.
    for (Frame* page : {&fraSearch, &fraFound}) page->Move(120, 1200, 6000, 4000);
    fraSearch.Caption("Search");
    cmdSearch.Caption("Start Search");
    cmdSearch.Move(3600, 360, 1800, 400);
    for (const char* row : {"Daily", "Weekly", "Monthly"}) lstRows.AddItem(row);
    lstRows.Move(120, 360, 3000, 1500);
    // The program's current row is 1; the list test expects that row focused when the list takes
    // the focus, and Down to move it to 2.
    lstRows.ListIndex(1);
    fraFound.Caption("Found");
    // fraFound starts hidden, so lstHidden's current row sits on a hidden page and must not report
    // focus.
    fraFound.Visible(false);
    cmdBack.Caption("Back");
    cmdBack.Move(120, 360, 1200, 400);
    cmdDelete.Caption("Delete");
    cmdDelete.Move(3600, 360, 1800, 400);
    lstHidden.AddItem("Hidden row");
    lstHidden.ListIndex(0);
    lstHidden.Move(120, 1000, 3000, 1000);
  }

  TSY_CONTROL(CommandButton, cmdStart);
  TSY_CONTROL(Label, lblMode);
  TSY_CONTROL(ComboBox, cmbMode);
  TSY_CONTROL(Label, lblName);
  TSY_CONTROL(ComboBox, cmbName);
  TSY_CONTROL(Frame, fraSearch);
  TSY_CONTROL_IN(CommandButton, cmdSearch, fraSearch);
  TSY_CONTROL_IN(ListBox, lstRows, fraSearch);
  TSY_CONTROL(Frame, fraFound);
  TSY_CONTROL_IN(CommandButton, cmdBack, fraFound);
  TSY_CONTROL_IN(CommandButton, cmdDelete, fraFound);
  TSY_CONTROL_IN(ListBox, lstHidden, fraFound);
};

class OneFocusTest : public GuiTest {
 protected:
  // The form is loaded, shown and synced so the renderer has a window for it; activation is
  // awaited because the QApplication::focusWidget checks only hold while this window is active.
  OneFocusTest() {
    form_.Load();
    form_.Show();
    renderer_.Sync();
    window_ = renderer_.WindowOf(form_);
    window_->show();
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_));
  }

  void Focus(const Control& control) {
    // MouseFocusReason stands for the user's own move; processEvents delivers the focus events
    // before the next check.
    Widget(control)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
  }
  // Loop turns until the renderer had its say.
  void Settle() {
    // A fixed three rounds of turns and Qt events, rather than waiting on a condition, so that
    // model changes and the renderer's queued focus moves all land.
    for (int i = 0; i < 3; ++i) {
      Turn();
      QApplication::processEvents();
    }
  }
  QAccessibleInterface* RowOf(const Control& list, int row) {
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(Widget(list));
    // Row cells come from the view's table interface, column 0; without one the result is null.
    return view && view->tableInterface() ? view->tableInterface()->cellAt(row, 0) : nullptr;
  }

  Panel form_;
  QWidget* window_ = nullptr;
};

TEST_F(OneFocusTest, AListsCurrentRowIsFocusedOnlyWhileTheListHoldsTheFocusAndComesBackWithIt) {
  Focus(form_.cmdSearch);
  // Only the button is reported; lstRows' current row holds no focus while the list does not.
  EXPECT_EQ(FocusedObjects(window_), QStringList{QString("%1:Start Search").arg(QAccessible::Button)});
  ASSERT_NE(RowOf(form_.lstRows, 1), nullptr);
  EXPECT_FALSE(RowOf(form_.lstRows, 1)->state().focused);
  EXPECT_FALSE(RowOf(form_.lstHidden, 0)->state().focused) << "a row of a hidden page";

  Focus(form_.lstRows);
  // The current row is the one the program set, so arrow keys go on from row 1.
  EXPECT_TRUE(RowOf(form_.lstRows, 1)->state().focused) << "the keys go on from the program's row";
  // The list and its focused row fold into one entry.
  EXPECT_EQ(FocusedObjects(window_).size(), 1) << FocusedObjects(window_).join(", ").toStdString();
  QTest::keyClick(Widget(form_.lstRows), Qt::Key_Down);
  Settle();
  EXPECT_EQ(form_.lstRows.ListIndex(), 2);

  Focus(form_.cmdStart);
  EXPECT_EQ(FocusedObjects(window_).size(), 1) << FocusedObjects(window_).join(", ").toStdString();
  // Row 2, now current, drops its focus once the list loses it.
  EXPECT_FALSE(RowOf(form_.lstRows, 2)->state().focused);
}

TEST_F(OneFocusTest, AComboBoxIsNamedByItsLabelAndItsClosedListNeitherShowsNorHoldsTheFocus) {
  auto* combo = qobject_cast<QComboBox*>(Widget(form_.cmbMode));
  ASSERT_NE(combo, nullptr);
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(combo);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->role(), QAccessible::ComboBox);
  EXPECT_EQ(box->text(QAccessible::Name), "Mode");
  EXPECT_EQ(box->text(QAccessible::Value), "Deep");

  Focus(form_.cmbMode);
  // The box's first accessible child is its drop-down list.
  QAccessibleInterface* list = box->child(0);
  ASSERT_NE(list, nullptr);
  auto rows = [&] {
    QStringList told;
    for (int i = 0; i < list->childCount(); ++i) {
      QAccessible::State state = list->child(i)->state();
      // A row is told if it reports focus or is not invisible; a closed list must tell none.
      if (state.focused || !state.invisible) told << list->child(i)->text(QAccessible::Name);
    }
    return told;
  };
  EXPECT_EQ(rows(), QStringList()) << "items of the closed list";
  EXPECT_EQ(FocusedObjects(window_), QStringList{QString("%1:Mode").arg(QAccessible::ComboBox)});

  // Events are processed after opening and closing so the rows' states are up to date when read.
  combo->showPopup();
  QApplication::processEvents();
  EXPECT_TRUE(rows().contains("Deep")) << "the open list shows its items";
  combo->hidePopup();
  QApplication::processEvents();
  EXPECT_EQ(rows(), QStringList()) << "items of the list closed again";

  // Chosen by the keyboard in the open list, an item is the box's choice.
  combo->showPopup();
  QApplication::processEvents();
  // Up moves from "Deep" to "Quick", Return commits it, and Settle carries the choice back to the
  // model.
  QTest::keyClick(combo->view(), Qt::Key_Up);
  QTest::keyClick(combo->view(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(form_.cmbMode.ListIndex(), 0);
  EXPECT_EQ(combo->currentText(), "Quick");

  // An editable box: its field holds the focus, under the box's name.
  auto* editable = qobject_cast<QComboBox*>(Widget(form_.cmbName));
  ASSERT_NE(editable, nullptr);
  ASSERT_NE(editable->lineEdit(), nullptr);
  Focus(form_.cmbName);
  // The box and its line edit share the label's name, but only the line edit reports focus, as
  // EditableText.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(editable)->text(QAccessible::Name), "Name");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(editable->lineEdit())->text(QAccessible::Name), "Name");
  EXPECT_EQ(FocusedObjects(window_), QStringList{QString("%1:Name").arg(QAccessible::EditableText)});
}

TEST_F(OneFocusTest, AMessageBoxTellsOnlyItsButtonFocused) {
  // Between InstallDialogs and RemoveDialogs, AskWithDialog shows a QMessageBox, which the timer
  // finds as the active modal widget.
  gui::InstallDialogs();
  AskRequest question;
  question.prompt = "All data on the selected drive will be lost. Continue?";
  question.title = "Tessaly";
  question.choices = {"Yes", "No"};
  // Choice 1 is "No", the button expected to hold the box's focus.
  question.defaultChoice = 1;
  QStringList focused;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The snapshot waits for the box to be active so its focus is settled, and the non-empty check
    // takes it only once.
    if (!box || !box->isVisible() || !box->isActiveWindow() || !focused.isEmpty()) return;
    focused = FocusedObjects(box);
    // done(0) ends the modal loop so AskWithDialog returns.
    box->done(0);
  });
  poll.start(10);
  gui::AskWithDialog(question);
  gui::RemoveDialogs();
  EXPECT_EQ(focused, QStringList{QString("%1:No").arg(QAccessible::Button)});
}

TEST_F(OneFocusTest, WhenTheFocusedButtonsPageGivesWayTheFocusGoesToTheNewPageNotToStart) {
  Focus(form_.cmdSearch);
  form_.fraSearch.Visible(false);
  form_.fraFound.Visible(true);
  Settle();
  // The focus goes to the new page's first control, cmdBack, rather than to cmdStart outside both
  // pages.
  EXPECT_EQ(QApplication::focusWidget(), Widget(form_.cmdBack));
  // The page's first control: the button in the same place has another caption.
  EXPECT_NE(QApplication::focusWidget(), Widget(form_.cmdDelete));

  // The same caption in the same place takes it.
  form_.fraSearch.Visible(true);
  form_.fraFound.Visible(false);
  // The search page is restored and settled first, so the second swap starts from the same state
  // as the first.
  Settle();
  Focus(form_.cmdSearch);
  // With the same caption in the same spot, cmdDelete counts as the control the user left and
  // takes the focus.
  form_.cmdDelete.Caption("Start Search");
  form_.fraSearch.Visible(false);
  form_.fraFound.Visible(true);
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), Widget(form_.cmdDelete));
}

TEST_F(OneFocusTest, AButtonGreyedMeanwhileGetsTheFocusBackUnlessTheUserMovedIt) {
  Focus(form_.cmdSearch);
  // Greying the focused button moves Qt's focus off it; re-enabling it brings the focus back, as
  // the user did not move it.
  form_.cmdSearch.Enabled(false);
  Settle();
  EXPECT_NE(QApplication::focusWidget(), Widget(form_.cmdSearch));
  form_.cmdSearch.Enabled(true);
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), Widget(form_.cmdSearch));

  form_.cmdSearch.Enabled(false);
  Settle();
  // A user move in between cancels the return of the focus.
  Focus(form_.cmbMode);  // the user's own move
  form_.cmdSearch.Enabled(true);
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), Widget(form_.cmbMode));
}

// A question asked while its button is greyed: answered No, the focus is on
// the button again, and Enter presses it rather than START.
TEST_F(OneFocusTest, AfterAQuestionAnsweredNoTheFocusIsOnTheButtonThatAskedIt) {
  // The dialogs get a callback that syncs the renderer.
  gui::InstallDialogs([this] { renderer_.Sync(); });
  int starts = 0, asked = 0;
  form_.cmdStart.Click.Handle([&] { ++starts; });
  form_.cmdSearch.Click.Handle([&] {
    ++asked;
    // The handler greys its own button around a modal box; vbDefaultButton2 makes No the default,
    // so the timer's Return answers No.
    form_.cmdSearch.Enabled(false);
    MsgBox("Search the whole drive?", vbYesNo | vbDefaultButton2);
    form_.cmdSearch.Enabled(true);
  });
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Every visible box gets Return, both times the handler asks.
    if (box && box->isVisible()) QTest::keyClick(box, Qt::Key_Return);
  });
  poll.start(20);
  Focus(form_.cmdSearch);
  QTest::keyClick(Widget(form_.cmdSearch), Qt::Key_Return);
  Settle();
  ASSERT_EQ(asked, 1);
  // The window system gives the window back its activation.
  window_->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_));
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), Widget(form_.cmdSearch));
  // The second Return must reach cmdSearch again, asking a second time, and never START.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(asked, 2);
  gui::RemoveDialogs();
}

}  // namespace
}  // namespace tessaly::testing
