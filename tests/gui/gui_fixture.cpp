/*
 * Sets up the GUI tests: QtReady creates one offscreen QApplication per process and resets the
 * forms runtime, and GuiTest resets it again at teardown. Turn drives the loop by running DoEvents
 * and then Sync, so queued model events run before the widgets are redrawn. ShownTexts reads a
 * widget's texts and ModelTexts and ShownByModel read the model's side of the same control.
 * ExpectDrawnAsModel compares the two for each control of a form, skipping kinds that draw nothing
 * and empty frames. Gallery and Unplaced build the two test forms in their constructors, one with
 * explicit twip geometry and one with none.
 */
#include "gui_fixture.h"

#include "gui/label_buddies.h"
#include "platform/forms/user32.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace tessaly::testing {
namespace {

// Depth first, each item's columns before its children, so the texts come out in the order a fully
// expanded tree shows them.
void CollectTreeTexts(const QTreeWidgetItem* item, QStringList& texts) {
  for (int c = 0; c < item->columnCount(); ++c) texts << item->text(c);
  for (int i = 0; i < item->childCount(); ++i) CollectTreeTexts(item->child(i), texts);
}

}  // namespace

// Construct one before any Qt work; the lambda runs only on the first construction, so every later
// QtReady reuses the same application and only resets the forms runtime.
QtReady::QtReady() {
  // Qt must be told its platform before the application exists.
  static QApplication* application = [] {
    // qputenv overwrites any QT_QPA_PLATFORM already set in the environment, so the tests always
    // run offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // argc and argv are static because QApplication keeps referring to them for its whole
    // lifetime.
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    // The application is never deleted; it lives until the process exits and is shared by all
    // tests.
    return new QApplication(argc, argv);
  }();
  (void)application;
  // This runs on every construction, not only the first, so each test starts on a fresh runtime.
  ResetFormsRuntime();
}

// The destructor body runs before renderer_ and machine_ are destroyed, so the runtime is reset
// while the renderer still exists.
GuiTest::~GuiTest() { ResetFormsRuntime(); }

// Order matters: DoEvents runs the handlers for input queued since the last turn, and only then
// does Sync bring the widgets up to what those handlers decided.
void GuiTest::Turn() {
  DoEvents();
  renderer_.Sync();
}

QWidget* GuiTest::Widget(const Control& control) { return renderer_.WidgetOf(control); }

// ASSERT_* in a void helper returns only from this helper, not from the calling test. The
// directory from the TESSALY_SCREENSHOT_DIR macro is created if it is missing.
void GuiTest::Screenshot(const Form& form, const std::string& name) {
  QWidget* window = renderer_.WindowOf(form);
  ASSERT_NE(window, nullptr);
  QDir().mkpath(TESSALY_SCREENSHOT_DIR);
  QString path = QString(TESSALY_SCREENSHOT_DIR) + "/" + QString::fromStdString(name) + ".png";
  ASSERT_TRUE(window->grab().save(path)) << path.toStdString();
}

// Only visible QMainWindow top levels count, so hidden windows and other widget kinds are left
// out; sorting makes the result independent of creation order.
QStringList ShownWindows() {
  QStringList titles;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && qobject_cast<QMainWindow*>(widget)) titles << widget->windowTitle();
  titles.sort();
  return titles;
}

// Each cast is tested on its own, so a widget matching several contributes texts in this order. A
// combo's current text appears again among its items, and a tree's header texts come before its
// items.
QStringList ShownTexts(const QWidget* widget) {
  QStringList texts;
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) texts << button->text();
  // ShownLabelText is used instead of text(), so the comparison is against the label's shown text,
  // as ModelTexts uses ShownCaption.
  if (auto* label = qobject_cast<const QLabel*>(widget)) texts << gui::ShownLabelText(label);
  if (auto* group = qobject_cast<const QGroupBox*>(widget)) texts << group->title();
  if (auto* line = qobject_cast<const QLineEdit*>(widget)) texts << line->text();
  if (auto* lines = qobject_cast<const QPlainTextEdit*>(widget)) texts << lines->toPlainText();
  if (auto* list = qobject_cast<const QListWidget*>(widget))
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
    texts << combo->currentText();
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  }
  if (auto* tree = qobject_cast<const QTreeWidget*>(widget)) {
    for (int c = 0; c < tree->columnCount(); ++c) texts << tree->headerItem()->text(c);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) CollectTreeTexts(tree->topLevelItem(i), texts);
  }
  return texts;
}

