/*
 * Edits a TaskSheet in a two-tab dialog. The Task page's program, parameters, start folder,
 * comment and enabled flag reach the sheet only when OK passes the sheet's Problem check, while
 * trigger edits on the Schedule page reach the sheet at once. Each field change goes through
 * Change, which copies the chosen trigger, edits the copy, stores it with ChangeTrigger and
 * refreshes its list text. ShowTrigger fills the editor from the sheet with loading_ set, so the
 * change signals its setters raise write nothing back. AskTaskSheet runs the dialog modally and
 * answers "OK" or "Cancel".
 */
#include "gui/task_sheet_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <array>
#include <functional>

#include "gui/conversions.h"
#include "gui/owned_dialog.h"
#include "platform/taskscheduler/task_sheet.h"

namespace tessaly::gui {
namespace {

using platform::forms::AskAnswer;
using platform::forms::AskRequest;
using platform::taskscheduler::kScheduleKinds;
using platform::taskscheduler::TaskSheet;
using platform::taskscheduler::WithScheduleKind;

// The weekday boxes in the sheet's order, with the record's bit of each.
struct Weekday {
  const char* caption;
  WORD bit;
};
// The record numbers Sunday as bit 1 up to Saturday as 64, while the boxes start at Monday, so Sun
// comes last with the lowest bit.
constexpr std::array<Weekday, 7> kWeekdays{
    {{"Mon", 2}, {"Tue", 4}, {"Wed", 8}, {"Thu", 16}, {"Fri", 32}, {"Sat", 64}, {"Sun", 1}}};

// Zero or out-of-range fields give an invalid QDate, which the end-date handler tests for.
QDate BeginDate(const TASK_TRIGGER& t) { return QDate(t.wBeginYear, t.wBeginMonth, t.wBeginDay); }
QDate EndDate(const TASK_TRIGGER& t) { return QDate(t.wEndYear, t.wEndMonth, t.wEndDay); }

// The day number of the lowest set bit in the 31-bit day mask: a mask of 0x14 (bits 2 and 4) gives
// 3; an empty mask gives 1.
int FirstDay(DWORD days) {
  for (int day = 1; day <= 31; ++day)
    if (days & (1u << (day - 1))) return day;
  return 1;
}

// Tab leaves a date or time field for the next control, as in Windows;
// the arrow keys move between its parts.
template <class Field>
class TabLeaves : public Field {
 public:
  using Field::Field;

 protected:
  // Calling the QWidget base passes over the date-time editor's own handling, so Tab moves the
  // focus on instead of stepping between the field's parts.
  bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

QDateEdit* DateField() {
  auto* field = new TabLeaves<QDateEdit>;
  field->setDisplayFormat("M/d/yyyy");
  field->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
  field->setCalendarPopup(true);
  return field;
}

class TaskSheetDialog : public QDialog {
 public:
  // The page builders create every field that FillList and the focus call below use, so they must
  // run first.
  TaskSheetDialog(TaskSheet& sheet, QWidget* owner) : QDialog(owner), sheet_(sheet) {
    DressAsBox(*this);
    ReadableWhenGreyed(*this);
    setWindowTitle(ToQt(sheet.name()));
    auto* tabs = new QTabWidget;
    tabs->addTab(TaskPage(), "Task");
    tabs->addTab(SchedulePage(), "Schedule");
    tabs_ = tabs;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Finish(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* page = new QVBoxLayout(this);
    page->addWidget(tabs);
    page->addWidget(buttons);
    // A sheet with triggers opens with the first chosen; an empty one opens with the editor
    // hidden.
    FillList(sheet_.triggerCount() ? 0 : -1);
    program_->setFocus();
  }

 private:
  QWidget* TaskPage() {
    auto* page = new QWidget;
    auto* rows = new QFormLayout(page);
    program_ = new QLineEdit(ToQt(sheet_.program));
    parameters_ = new QLineEdit(ToQt(sheet_.parameters));
    startIn_ = new QLineEdit(ToQt(sheet_.startIn));
    comment_ = new QLineEdit(ToQt(sheet_.comment));
    rows->addRow(LabelFor("&Run:", program_), program_);
    rows->addRow(LabelFor("&Parameters:", parameters_), parameters_);
    rows->addRow(LabelFor("S&tart in:", startIn_), startIn_);
    rows->addRow(LabelFor("&Comments:", comment_), comment_);
    enabled_ = new QCheckBox("&Enabled (scheduled task runs at specified time)");
    enabled_->setChecked(sheet_.enabled);
    rows->addRow(enabled_);
    return page;
  }

  QWidget* SchedulePage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    list_ = new QListWidget;
    GiveName(list_, "Schedules");
    column->addWidget(list_);
    auto* listButtons = new QHBoxLayout;
    auto* add = new QPushButton("&New");
    remove_ = new QPushButton("&Delete");
    listButtons->addStretch();
    listButtons->addWidget(add);
    listButtons->addWidget(remove_);
    column->addLayout(listButtons);

    editorBox_ = new QWidget;
    editor_ = new QFormLayout(editorBox_);
    editor_->setContentsMargins(0, 0, 0, 0);
    kind_ = new QComboBox;
    // Combo index equals position in kScheduleKinds, which the activated handler relies on to pick
    // the type.
    for (const auto& kind : kScheduleKinds) kind_->addItem(kind.name);
    startTime_ = new TabLeaves<QTimeEdit>;
    startTime_->setDisplayFormat("h:mm AP");
    startDate_ = DateField();
    every_ = new QSpinBox;
    // The label is kept because ShowTrigger relabels it between "Every" and "Day" as the trigger's
    // kind changes.
    everyLabel_ = LabelFor("E&very:", every_);
    auto* days = new QWidget;
    auto* dayRow = new QHBoxLayout(days);
    dayRow->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < kWeekdays.size(); ++i) {
      weekdays_[i] = new QCheckBox(kWeekdays[i].caption);
      dayRow->addWidget(weekdays_[i]);
    }
    hasEnd_ = new QCheckBox("&End date:");
    endDate_ = DateField();
    GiveName(endDate_, "End date");
    editor_->addRow(LabelFor("&Schedule task:", kind_), kind_);
    editor_->addRow(LabelFor("Start ti&me:", startTime_), startTime_);
    editor_->addRow(LabelFor("St&art date:", startDate_), startDate_);
    editor_->addRow(everyLabel_, every_);
    editor_->addRow(days);
    editor_->addRow(hasEnd_, endDate_);
    days_ = days;
    column->addWidget(editorBox_);

