// Rules every page keeps, checked over all of them: the main window with each
// of its pages, the plug-in editor on both tabs, and the Velotune window with
// each of its pages. No caption is cut while its box could be wider, and a
// cut one ends in an ellipsis; no control lies outside its container or over
// another's caption; every text is readable, greyed text too; no frame is drawn empty;
// boxes stand centred over the window that asked.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "gui/dialogs.h"
#include "gui/elided_text.h"
#include "gui/frame_caption.h"
#include "gui/skin_look.h"
#include "mainwindow/plugins/frmPluginEditor.h"
#include "suite_gui.h"
#include "tuning/VLTfrmAdvancedMode.h"
#include "tuning/VLTfrmBackUp.h"
#include "tuning/VLTfrmMain.h"
#include "tuning/VLTfrmMainSettings.h"
#include "tuning/VLTfrmNetPingerSettings.h"
#include "tuning/VLTfrmRamConfiguration.h"
#include "tuning/VLTfrmSystemStatus.h"
#include "tuning/VLTfrmWizardMode.h"
#include "tuning/suite_page.h"

namespace tessaly::testing {
namespace {

std::string NameOf(const QWidget* widget) {
  std::string name = widget->objectName().toStdString();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) name += " \"" + button->text().toStdString() + "\"";
  return name.empty() ? widget->metaObject()->className() : name;
}

// The widgets a page shows: the views of its controls (and the movie's
// buttons), without the parts Qt builds inside them.
std::vector<QWidget*> ShownWidgets(gui::Renderer& renderer, const std::vector<Form*>& forms) {
  std::vector<QWidget*> widgets;
  for (Form* form : forms)
    for (Control* control : form->Controls()) {
      QWidget* widget = renderer.WidgetOf(*control);
      if (!widget || !widget->isVisible()) continue;
      widgets.push_back(widget);
      if (control->IsKind(ControlKind::Movie))
        for (QPushButton* button : widget->findChildren<QPushButton*>())
          if (button->isVisible()) widgets.push_back(button);
    }
  return widgets;
}

bool IsContainer(const QWidget* widget) {
  return qobject_cast<const QGroupBox*>(widget) ||
         (widget->inherits("QFrame") && !qobject_cast<const QLabel*>(widget) &&
          !qobject_cast<const QAbstractScrollArea*>(widget));
}

// Room to the right of `widget` inside its container, up to the next shown
// sibling on its row.
int RoomToGrow(const QWidget* widget, const std::vector<QWidget*>& shown) {
  QRect at = widget->geometry();
  int limit = widget->parentWidget()->width() - 4;
  for (const QWidget* other : shown) {
    if (other == widget || other->parentWidget() != widget->parentWidget() || IsContainer(other)) continue;
    QRect there = other->geometry();
    if (there.left() >= at.right() && there.top() < at.bottom() && there.bottom() > at.top())
      limit = std::min(limit, there.left() - 4);
  }
  return std::max(0, limit - at.right() - 1);
}

// Rule: a caption that does not fit ends in an ellipsis, and only where its
// box cannot be made wide enough.
void ExpectNoNeedlessCut(const std::vector<QWidget*>& shown) {
  for (QWidget* widget : shown) {
    SCOPED_TRACE(NameOf(widget));
    int room = RoomToGrow(widget, shown);
    if (std::optional<gui::CaptionFit> fit = gui::CaptionFitOf(widget); fit && fit->cut()) {
      EXPECT_TRUE(fit->shown.endsWith(QChar(0x2026))) << fit->shown.toStdString();
      EXPECT_GT(fit->needed - fit->available, room) << "cut although its box could be " << room << " pixels wider";
    }
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
      bool cut = label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                   : label->sizeHint().width() > label->width();
      // A word wider than the label is cut whatever the wrapping.
      for (const QString& word : label->text().split(QRegularExpression("[ \n]"), Qt::SkipEmptyParts))
        cut = cut || label->fontMetrics().horizontalAdvance(word) > label->contentsRect().width();
      EXPECT_FALSE(cut) << "label cut without an ellipsis: " << label->text().toStdString();
    }
    auto* tree = qobject_cast<QTreeWidget*>(widget);
    if (!tree) continue;
    int spare = tree->viewport()->width();
    for (int c = 0; c < tree->columnCount(); ++c) spare -= tree->columnWidth(c);
    auto* view = static_cast<QAbstractItemView*>(tree);
    for (int c = 0; c < tree->columnCount(); ++c) {
      SCOPED_TRACE("column " + std::to_string(c));
      int header = tree->isHeaderHidden() ? 0 : tree->header()->sectionSizeHint(c);
      int wanted = std::max(header, view->sizeHintForColumn(c));
      int missing = wanted - tree->columnWidth(c);
      if (missing <= 0) continue;
      EXPECT_NE(tree->textElideMode(), Qt::ElideNone);
      EXPECT_LE(spare, 0) << "cut while the list has " << spare << " pixels to spare";
      // A one-column tree is as wide as its box: the box could grow.
      if (tree->columnCount() == 1) {
        EXPECT_GT(missing, room) << "cut although its box could be wider";
      }
    }
  }
}

