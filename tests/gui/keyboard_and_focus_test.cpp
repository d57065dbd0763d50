// The windows as the keyboard and assistive technology reach them: Tab in
// reading order, Enter pressing the focused button, a focus mark that shows
// on every background, skinned windows that draw their own frame, and a
// name for every field.
#include <QAccessible>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QTest>
#include <optional>

#include "gui/field_names.h"
#include "gui/label_buddies.h"
#include "gui/tab_order.h"
#include "suite_gui.h"
#include "tuning/VLTfrmMain.h"

namespace tessaly::testing {
namespace {

TEST(ReadingOrderTest, RectanglesAreReadRowByRowEachRowLeftToRight) {
  struct Case {
    const char* what;
    std::vector<QRect> places;
    std::vector<std::size_t> order;
  };
  const Case cases[] = {
      {"two columns of boxes, listed column by column",
       {{0, 0, 90, 20}, {0, 20, 90, 20}, {100, 0, 90, 20}, {100, 20, 90, 20}},
       {0, 2, 1, 3}},
      {"a label a little lower than the field it stands before", {{60, 0, 100, 20}, {0, 3, 50, 14}}, {1, 0}},
      {"a tall list beside a short button at the same height", {{200, 0, 80, 24}, {0, 0, 180, 200}}, {1, 0}},
      {"a field under a label", {{0, 20, 100, 20}, {0, 0, 100, 16}}, {1, 0}},
      {"nothing", {}, {}},
  };
  for (const Case& test : cases) EXPECT_EQ(gui::ReadingOrder(test.places), test.order) << test.what;
}

TEST(ReadingOrderTest, ColumnsOfLikeControlsAreReadColumnByColumn) {
  struct Case {
    const char* what;
    std::vector<QRect> places;
    std::vector<QString> kinds;
    std::optional<std::vector<std::size_t>> order;
  };
  const QRect a1{0, 0, 90, 20}, a2{0, 20, 90, 20}, b1{100, 0, 90, 20}, b2{100, 20, 90, 20};
  const Case cases[] = {
      {"two columns of boxes", {a1, b1, a2, b2}, {"QCheckBox", "QCheckBox", "QCheckBox", "QCheckBox"}, {{0, 2, 1, 3}}},
      {"boxes beside buttons",
       {a1, b1, a2, b2},
       {"QCheckBox", "QPushButton", "QCheckBox", "QPushButton"},
       {{0, 2, 1, 3}}},
      {"labels before fields: rows", {a1, b1, a2, b2}, {"QLabel", "QLineEdit", "QCheckBox", "QLineEdit"}, {}},
      {"one column", {a1, a2}, {"QCheckBox", "QCheckBox"}, {}},
      {"a column of one", {a1, a2, b1}, {"QCheckBox", "QCheckBox", "QPushButton"}, {}},
  };
  for (const Case& test : cases) EXPECT_EQ(gui::ColumnOrder(test.places, test.kinds), test.order) << test.what;
}

class KeyboardTest : public MainWindowGuiTest {
 protected:
  QStringList Sequence(QWidget* window) {
    QStringList texts;
    for (QWidget* widget : gui::TabSequence(window)) {
      QStringList shown = ShownTexts(widget);
      texts.append(shown.isEmpty() ? widget->metaObject()->className() : shown.front());
    }
    return texts;
  }
  QImage Grab(QWidget* window) { return window->grab().toImage(); }
  // The window shown and active, as the one the user works in: only there
  // does a control hold the keyboard focus.
  Form1Form& StartActive() {
    Form1Form& form = Start();
    QWidget* window = renderer_.WindowOf(form);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return form;
  }
};

TEST_F(KeyboardTest, TabGoesThroughTheNavigationThenThePageTopToBottomThenStart) {
  Form1Form& form = Start();
  QStringList order = Sequence(renderer_.WindowOf(form));
  ASSERT_GE(order.size(), 20) << order.join("|").toStdString();
  // The movie's buttons, the title strip's first; its drag area is no stop.
  EXPECT_EQ(order.mid(0, 4), (QStringList{"?", "_", "X", "System"})) << order.join("|").toStdString();
  EXPECT_FALSE(order.contains("Tessaly"));
  EXPECT_LT(order.indexOf("Options"), order.indexOf("Memeory Dump File"));
  // The Windows page's two columns of boxes, each down to its foot: no
  // zigzag between them.
  EXPECT_EQ(order.indexOf("Paging File"), order.indexOf("Memeory Dump File") + 1);
  EXPECT_EQ(order.indexOf("Common Dialog History"), order.indexOf("User Assist History") + 1);
  // The page's own buttons at its foot come after its boxes; START last.
  EXPECT_GT(order.indexOf("Windows"), order.indexOf("Unused StartMenu Shortcuts"));
  EXPECT_EQ(order.back(), "START") << order.join("|").toStdString();
  // Another page: its controls replace the first's.
  form.ShowThatFrame(form.optionsPage.Frame_Options);
  renderer_.Sync();
  order = Sequence(renderer_.WindowOf(form));
  EXPECT_LT(order.indexOf("Load with windows startup"), order.indexOf("Use shredder"));
  EXPECT_EQ(order.indexOf("Memeory Dump File"), -1);
  EXPECT_EQ(order.back(), "START");
}

TEST_F(KeyboardTest, EnterPressesTheFocusedButtonAsSpaceDoes) {
  Form1Form& form = StartActive();
  ASSERT_FALSE(form.optionsPage.Frame_Options.Visible());
  QPushButton* options = MovieButton(form, "Options");
  ASSERT_NE(options, nullptr);
  options->setFocus();
  QTest::keyClick(options, Qt::Key_Return);
  Turn();
  EXPECT_TRUE(form.optionsPage.Frame_Options.Visible()) << "Enter did not press Options";
  // Enter on the keypad too; a button that lacks the focus is not pressed.
  form.ShowThatFrame(form.windowsPage.Frame_Windows);
  renderer_.Sync();
  int clicks = 0;
  form.resultPage.cmdSaveLog.Click.Handle([&] { ++clicks; });
  auto* save = qobject_cast<QPushButton*>(Widget(form.resultPage.cmdSaveLog));
  ASSERT_NE(save, nullptr);
  QTest::keyClick(save, Qt::Key_Enter, Qt::KeypadModifier);
  Turn();
  EXPECT_EQ(clicks, 0) << "a button without the focus was pressed";
  form.ShowThatFrame(form.resultPage.Frame_Result);
  renderer_.Sync();
  save->setFocus();
  QTest::keyClick(save, Qt::Key_Enter, Qt::KeypadModifier);
  Turn();
  EXPECT_EQ(clicks, 1);
}

// The mark around the focused control holds a dark and a bright colour
// wherever the control stands: a white button, a box on the navy page, a
// movie button, a combo box.
TEST_F(KeyboardTest, TheFocusMarkShowsDarkAndBrightAroundTheControlOnEveryBackground) {
  Form1Form& form = StartActive();
  QWidget* window = renderer_.WindowOf(form);
  struct Focused {
    const char* name;
    std::function<QWidget*()> widget;
  };
  const Focused cases[] = {
      {"white_button", [&] { return Widget(form.CmdClean); }},
      {"check_box_on_navy", [&] { return Widget(form.windowsPage.chkWindows(0)); }},
      {"movie_button", [&] { return static_cast<QWidget*>(MovieButton(form, "Options")); }},
      {"combo_box",
       [&] {
         form.ShowThatFrame(form.optionsPage.Frame_Options);
         renderer_.Sync();
         return Widget(form.optionsPage.cmbShredder);
       }},
  };
  for (const Focused& test : cases) {
    SCOPED_TRACE(test.name);
    QWidget* control = test.widget();
    ASSERT_NE(control, nullptr);
    control->setFocus();
    QApplication::processEvents();
    auto* ring = window->findChild<QWidget*>("focusMark");
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->isVisible());
    QRect around = ring->geometry();
    QRect at(control->mapTo(ring->parentWidget(), QPoint(0, 0)), control->size());
    EXPECT_TRUE(around.contains(at.adjusted(1, 1, -1, -1))) << "the ring does not surround the control";
    QImage shot = Grab(window);
    // Across the ring's left side, halfway down, from outside in.
    QPoint left = ring->mapTo(window, QPoint(0, around.height() / 2));
    bool dark = false, bright = false;
    for (int dx = 0; dx < 4; ++dx) {
      QColor pixel = shot.pixelColor(left + QPoint(dx, 0));
      dark = dark || pixel.lightness() < 40;
      bright = bright || (pixel.red() > 200 && pixel.green() > 150 && pixel.blue() < 80);
    }
    EXPECT_TRUE(dark && bright) << "the mark is not both dark and bright";
    Screenshot(form, std::string("focus_") + test.name);
  }
}

// Assistive technology tells a row as showing only while its list is on
// the screen; a row chosen while the list was hidden is in view when it
// shows.
TEST_F(KeyboardTest, RowsOfAHiddenListAreNotShowingAndAChosenRowIsInViewWhenItShows) {
  Form1Form& form = Start();
  renderer_.WindowOf(form)->show();
  form.ShowThatFrame(form.windowsPage.Frame_Windows);
  form.builtInPluginsPage.lstBPI.ListIndex(form.builtInPluginsPage.lstBPI.ListCount() - 1);
  renderer_.Sync();
  auto* list = qobject_cast<QListWidget*>(Widget(form.builtInPluginsPage.lstBPI));
  ASSERT_NE(list, nullptr);
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
  ASSERT_NE(view, nullptr);
  auto* table = view->tableInterface();
  ASSERT_NE(table, nullptr);
  auto row = [&](int at) { return table->cellAt(at, 0); };
  const int last = form.builtInPluginsPage.lstBPI.ListCount() - 1;
  for (int at : {0, last}) EXPECT_TRUE(row(at)->state().invisible) << "row " << at << " of a hidden page shows";
  form.ShowThatFrame(form.builtInPluginsPage.Frame_BPI);
  renderer_.Sync();
  QApplication::processEvents();
  EXPECT_FALSE(row(last)->state().invisible) << "the chosen row is out of view";
  EXPECT_TRUE(row(0)->state().invisible) << "the first row is in view with the last";
}

using SkinnedFrameTest = SuiteGuiTest;

TEST_F(SkinnedFrameTest, SkinnedWindowsDrawTheirOwnFrameAtTheFormsSize) {
  Form1Form& form = Start();
  QWidget* main = renderer_.WindowOf(form);
  EXPECT_TRUE(main->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(main->minimumSize(), main->maximumSize());
  VLTfrmMain().Show();
  renderer_.Sync();
  QWidget* suite = renderer_.WindowOf(VLTfrmMain());
  ASSERT_NE(suite, nullptr);
  EXPECT_TRUE(suite->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(suite->minimumSize(), suite->maximumSize());
  // With no movie of its own the suite wears the skin's caption strip,
  // whose close button closes it as the frame's would.
  auto* caption = suite->findChild<QWidget*>("skinCaption");
  ASSERT_NE(caption, nullptr);
  EXPECT_TRUE(ShownTexts(caption).contains("Velotune") || caption->findChild<QLabel*>()->text() == "Velotune");
  EXPECT_EQ(main->findChild<QWidget*>("skinCaption"), nullptr) << "the movie carries the main window's strip";
  QPushButton* close = nullptr;
  for (auto* button : caption->findChildren<QPushButton*>())
    if (button->accessibleName() == "Close") close = button;
  ASSERT_NE(close, nullptr);
  close->click();
  Turn();
  EXPECT_FALSE(IsLoaded<VLTfrmMainForm>());
}

TEST_F(KeyboardTest, AWindowWithoutSkinKeepsTheWindowManagersFrame) {
  Gallery& gallery = DefaultInstance<Gallery>();
  gallery.Show();
  renderer_.Sync();
  QWidget* window = renderer_.WindowOf(gallery);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window->findChild<QWidget*>("skinCaption"), nullptr);
  Unload(gallery);
}

// A field is named by the label before it, else by its frame's caption,
// else by its tip; a name the program set stays.
TEST(FieldNamesTest, FieldsAreNamedByTheirLabelTheirFrameOrTheirTip) {
  QtReady qt;
  QWidget root;
  auto* frame = new QGroupBox("Drives", &root);
  auto* inFrame = new QListWidget(frame);
  auto* label = new QLabel(&root);
  auto* labelled = new QListWidget(&root);
  gui::ShowLabelText(label, "Backups");
  label->setBuddy(labelled);
  auto* tipped = new QListWidget(&root);
  tipped->setToolTip("Files to shred");
  auto* own = new QListWidget(&root);
  own->setAccessibleName("Chosen by the program");
  auto* line = new QLineEdit(frame);
  gui::NameFields(&root);
  EXPECT_EQ(inFrame->accessibleName(), "Drives");
  EXPECT_EQ(labelled->accessibleName(), "Backups");
  EXPECT_EQ(tipped->accessibleName(), "Files to shred");
  EXPECT_EQ(own->accessibleName(), "Chosen by the program");
  EXPECT_EQ(gui::FieldName(line), "Drives");
  // A new label text names the field anew.
  gui::ShowLabelText(label, "Archives");
  EXPECT_EQ(labelled->accessibleName(), "Archives");
}

}  // namespace
}  // namespace tessaly::testing