// A label gives its shown caption; any other control gives its window text when it has one. A text
// box gives its text even when empty, so an empty TextBox still expects an empty string. CRLF
// becomes LF: "Started\r\nRemoved 3 files" is expected as "Started\nRemoved 3 files".
QStringList ModelTexts(Control& control) {
  QStringList texts;
  if (control.IsKind(ControlKind::Label))
    texts << QString::fromStdString(static_cast<Label&>(control).ShownCaption());
  else if (!control.WindowText().empty() || control.IsKind(ControlKind::TextBox))
    texts << QString::fromStdString(control.WindowText()).replace("\r\n", "\n");
  for (const auto& item : control.ShownItems()) texts << QString::fromStdString(item);
  return texts;
}

// Walks up the Container chain, so one hidden container hides everything inside it even when each
// control's own Visible is true.
bool ShownByModel(const Control& control) {
  for (const Control* at = &control; at; at = at->Container())
    if (!at->Visible()) return false;
  return true;
}

namespace {
// Menus are drawn in the menu bar; other windowless kinds but labels draw nothing.
bool DrawsNothing(const Control& control) {
  return control.IsKind(ControlKind::Menu) || (!control.windowed() && !control.IsKind(ControlKind::Label));
}

// A frame with nothing shown in it (no control of its own, no form moved
// into it) is not drawn.
bool EmptyFrame(const Control& control) {
  if (!control.IsKind(ControlKind::Frame)) return false;
  // A control counts only if it is visible and draws something, so a frame holding only hidden or
  // windowless non-label controls is still empty.
  for (const Control* other : control.Parent().Controls())
    if (other->Container() == &control && other->Visible() && !DrawsNothing(*other)) return false;
  // A loaded form whose native parent is the frame's window keeps the frame drawn.
  for (const Form* form : LoadedForms())
    if (GetParent(form->hWnd()) == control.window()) return false;
  return true;
}
}  // namespace

// Controls that draw nothing must have no widget. Every other control's widget visibility must
// equal the model's, and a shown widget must contain every model text, though it may show more.
// ASSERT_NE ends the whole check at the first missing widget.
void ExpectDrawnAsModel(gui::Renderer& renderer, const Form& form) {
  for (Control* control : form.Controls()) {
    // Array members are traced as Name(Index), for example chkIE(2).
    SCOPED_TRACE(control->Name() + (control->IndexIfArray() ? "(" + std::to_string(control->Index()) + ")" : ""));
    QWidget* widget = renderer.WidgetOf(*control);
    if (DrawsNothing(*control)) {
      EXPECT_EQ(widget, nullptr);
      continue;
    }
    ASSERT_NE(widget, nullptr);
    bool shown = ShownByModel(*control) && !EmptyFrame(*control);
    EXPECT_EQ(widget->isVisible(), shown);
    if (!shown) continue;
    QStringList drawn = ShownTexts(widget);
    for (const QString& text : ModelTexts(*control))
      EXPECT_TRUE(drawn.contains(text)) << text.toStdString() << " not in " << drawn.join(" | ").toStdString();
  }
}

