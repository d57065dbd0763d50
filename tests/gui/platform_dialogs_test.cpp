// The platform's own dialogs in the real renderer: the format dialog after a
// whole-drive wipe and the task's property sheet behind "Wizard". Each is a
// dialog as Windows shows it, with one focused object, every field named by
// its label, centred on and no wider than the main window, and answers that
// reach the program as Windows' codes.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "gui/dialogs.h"
#include "gui_fixture.h"
#include "modal_steps.h"
#include "mainwindow/Form1.h"
#include "mainwindow/run/program_link.h"
#include "platform/base/journal.h"
#include "platform/shell/shell32.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

namespace fs = std::filesystem;

QPushButton* Button(QWidget& dialog, const QString& text) {
  for (auto* button : dialog.findChildren<QPushButton*>())
    if (button->text().remove('&') == text && button->isVisible()) return button;
  return nullptr;
}

// A press whose handler opens another dialog: made once the step that
// presses has returned (the poll that runs the steps does not run again
// while one of them waits).
void PressLater(QPushButton* button) {
  ASSERT_NE(button, nullptr);
  QTimer::singleShot(0, button, &QPushButton::click);
}

QStringList ButtonTexts(QWidget& dialog) {
  QStringList texts;
  for (auto* button : dialog.findChildren<QPushButton*>())
    if (button->isVisible()) texts << button->text().remove('&');
  return texts;
}

// What a screen reader meets in a window: the objects that say they are
// focused, and the focusable fields that carry no name or their value.
struct Reading {
  QStringList focused;
  QStringList unnamed;
};

void Read(QAccessibleInterface* object, Reading& reading) {
  if (!object || object->state().invisible) return;
  QString name = object->text(QAccessible::Name);
  if (object->state().focused) reading.focused << QString("%1 \"%2\"").arg(object->role()).arg(name);
  static const QList<QAccessible::Role> kFields{QAccessible::EditableText, QAccessible::ComboBox, QAccessible::SpinBox,
                                                QAccessible::List};
  if (object->state().focusable && kFields.contains(object->role())) {
    // A choice or a text read as the field's name is the fault to catch.
    QString value = object->text(QAccessible::Value);
    bool valueAsName = object->role() != QAccessible::List && !value.isEmpty() && name == value;
    if (name.isEmpty() || valueAsName) reading.unnamed << QString("%1 (value \"%2\")").arg(object->role()).arg(value);
  }
  for (int i = 0; i < object->childCount(); ++i) Read(object->child(i), reading);
}

Reading ReadWindow(QWidget& window) {
  Reading reading;
  Read(QAccessible::queryAccessibleInterface(&window), reading);
  return reading;
}

class PlatformDialogsTest : public ::testing::Test {
 protected:
  PlatformDialogsTest() {
    gui::InstallDialogs();
    renderer_.Sync();
    owner_ = renderer_.WindowOf(form_);
    owner_->activateWindow();
    QApplication::setActiveWindow(owner_);
  }
  ~PlatformDialogsTest() override {
    gui::RemoveDialogs();
    ResetFormsRuntime();
    InstallCleaningEngine(nullptr);
  }

  // Each dialog that opens (a new modal window) gets the next step.
  void WhileOpen(std::vector<std::function<void(QDialog&)>> steps, const std::function<void()>& act) {
    StepThroughModals(std::move(steps), act);
  }

  // Centred on the main window and no wider than it.
  void ExpectPlacedOnOwner(QDialog& dialog) {
    QApplication::processEvents();
    QRect owner = owner_->frameGeometry();
    QRect frame = dialog.frameGeometry();
    EXPECT_LE(frame.width(), owner.width());
    EXPECT_LE((frame.center() - owner.center()).manhattanLength(), 2)
        << "dialog at " << frame.x() << "," << frame.y() << " over " << owner.x() << "," << owner.y();
  }

  void ExpectReadable(QDialog& dialog) {
    // A dialog just shown takes the focus once its window is activated,
    // which a loaded machine may deliver a few turns later.
    (void)QTest::qWaitFor([&] { return ReadWindow(dialog).focused.size() == 1; }, 5000);
    Reading reading = ReadWindow(dialog);
    EXPECT_EQ(reading.focused.size(), 1) << reading.focused.join(", ").toStdString();
    EXPECT_TRUE(reading.unnamed.isEmpty()) << reading.unnamed.join(", ").toStdString();
  }