// Rule: every shown control lies inside its container, below a frame's
// caption, and off the captions of its neighbours.
void ExpectNothingOutsideOrOverCaptions(const std::vector<QWidget*>& shown) {
  auto showsCaption = [](const QWidget* widget) {
    auto* label = qobject_cast<const QLabel*>(widget);
    return (label && !label->text().isEmpty()) || qobject_cast<const QAbstractButton*>(widget);
  };
  for (QWidget* widget : shown) {
    SCOPED_TRACE(NameOf(widget));
    QWidget* container = widget->parentWidget();
    QRect at = widget->geometry();
    // The movie spans the window from a little outside it; only its buttons are drawn.
    bool overlay = QString(widget->metaObject()->className()) == "QWidget";
    if (!widget->isWindow() && !overlay && at.height() > 0) {
      EXPECT_TRUE(container->rect().contains(at))
          << "at " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " in " << container->width()
          << "x" << container->height();
    }
    if (auto* frame = dynamic_cast<gui::CaptionedFrame*>(container)) {
      EXPECT_FALSE(frame->CaptionArea().intersects(at)) << "over the caption of " << NameOf(frame);
    }
    if (IsContainer(widget) || !showsCaption(widget) || at.height() == 0) continue;
    for (QWidget* other : shown) {
      if (other != widget && other->parentWidget() == container && !IsContainer(other) && showsCaption(other)) {
        EXPECT_FALSE(other->geometry().intersects(at)) << "lies on " << NameOf(other);
      }
    }
  }
}

// The colour drawn behind a widget's caption: the nearest container that
// fills its background.
QColor DrawnBehind(const QWidget* widget) {
  for (const QWidget* at = widget->parentWidget(); at; at = at->parentWidget())
    if (at->autoFillBackground() || at->isWindow()) return at->palette().color(QPalette::Active, QPalette::Window);
  return widget->palette().color(QPalette::Active, QPalette::Window);
}

// Rule: every text reads at 4.5:1 at least on what it is drawn on, greyed
// text too, which looks greyed.
void ExpectTextReadable(const std::vector<QWidget*>& shown) {
  for (QWidget* widget : shown) {
    SCOPED_TRACE(NameOf(widget));
    const QPalette& palette = widget->palette();
    QPalette::ColorRole text = QPalette::WindowText, under = QPalette::Window;
    bool onContainer = !widget->autoFillBackground();
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
        qobject_cast<QAbstractItemView*>(widget) || (combo && combo->isEditable())) {
      text = QPalette::Text, under = QPalette::Base, onContainer = false;
    } else if (qobject_cast<QPushButton*>(widget) || qobject_cast<QComboBox*>(widget)) {
      text = QPalette::ButtonText, under = QPalette::Button, onContainer = false;
    } else if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QAbstractButton*>(widget)) {
      continue;
    }
    QPalette::ColorGroup group = widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
    QColor background = onContainer ? DrawnBehind(widget) : palette.color(group, under);
    QColor drawn = gui::SeenOver(palette.color(group, text), background);
    EXPECT_GE(gui::ContrastRatio(drawn, background) + 0.05, gui::kReadableContrast)
        << (widget->isEnabled() ? "" : "greyed ") << drawn.name().toStdString() << " on "
        << background.name().toStdString();
    // Greyed text looks greyed: not as the same control's enabled text.
    if (!widget->isEnabled()) {
      EXPECT_NE(drawn.rgb(), gui::SeenOver(palette.color(QPalette::Active, text), background).rgb())
          << "greyed text drawn as enabled text";
    }
  }
}

// Rule: a frame drawn (a frame, or a picture box with its border) holds
// something drawn.
void ExpectNoEmptyFrame(const std::vector<QWidget*>& shown) {
  for (QWidget* widget : shown) {
    auto* frame = qobject_cast<QFrame*>(widget);
    bool framed = qobject_cast<QGroupBox*>(widget) ||
                  (frame && !qobject_cast<QLabel*>(frame) && !qobject_cast<QAbstractScrollArea*>(frame) &&
                   frame->frameShape() != QFrame::NoFrame);
    if (!framed) continue;
    SCOPED_TRACE(NameOf(widget));
    bool holds = false;
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) holds |= child->isVisible();
    EXPECT_TRUE(holds) << "an empty frame is drawn";
  }
}