    connect(list_, &QListWidget::currentRowChanged, this, [this](int) { ShowTrigger(); });
    // AddTrigger's result is taken as the new trigger's index; the list is rebuilt with that row
    // chosen.
    connect(add, &QPushButton::clicked, this, [this] { FillList(static_cast<int>(sheet_.AddTrigger())); });
    connect(remove_, &QPushButton::clicked, this, [this] { DeleteCurrent(); });
    // activated fires only on the user's choice, not on ShowTrigger's setCurrentIndex; the editor
    // is reshown because the kind decides which fields appear.
    connect(kind_, &QComboBox::activated, this, [this](int index) {
      Change([&](TASK_TRIGGER& t) { t = WithScheduleKind(t, kScheduleKinds[index].type); }, Reshow::Yes);
    });
    connect(startTime_, &QTimeEdit::timeChanged, this, [this](QTime time) {
      Change([&](TASK_TRIGGER& t) {
        t.wStartHour = static_cast<WORD>(time.hour());
        t.wStartMinute = static_cast<WORD>(time.minute());
      });
    });
    connect(startDate_, &QDateEdit::dateChanged, this, [this](QDate date) {
      Change([&](TASK_TRIGGER& t) {
        t.wBeginYear = static_cast<WORD>(date.year());
        t.wBeginMonth = static_cast<WORD>(date.month());
        t.wBeginDay = static_cast<WORD>(date.day());
      });
    });
    // What the number means depends on the trigger's type, which SetEvery resolves.
    connect(every_, &QSpinBox::valueChanged, this,
            [this](int value) { Change([&](TASK_TRIGGER& t) { SetEvery(t, value); }); });
    for (std::size_t i = 0; i < kWeekdays.size(); ++i) {
      connect(weekdays_[i], &QCheckBox::toggled, this, [this, i](bool on) {
        Change([&](TASK_TRIGGER& t) {
          WORD bit = kWeekdays[i].bit;
          t.Type.Weekly.rgfDaysOfTheWeek =
              static_cast<WORD>(on ? t.Type.Weekly.rgfDaysOfTheWeek | bit : t.Type.Weekly.rgfDaysOfTheWeek & ~bit);
        });
      });
    }
    connect(hasEnd_, &QCheckBox::toggled, this, [this](bool on) {
      Change(
          [&](TASK_TRIGGER& t) {
            // Ticking the box when the trigger holds no valid end date seeds it with the begin
            // date; the reshow enables the end-date field.
            t.rgFlags = on ? t.rgFlags | TASK_TRIGGER_FLAG_HAS_END_DATE : t.rgFlags & ~TASK_TRIGGER_FLAG_HAS_END_DATE;
            if (on && !EndDate(t).isValid()) {
              t.wEndYear = t.wBeginYear;
              t.wEndMonth = t.wBeginMonth;
              t.wEndDay = t.wBeginDay;
            }
          },
          Reshow::Yes);
    });
    connect(endDate_, &QDateEdit::dateChanged, this, [this](QDate date) {
      Change([&](TASK_TRIGGER& t) {
        t.wEndYear = static_cast<WORD>(date.year());
        t.wEndMonth = static_cast<WORD>(date.month());
        t.wEndDay = static_cast<WORD>(date.day());
      });
    });
    return page;
  }