// Geometry is in twips, on a 9600 by 7800 form. Several controls get starting states that the
// tests check: chkBleach is grayed, optDeep is selected, chkIE(1) is checked, lstPlain is on row 1
// and cmbMode is on its second entry.
Gallery::Gallery() : Form("frmGallery") {
  Caption("Tessaly gallery");
  Move(0, 0, 9600, 7800);
  mnuFile.Caption("&File");
  mnuOpen.Caption("&Open");
  // A caption of "-" makes mnuSep the separator line of the File menu.
  mnuSep.Caption("-");
  mnuExit.Caption("E&xit");
  mnuTray.Caption("Tray");
  mnuTray.Visible(false);
  mnuRestore.Caption("Restore");

  // The doubled ampersand shows as a single "&" and does not mark an access key.
  lblTitle.Caption("Clean && shred");
  lblTitle.Move(120, 120, 4200, 255);
  cmdGo.Caption("&Clean now");
  cmdGo.Move(120, 480, 1800, 420);
  chkBleach.Caption("Bleach free space");
  chkBleach.Move(2040, 540, 2400, 300);
  chkBleach.Value(vbGrayed);

  fraMode.Caption("Mode");
  fraMode.Move(120, 1020, 4320, 2100);
  optQuick.Caption("Quick");
  optQuick.Move(120, 300, 1800, 300);
  optDeep.Caption("Deep");
  optDeep.Move(2160, 300, 1800, 300);
  optDeep.Value(true);
  const char* browsers[] = {"History", "Cookies", "Cache"};
  for (int i = 0; i < 3; ++i) {
    chkIE(i).Caption(browsers[i]);
    chkIE(i).Move(120, 720 + i * 420, 3600, 300);
  }
  chkIE(1).Value(vbChecked);

  txtName.Text("C:\\WINDOWS\\TEMP");
  txtName.Move(120, 3240, 4320, 330);
  txtLog.MultiLine(true);
  txtLog.Text("Started\r\nRemoved 3 files");
  txtLog.Move(120, 3690, 4320, 900);

  lstPlain.AddItem("alpha");
  lstPlain.AddItem("beta");
  lstPlain.ListIndex(1);
  lstPlain.Move(120, 4710, 2100, 900);
  // Style 1 gives lstChecks check boxes, and Selected(0, true) ticks its first row.
  lstChecks.Style(1);
  for (const char* item : {"Recent documents", "Run history", "Find history"}) lstChecks.AddItem(item);
  lstChecks.Selected(0, true);
  lstChecks.Move(2340, 4710, 2100, 900);

  cmbMode.Style(vbComboDropdownList);
  cmbMode.AddItem("Simple");
  cmbMode.AddItem("DoD 5220.22-M");
  cmbMode.ListIndex(1);
  cmbMode.Move(4680, 120, 2400, 315);
  icbDrive.Add({}, "c", "C:");
  icbDrive.Add({}, "d", "D:");
  icbDrive.SelectedItem(&icbDrive.ComboItems(1));
  icbDrive.Move(7200, 120, 1200, 315);

  lvwFiles.Checkboxes(true);
  lvwFiles.AddColumn({}, "name", "File", 1800);
  lvwFiles.AddColumn({}, "size", "Size", 900);
  lvwFiles.Add({}, "a", "index.dat").SubItems(1, "16 KB");
  lvwFiles.Add({}, "b", "cookies.txt").SubItems(1, "2 KB");
  // Item indexes start at 1, so Item(2) is cookies.txt, while row 0 of the Qt tree is index.dat.
  lvwFiles.Item(2).Checked = true;
  lvwFiles.Move(4680, 600, 3600, 1500);

  Node& root = tvwKeys.Add({}, 0, "hkcu", "HKEY_CURRENT_USER");
  // Software goes under the root node by the root's key with tvwChild, making it the root's only
  // child.
  tvwKeys.Add(ItemRef{root.Key}, tvwChild, "soft", "Software");
  tvwKeys.Checkboxes(true);
  tvwKeys.Move(4680, 2220, 3600, 1200);

  sldLevel.Max(10);
  sldLevel.Value(4);
  sldLevel.Move(4680, 3540, 3600, 450);
  txtPasses.Move(4680, 4110, 900, 330);
  // txtPasses is the up-down's buddy, so its text follows updPasses.Value; one up click from 3
  // shows "4".
  updPasses.BuddyControl(&txtPasses);
  updPasses.Min(1);
  updPasses.Max(35);
  updPasses.Value(3);
  updPasses.Move(5580, 4110, 255, 330);
  picLogo.Move(6120, 4110, 2160, 1500);

  cmdHidden.Caption("Hidden");
  cmdHidden.Visible(false);
  cmdHidden.Move(4680, 4710, 1200, 375);
  tmrPoll.Interval(1000);
}

// No control is given a Move, so the renderer's automatic layout places every control; cmdPage's
// three members are captioned Page 1 to Page 3.
Unplaced::Unplaced() : Form("frmUnplaced") {
  Caption("No geometry");
  lblHello.Caption("A form whose controls have no geometry");
  cmdOK.Caption("OK");
  chkOne.Caption("Remember the choice");
  fraGroup.Caption("Group");
  optA.Caption("First");
  optB.Caption("Second");
  txtValue.Text("some text");
  lstItems.AddItem("one");
  lstItems.AddItem("two");
  for (int i = 0; i < 3; ++i) cmdPage(i).Caption("Page " + std::to_string(i + 1));
}

}  // namespace tessaly::testing