class PageRulesTest : public SuiteGuiTest {
 protected:
  // Runs every rule over what the forms show now.
  void ExpectRulesKept(const std::vector<Form*>& forms, const std::string& state) {
    SCOPED_TRACE(state);
    renderer_.Sync();
    std::vector<QWidget*> shown = ShownWidgets(renderer_, forms);
    ASSERT_FALSE(shown.empty());
    ExpectNoNeedlessCut(shown);
    ExpectNothingOutsideOrOverCaptions(shown);
    ExpectTextReadable(shown);
    ExpectNoEmptyFrame(shown);
  }

  // Every page of the main window, each shown as the program shows it.
  void CheckEveryMainPage(Form1Form& form) {
    ExpectRulesKept({&form}, "as it opens");
    for (Control* control : form.Controls()) {
      if (!control->IsKind(ControlKind::Frame) || control->Container()) continue;
      form.ShowThatFrame(static_cast<Frame&>(*control));
      ExpectRulesKept({&form}, control->Name());
    }
  }
};

TEST_F(PageRulesTest, EveryPageOfTheMainWindowKeepsTheRules) {
  Form1Form& form = Start();
  // Rows as a user has them: a long plug-in name, a search found.
  form.extraPluginsPage.LSTEPI.Add({}, "foo", "FooApp Cleaner Deluxe Edition").SubItems(1, "Utilities");
  form.hardDiskPage.chkCertainSize.Value(vbUnchecked);
  CheckEveryMainPage(form);
}

// The extra plug-in rows and the DLLs found read whole in their lists: no
// column is cut, and the DLL list's work mark (a column of no width) is not
// shown.
TEST_F(PageRulesTest, TheListsOfPlugInsAndDllsShowTheirRowsWhole) {
  Form1Form& form = Start();
  form.extraPluginsPage.LSTEPI.Add({}, "foo", "FooApp Cleaner Deluxe Edition").SubItems(1, "Utilities");
  form.extraPluginsPage.LSTEPI.Item(1).SubItems(2, "Not Installed");
  ListItem& dll = form.dllResultPage.lstDlls.Add({}, "", "typeinfo.dll");
  for (auto [column, text] : {std::pair{1, "5.1.2600.0"}, {2, "1071"}, {3, "C:\\Apps\\x\\typeinfo.dll"}, {4, "0"}})
    dll.SubItems(column, text);
  struct Case {
    Frame* page;
    ListView* list;
  };
  for (const Case& c : {Case{&form.extraPluginsPage.Frame_EPI, &form.extraPluginsPage.LSTEPI},
                        Case{&form.dllResultPage.Frame_DllResult, &form.dllResultPage.lstDlls}}) {
    SCOPED_TRACE(c.list->Name());
    form.ShowThatFrame(*c.page);
    Turn();
    auto* tree = qobject_cast<QTreeWidget*>(Widget(*c.list));
    ASSERT_NE(tree, nullptr);
    auto* view = static_cast<QAbstractItemView*>(tree);
    int shown = 0;
    for (int column = 0; column < tree->columnCount(); ++column) {
      if (tree->isColumnHidden(column)) continue;
      ++shown;
      int wanted = std::max(tree->header()->sectionSizeHint(column), view->sizeHintForColumn(column));
      EXPECT_GE(tree->columnWidth(column), wanted) << "column " << column << " is cut";
    }
    EXPECT_EQ(shown, c.list->ColumnCount() - (c.list == &form.dllResultPage.lstDlls ? 1 : 0));
  }
}

// The drive tree's nodes are the drives: the empty node the program keeps
// under each is not drawn as a row of its own.
TEST_F(PageRulesTest, TheDllDriveTreeShowsTheDrivesAndNoEmptyNode) {
  Form1Form& form = Start();
  // As the program fills it.
  form.dllSearchPage.lstDllDrives.Clear();
  Node& drive = form.dllSearchPage.lstDllDrives.Add(std::nullopt, 0, "C:\\", "C: [SYSTEM]");
  form.dllSearchPage.lstDllDrives.Add(drive.Index(), tvwChild, "", "");
  form.ShowThatFrame(form.dllSearchPage.Frame_DLLs);
  Turn();
  auto* tree = qobject_cast<QTreeWidget*>(Widget(form.dllSearchPage.lstDllDrives));
  ASSERT_NE(tree, nullptr);
  QStringList drawn;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) drawn << (*it)->text(0);
  EXPECT_FALSE(drawn.isEmpty());
  EXPECT_FALSE(drawn.contains("")) << drawn.join(" | ").toStdString();
}