  std::string TaskFile() {
    std::ifstream in(machine_.hostPath(machine_.machine().folders().windows + "\\Tasks\\TSY.job"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  QtReady qt_;
  TempMachine machine_{DataDriveMachine()};
  bool connected_ = (ResetFormsRuntime(), ConnectProgram(), true);
  gui::Renderer renderer_;
  Form1Form& form_ = Form1();
  QWidget* owner_ = nullptr;
};

// --- the format dialog ---------------------------------------------------------

TEST_F(PlatformDialogsTest, TheFormatDialogShowsTheDriveAndOffersStartAndCloseNotAnswerCodes) {
  DWORD result = 0;
  WhileOpen({[&](QDialog& dialog) {
              EXPECT_EQ(dialog.windowTitle(), "Format DATA (E:)");
              EXPECT_EQ(ButtonTexts(dialog), (QStringList{"Start", "Close"}));
              QStringList shown;
              for (auto* list : dialog.findChildren<QComboBox*>()) shown << list->currentText();
              EXPECT_EQ(shown, (QStringList{"8.00 MB", "NTFS"}));
              auto* label = dialog.findChild<QLineEdit*>();
              ASSERT_NE(label, nullptr);
              EXPECT_EQ(label->text(), "DATA");
              auto* quick = dialog.findChild<QCheckBox*>();
              ASSERT_NE(quick, nullptr);
              EXPECT_EQ(quick->text().remove('&'), "Quick Format");
              EXPECT_FALSE(quick->isChecked());
              ExpectReadable(dialog);
              ExpectPlacedOnOwner(dialog);
              // Enter closes the dialog: a format needs Start.
              QTest::keyClick(&dialog, Qt::Key_Return);
            }},
            [&] { result = SHFormatDrive(0, 4, 0, 1); });
  EXPECT_EQ(result, SHFMT_CANCEL);
  EXPECT_TRUE(fs::exists(machine_.hostPath("E:\\a.txt")));
}

TEST_F(PlatformDialogsTest, StartFormatsOnlyOnceWindowsWarningIsConfirmed) {
  DWORD result = 0;
  auto start = [](QDialog& dialog) { PressLater(Button(dialog, "Start")); };
  WhileOpen({[&](QDialog& dialog) {
               dialog.findChild<QCheckBox*>()->setChecked(true);
               start(dialog);
             },
             // The warning's Enter is Cancel: back in the format dialog,
             // nothing formatted.
             [](QDialog& warning) {
               EXPECT_NE(static_cast<QMessageBox&>(warning).text().indexOf("Formatting will erase ALL data"), -1);
               QTest::keyClick(&warning, Qt::Key_Return);
             },
             [&](QDialog& dialog) {
               EXPECT_EQ(dialog.windowTitle(), "Format DATA (E:)");
               EXPECT_TRUE(fs::exists(machine_.hostPath("E:\\a.txt")));
               EXPECT_EQ(dialog.focusWidget(), Button(dialog, "Start"));
               start(dialog);
             },
             [](QDialog& warning) { static_cast<QMessageBox&>(warning).button(QMessageBox::Ok)->click(); }},
            [&] { result = SHFormatDrive(0, 4, 0, 1); });
  EXPECT_EQ(result, 0u);
  EXPECT_FALSE(fs::exists(machine_.hostPath("E:\\a.txt")));
  EXPECT_FALSE(fs::exists(machine_.hostPath("E:\\docs")));
  auto formats = platform::TheJournal().Of("SHFormatDrive.Format");
  ASSERT_EQ(formats.size(), 1u);
  EXPECT_EQ(formats[0].args[1], "quick");
}

// The whole way a user takes: the wipe confirmed, Yes to the format offer,
// then the format dialog's Close: nothing formatted, and the page idle again.
TEST_F(PlatformDialogsTest, AfterAWholeDriveWipeYesToTheOfferOpensTheFormatDialog) {
  form_.ShowThatFrame(form_.shredderPage.Frame_Shred);
  form_.shredderPage.Drv.Drive("e");
  renderer_.Sync();
  auto click = [](const QString& text) {
    return [text](QDialog& dialog) {
      QPushButton* button = Button(dialog, text);
      ASSERT_NE(button, nullptr) << text.toStdString();
      button->click();
    };
  };
  WhileOpen({click("Yes"), click("Yes"),
             [&](QDialog& dialog) {
               EXPECT_EQ(dialog.windowTitle(), "Format DATA (E:)");
               ExpectReadable(dialog);
               click("Close")(dialog);
             }},
            [&] { form_.shredderPage.cmdShredDrive_Click(); });
  auto calls = platform::TheJournal().Of("SHFormatDrive");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[1], "4");
  EXPECT_TRUE(platform::TheJournal().Of("SHFormatDrive.Format").empty());
  EXPECT_TRUE(form_.StopShredNow);
  EXPECT_TRUE(form_.shredderPage.cmdShredDrive.Enabled());
}

// --- the task's property sheet --------------------------------------------------

class TaskSheetTest : public PlatformDialogsTest {
 protected:
  TaskSheetTest() {
    form_.ShowThatFrame(form_.schedulePage.Frame_Schedule);
    renderer_.Sync();
    wizard_ = Widget(form_.schedulePage.cmdWizard);
  }

  // A left click on "Wizard" as the pointer gives it.
  void ClickWizard() {
    QPoint at = wizard_->mapTo(owner_, wizard_->rect().center());
    QTest::mouseClick(owner_->windowHandle(), Qt::LeftButton, {}, at);
    DoEvents();
    renderer_.Sync();
  }

  static QListWidget& Schedules(QDialog& sheet) {
    sheet.findChild<QTabWidget*>()->setCurrentIndex(1);
    return *sheet.findChild<QListWidget*>();
  }
  QWidget* Widget(const Control& control) { return renderer_.WidgetOf(control); }

  QWidget* wizard_ = nullptr;
};

TEST_F(TaskSheetTest, WizardOpensTheSheetWhereATriggerAddedAndSavedReachesTheTaskAndThePage) {
  WhileOpen({[&](QDialog& sheet) {
              EXPECT_EQ(sheet.windowTitle(), "TSY");
              QStringList fields;
              for (auto* field : sheet.findChildren<QLineEdit*>())
                if (!field->parentWidget()->inherits("QAbstractSpinBox")) fields << field->text();
              EXPECT_EQ(fields.mid(0, 2), (QStringList{"C:\\Program Files\\Tessaly\\tsy", " /SCHEDULER"}));
              ExpectReadable(sheet);
              ExpectPlacedOnOwner(sheet);
              QListWidget& list = Schedules(sheet);
              EXPECT_EQ(list.count(), 0);
              Button(sheet, "New")->click();
              ASSERT_EQ(list.count(), 1);
              // Daily, Weekly, Monthly, Once: three steps down to Once.
              auto* kind = sheet.findChild<QComboBox*>();
              kind->setFocus();
              for (int i = 0; i < 3; ++i) QTest::keyClick(kind, Qt::Key_Down);
              EXPECT_EQ(kind->currentText(), "Once");
              sheet.findChild<QTimeEdit*>()->setTime(QTime(14, 35));
              QDateEdit* startDate = nullptr;
              for (auto* date : sheet.findChildren<QDateEdit*>())
                if (date->accessibleName() == "Start date") startDate = date;
              ASSERT_NE(startDate, nullptr);
              startDate->setDate(QDate(2031, 1, 2));
              // Tab leaves the date for the next control, as in Windows,
              // instead of walking its month, day and year.
              startDate->setFocus();
              QTest::keyClick(sheet.focusWidget(), Qt::Key_Tab);
              EXPECT_FALSE(sheet.focusWidget() == startDate || startDate->isAncestorOf(sheet.focusWidget()));
              EXPECT_EQ(list.item(0)->text(), "At 2:35 PM on 1/2/2031");
              // Every field of the trigger's editor is named by its label. (The
              // current row and tab still report a focus of their own here:
              // Qt's item-view and tab interfaces, not the sheet's.)
              EXPECT_TRUE(ReadWindow(sheet).unnamed.isEmpty()) << ReadWindow(sheet).unnamed.join(", ").toStdString();
              Button(sheet, "OK")->click();
            }},
            [&] { ClickWizard(); });
  EXPECT_NE(TaskFile().find("Trigger1="), std::string::npos);
  ASSERT_EQ(form_.schedulePage.lstSchedule.ListCount(), 1);
  EXPECT_EQ(form_.schedulePage.lstSchedule.List(0), "At 2:35 PM on 1/2/2031");
  // Focus is back on the button that opened the sheet.
  EXPECT_EQ(owner_->focusWidget(), wizard_);
}

TEST_F(TaskSheetTest, CancelAndAWeekWithoutADayChangeNothing) {
  form_.schedulePage.txtDate.Text("12/31/2030");
  form_.schedulePage.txtTime.Text("2:35 PM");
  form_.schedulePage.cmdAddScheduled_Click();
  std::string before = TaskFile();
  auto openWeekly = [&](QDialog& sheet) {
    QListWidget& list = Schedules(sheet);
    list.setCurrentRow(0);
    auto* kind = sheet.findChild<QComboBox*>();
    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_Up);  // from Once, past Monthly
    QTest::keyClick(kind, Qt::Key_Up);
    ASSERT_EQ(kind->currentText(), "Weekly");
    // 12/31/2030 is a Tuesday: untick it and no day is left.
    for (auto* day : sheet.findChildren<QCheckBox*>())
      if (day->text() == "Tue") {
        EXPECT_TRUE(day->isChecked());
        day->click();
      }
    PressLater(Button(sheet, "OK"));
  };
  WhileOpen({openWeekly,
             [](QDialog& warning) {
               EXPECT_EQ(static_cast<QMessageBox&>(warning).text(), "Schedule 1: choose at least one day of the week.");
               QTest::keyClick(&warning, Qt::Key_Return);
             },
             [&](QDialog& sheet) {
               // Still open after the warning: Cancel leaves everything.
               EXPECT_EQ(sheet.windowTitle(), "TSY");
               Button(sheet, "Cancel")->click();
             }},
            [&] { ClickWizard(); });
  EXPECT_EQ(TaskFile(), before);
  ASSERT_EQ(form_.schedulePage.lstSchedule.ListCount(), 1);
  EXPECT_EQ(form_.schedulePage.lstSchedule.List(0), "At 2:35 PM on 12/31/2030");
  EXPECT_EQ(owner_->focusWidget(), wizard_);
}

}  // namespace
}  // namespace tessaly::testing