  // For a monthly-date trigger the whole day mask is replaced by one day's bit: 3 gives 1 << 2 =
  // 4. Other types keep their fields.
  static void SetEvery(TASK_TRIGGER& t, int value) {
    switch (t.TriggerType) {
      case TASK_TIME_TRIGGER_DAILY: t.Type.Daily.DaysInterval = static_cast<WORD>(value); break;
      case TASK_TIME_TRIGGER_WEEKLY: t.Type.Weekly.WeeksInterval = static_cast<WORD>(value); break;
      case TASK_TIME_TRIGGER_MONTHLYDATE: t.Type.MonthlyDate.rgfDays = 1u << (value - 1); break;
      default: break;
    }
  }

  int Current() const { return list_->currentRow(); }

  // The list read again from the sheet, `row` chosen (-1: none).
  void FillList(int row) {
    list_->clear();
    for (std::size_t i = 0; i < sheet_.triggerCount(); ++i) list_->addItem(ToQt(sheet_.triggerText(i)));
    list_->setCurrentRow(row);
    ShowTrigger();
  }

  void DeleteCurrent() {
    int row = Current();
    if (row < 0) return;
    // The same row number is chosen again, now the following trigger, or the last when the last
    // was deleted: of three, deleting row 2 chooses row 1.
    sheet_.DeleteTrigger(static_cast<std::size_t>(row));
    int count = static_cast<int>(sheet_.triggerCount());
    FillList(count == 0 ? -1 : std::min(row, count - 1));
    // The button leaves with its trigger's row when the list empties.
    (count == 0 ? static_cast<QWidget*>(list_) : remove_)->setFocus();
  }

  // One change of the chosen trigger, made in the sheet and shown in its
  // row; the editor is shown again only when its fields change (a field the
  // user is typing in keeps its caret).
  enum class Reshow { No, Yes };
  void Change(const std::function<void(TASK_TRIGGER&)>& edit, Reshow reshow = Reshow::No) {
    // loading_ stops ShowTrigger's setters from writing half-loaded values back; with no row
    // chosen there is nothing to edit.
    if (loading_ || Current() < 0) return;
    auto row = static_cast<std::size_t>(Current());
    // The edit works on a copy, so the sheet receives the whole changed trigger at once through
    // ChangeTrigger.
    TASK_TRIGGER t = sheet_.trigger(row);
    edit(t);
    sheet_.ChangeTrigger(row, t);
    // The row's text is read back from the sheet rather than built from the fields.
    list_->item(Current())->setText(ToQt(sheet_.triggerText(row)));
    if (reshow == Reshow::Yes) ShowTrigger();
  }