TEST_F(PageRulesTest, ThePluginEditorKeepsTheRulesOnBothTabs) {
  Start();
  FrmPluginEditorForm& editor = frmPluginEditor();
  editor.Show();
  ExpectRulesKept({&editor}, "registry tab");
  editor.cmdFilesFolders.UserClick();
  Turn();
  ExpectRulesKept({&editor}, "files and folders tab");
  editor.cmdRegistry.UserClick();
  Turn();
  ExpectRulesKept({&editor}, "registry tab again");

  // Every key type reads whole in the closed box.
  auto* kind = qobject_cast<QComboBox*>(Widget(editor.cmbRegisterySel));
  ASSERT_NE(kind, nullptr);
  QStyleOptionComboBox option;
  option.initFrom(kind);
  int room = kind->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, kind).width();
  for (int i = 0; i < kind->count(); ++i)
    EXPECT_LE(kind->fontMetrics().horizontalAdvance(kind->itemText(i)), room) << kind->itemText(i).toStdString();

  // A folder row reads as the folder and the pattern written; the row keeps
  // the store's syntax.
  editor.cmdFilesFolders.UserClick();
  editor.lstFileFolder.AddItem("C:\\Temp\\+ Value`= *.tmp");
  Turn();
  auto* rows = qobject_cast<QListWidget*>(Widget(editor.lstFileFolder));
  ASSERT_NE(rows, nullptr);
  ASSERT_GE(rows->count(), 1);
  EXPECT_EQ(rows->item(rows->count() - 1)->text(), "C:\\Temp\\*.tmp");
  EXPECT_EQ(editor.lstFileFolder.List(editor.lstFileFolder.ListCount() - 1), "C:\\Temp\\+ Value`= *.tmp");
}

TEST_F(PageRulesTest, EveryPageOfTheSuiteKeepsTheRules) {
  Form1Form& main = Start();
  main.ShowThatFrame(main.aboutPage.Frame_About);
  main.aboutPage.cmd_VLT.UserClick();
  Turn();
  ASSERT_TRUE(IsLoaded<VLTfrmMainForm>());
  VLTfrmMainForm& suite = VLTfrmMain();
  struct PageButton {
    CommandButton* button;
    Form* page;
  };
  const PageButton pages[] = {
      {&suite.cmdVelotune(1), &VLTfrmWizardMode()},
      {&suite.cmdVelotune(2), &VLTfrmAdvancedMode()},
      {&suite.cmdVelotune(3), &VLTfrmBackUp()},
      {&suite.cmdRamBooster(1), &VLTfrmSystemStatus()},
      {&suite.cmdRamBooster(2), &VLTfrmRamConfiguration()},
      {&suite.cmdNetPinger(1), &VLTfrmNetPingerSettings()},
      {&suite.cmdMainSettings, &VLTfrmMainSettings()},
  };
  for (const PageButton& entry : pages) {
    entry.button->UserClick();
    Turn();
    ExpectRulesKept({&suite, entry.page}, entry.page->Name());
  }
  // The window ends where its column and its page end: no band below them.
  QWidget* window = renderer_.WindowOf(suite);
  QWidget* frame = Widget(suite.framChildWindow);
  QWidget* column = Widget(suite.SkinFrame1);
  // In the window's own coordinates: a title strip may stand above the form.
  auto bottomRight = [window](QWidget* widget) { return widget->mapTo(window, widget->rect().bottomRight()); };
  int contentBottom = std::max(bottomRight(frame).y(), bottomRight(column).y());
  EXPECT_LE(window->height() - 1 - contentBottom, 8);
  EXPECT_LE(window->width() - 1 - bottomRight(frame).x(), 8);
}

TEST_F(PageRulesTest, TheWizardsDescriptionSetsItsColumnsAtTabStops) {
  Form1Form& main = Start();
  main.ShowThatFrame(main.aboutPage.Frame_About);
  main.aboutPage.cmd_VLT.UserClick();
  Turn();
  auto* label = qobject_cast<QLabel*>(Widget(VLTfrmWizardMode().lblModeDescrip));
  ASSERT_NE(label, nullptr);
  Screenshot(VLTfrmMain(), "velotune_wizard");
  QStringList lines = label->text().split('\n');
  QStringList captionLines = QString::fromStdString(VLTfrmWizardMode().lblModeDescrip.Caption()).split("\r\n");
  ASSERT_GE(lines.size(), 5);
  // Each tab ends at a multiple of eight average character widths (an
  // "x", as Windows counts them).
  const int stop = 8 * label->fontMetrics().horizontalAdvance(QChar('x'));
  for (int i = 0; i < captionLines.size() && i < lines.size(); ++i) {
    SCOPED_TRACE(captionLines[i].toStdString());
    EXPECT_FALSE(lines[i].contains('\t'));
    QStringList parts = captionLines[i].replace(' ', QChar(0x00A0)).split('\t');
    int from = 0;
    for (int p = 0; p + 1 < parts.size(); ++p) {
      if (parts[p + 1].isEmpty()) continue;
      from = static_cast<int>(lines[i].indexOf(parts[p + 1], from + static_cast<int>(parts[p].size())));
      ASSERT_GE(from, 0);
      int at = label->fontMetrics().horizontalAdvance(lines[i].left(from));
      EXPECT_LT(at % stop, 4) << "a column starts at " << at << " pixels";
    }
    // A line too long for the label may wrap between its columns, never
    // inside one: their blanks do not break.
    for (const QString& column : parts) EXPECT_FALSE(column.contains(' ')) << column.toStdString();
  }
  EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "the description is cut";
}

// Opens `ask` and looks at the box it shows before closing it.
void WithOpenBox(const std::function<void()>& ask, const std::function<void(QDialog&)>& look) {
  bool seen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || seen) return;
    seen = true;
    look(*box);
    box->done(0);
  });
  poll.start(10);
  ask();
  EXPECT_TRUE(seen);
}

void ExpectCentredOver(const QWidget& box, const QWidget& owner) {
  QPoint offset = box.frameGeometry().center() - owner.frameGeometry().center();
  EXPECT_LE(offset.manhattanLength(), 4) << "box centre " << box.frameGeometry().center().x() << ","
                                         << box.frameGeometry().center().y() << " owner centre "
                                         << owner.frameGeometry().center().x() << ","
                                         << owner.frameGeometry().center().y();
}

TEST_F(PageRulesTest, BoxesStandCentredOverTheWindowThatAskedWithTheirIconAndTitleWhole) {
  Form1Form& main = Start();
  QWidget* mainWindow = renderer_.WindowOf(main);
  main.ShowThatFrame(main.aboutPage.Frame_About);
  main.aboutPage.cmd_VLT.UserClick();
  Turn();
  QWidget* suiteWindow = renderer_.WindowOf(VLTfrmMain());
  // Apart from the main window, and on the screen (a box is kept on it).
  suiteWindow->move(120, 60);

  AskRequest message;
  message.prompt = "The backup has been created successfully.";
  message.title = "Tessaly";
  message.choices = {"OK"};
  message.style = vbInformation;
  AskRequest input;
  input.kind = AskKind::InputBox;
  input.prompt = "Enter Backup file Name";
  input.title = "Backup File Name";
  input.choices = {"OK", "Cancel"};

  struct Owner {
    const char* name;
    QWidget* window;
    QWidget* active;  // the window active when the box opens
  };
  // The last case: the window that asked has lost activation to a box that
  // has just closed, as the backup's success box follows its name box.
  const Owner owners[] = {{"main window", mainWindow, mainWindow},
                          {"suite", suiteWindow, suiteWindow},
                          {"no window active", suiteWindow, nullptr}};
  for (const Owner& owner : owners) {
    SCOPED_TRACE(owner.name);
    if (owner.active) {
      owner.active->activateWindow();
      QApplication::setActiveWindow(owner.active);
      owner.active->setFocus();
    } else {
      QApplication::setActiveWindow(nullptr);
    }
    QCoreApplication::processEvents();
    for (const AskRequest& request : {message, input}) {
      WithOpenBox([&] { gui::AskWithDialog(request); },
                  [&](QDialog& box) {
                    ExpectCentredOver(box, *owner.window);
                    Qt::WindowFlags flags = box.windowFlags();
                    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
                    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
                    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
                    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
                    bold.setBold(true);
                    // The bar's icon and buttons beside the title take some 120 pixels.
                    EXPECT_GE(box.width(), QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 120)
                        << "too narrow for its title";
                    if (auto* messageBox = qobject_cast<QMessageBox*>(&box)) {
                      EXPECT_EQ(messageBox->icon(), QMessageBox::Information);
                    }
                  });
    }
  }
}

}  // namespace
}  // namespace tessaly::testing