  // The editor shows the chosen trigger: only the fields its kind has.
  void ShowTrigger() {
    bool chosen = Current() >= 0;
    remove_->setEnabled(chosen);
    editorBox_->setVisible(chosen);
    if (!chosen) return;
    loading_ = true;
    const TASK_TRIGGER& t = sheet_.trigger(static_cast<std::size_t>(Current()));
    // Time triggers (once, daily, weekly, monthly by date, monthly by weekday) come first in the
    // Task Scheduler's trigger-type order, before the idle, start-up and logon triggers.
    bool timed = t.TriggerType <= TASK_TIME_TRIGGER_MONTHLYDOW;
    kind_->setCurrentIndex(static_cast<int>(platform::taskscheduler::ScheduleKindOf(t.TriggerType)));
    startTime_->setTime(QTime(t.wStartHour, t.wStartMinute));
    startDate_->setDate(BeginDate(t));
    bool every = t.TriggerType == TASK_TIME_TRIGGER_DAILY || t.TriggerType == TASK_TIME_TRIGGER_WEEKLY ||
                 t.TriggerType == TASK_TIME_TRIGGER_MONTHLYDATE;
    if (t.TriggerType == TASK_TIME_TRIGGER_MONTHLYDATE) {
      everyLabel_->setText("Da&y:");
      // The range is set before the value so the value is not clamped to the previous kind's
      // range.
      every_->setRange(1, 31);
      every_->setSuffix(" of the month(s)");
      every_->setValue(FirstDay(t.Type.MonthlyDate.rgfDays));
    } else {
      bool weekly = t.TriggerType == TASK_TIME_TRIGGER_WEEKLY;
      everyLabel_->setText("E&very:");
      // Weekly allows 1 to 52; any other type uses the daily interval, whose row stays hidden
      // unless the trigger is daily.
      every_->setRange(1, weekly ? 52 : 9999);
      every_->setSuffix(weekly ? " week(s)" : " day(s)");
      every_->setValue(weekly ? t.Type.Weekly.WeeksInterval : t.Type.Daily.DaysInterval);
    }
    // The field's accessible name follows its label as relabelled.
    GiveName(every_, CaptionWords(everyLabel_->text()));
    for (std::size_t i = 0; i < kWeekdays.size(); ++i)
      weekdays_[i]->setChecked(t.TriggerType == TASK_TIME_TRIGGER_WEEKLY &&
                               (t.Type.Weekly.rgfDaysOfTheWeek & kWeekdays[i].bit));
    bool hasEnd = t.rgFlags & TASK_TRIGGER_FLAG_HAS_END_DATE;
    hasEnd_->setChecked(hasEnd);
    // Without an end date the disabled field shows the begin date.
    endDate_->setDate(hasEnd ? EndDate(t) : BeginDate(t));
    endDate_->setEnabled(hasEnd);
    // Rows follow the kind: a weekly trigger shows time, date, interval, weekdays and end date; a
    // once trigger shows no interval or end date; an event trigger shows none of them.
    editor_->setRowVisible(startTime_, timed);
    editor_->setRowVisible(startDate_, timed);
    editor_->setRowVisible(every_, every);
    editor_->setRowVisible(days_, t.TriggerType == TASK_TIME_TRIGGER_WEEKLY);
    editor_->setRowVisible(endDate_, timed && t.TriggerType != TASK_TIME_TRIGGER_ONCE);
    loading_ = false;
  }

  void Finish() {
    std::string problem = sheet_.Problem();
    if (!problem.empty()) {
      // A refused sheet keeps the dialog open on the Schedule tab with the focus on the list, and
      // the Task page's fields are not copied into the sheet.
      tabs_->setCurrentIndex(1);
      QMessageBox box(QMessageBox::Warning, windowTitle(), ToQt(problem), QMessageBox::Ok, this);
      DressAsBox(box);
      box.exec();
      list_->setFocus();
      return;
    }
    sheet_.program = FromQt(program_->text());
    sheet_.parameters = FromQt(parameters_->text());
    sheet_.startIn = FromQt(startIn_->text());
    sheet_.comment = FromQt(comment_->text());
    sheet_.enabled = enabled_->isChecked();
    accept();
  }

  TaskSheet& sheet_;
  bool loading_ = false;
  QTabWidget* tabs_ = nullptr;
  QLineEdit* program_ = nullptr;
  QLineEdit* parameters_ = nullptr;
  QLineEdit* startIn_ = nullptr;
  QLineEdit* comment_ = nullptr;
  QCheckBox* enabled_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* remove_ = nullptr;
  QWidget* editorBox_ = nullptr;
  QFormLayout* editor_ = nullptr;
  QComboBox* kind_ = nullptr;
  QTimeEdit* startTime_ = nullptr;
  QDateEdit* startDate_ = nullptr;
  QLabel* everyLabel_ = nullptr;
  QSpinBox* every_ = nullptr;
  QWidget* days_ = nullptr;
  std::array<QCheckBox*, 7> weekdays_{};
  QCheckBox* hasEnd_ = nullptr;
  QDateEdit* endDate_ = nullptr;
};

}  // namespace

AskAnswer AskTaskSheet(const AskRequest& request, QWidget* owner) {
  // A request whose model is not a TaskSheet is answered "Cancel" with no dialog; the default text
  // is passed back either way.
  auto* sheet = dynamic_cast<TaskSheet*>(request.model.get());
  if (!sheet) return {"Cancel", request.defaultText};
  TaskSheetDialog dialog(*sheet, owner);
  PlaceOnOwner(dialog, owner);
  return {dialog.exec() == QDialog::Accepted ? "OK" : "Cancel", request.defaultText};
}

}  // namespace tessaly::gui
