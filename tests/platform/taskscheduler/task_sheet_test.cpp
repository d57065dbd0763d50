// A task's property sheet: what it offers to edit, and what OK and Cancel
// leave in the task and its file.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/journal.h"
#include "platform/com/com_runtime.h"
#include "platform/forms/answers.h"
#include "platform/taskscheduler/mstask.h"
#include "platform/taskscheduler/task_folder.h"
#include "platform/taskscheduler/task_record.h"
#include "platform/taskscheduler/task_sheet.h"
#include "platform/taskscheduler/trigger_rules.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

using platform::com::ComPtr;
using namespace platform::taskscheduler;
using platform::forms::Answers;
using platform::forms::AskAnswer;
using platform::forms::AskRequest;

// A SYSTEMTIME on the given day at 9:00 unless an hour and minute are given.
SYSTEMTIME Day(WORD year, WORD month, WORD day, WORD hour = 9, WORD minute = 0) {
  SYSTEMTIME st{};
  st.wYear = year;
  st.wMonth = month;
  st.wDay = day;
  st.wHour = hour;
  st.wMinute = minute;
  return st;
}

// The union is zeroed because a one-time trigger uses none of its fields, and DefaultTrigger
// leaves daily data in it.
TASK_TRIGGER Once(WORD year, WORD month, WORD day, WORD hour, WORD minute) {
  TASK_TRIGGER t = DefaultTrigger(Day(year, month, day, hour, minute));
  t.rgFlags = 0;  // enabled
  t.TriggerType = TASK_TIME_TRIGGER_ONCE;
  std::memset(&t.Type, 0, sizeof t.Type);
  return t;
}

// WithScheduleKind must fill in the union fields the new kind needs. It derives them from the
// begin date and must keep the start time, both dates and the flags unchanged.
TEST(ScheduleKinds, ATriggerMadeAnotherKindGetsWhatThatKindNeedsAndKeepsItsTimeAndDates) {
  // 2005-12-31 is a Saturday (bit 64) and the 31st (bit 30).
  TASK_TRIGGER once = Once(2005, 12, 31, 14, 35);
  once.rgFlags = TASK_TRIGGER_FLAG_HAS_END_DATE;
  once.wEndYear = 2006, once.wEndMonth = 1, once.wEndDay = 2;
  struct Case {
    TASK_TRIGGER_TYPE type;
    WORD first;  // the union's first word
    WORD second;
    DWORD days;
    WORD months;
  } cases[] = {
      {TASK_TIME_TRIGGER_DAILY, 1, 0, 0, 0},
      {TASK_TIME_TRIGGER_WEEKLY, 1, 64, 0, 0},
      {TASK_TIME_TRIGGER_MONTHLYDATE, 0, 0, 1u << 30, 0xFFF},
      {TASK_EVENT_TRIGGER_AT_LOGON, 0, 0, 0, 0},
  };
  // Each case is valid by IsValidTrigger, so the result of changing the kind can be set on a task
  // as it is.
  for (const auto& c : cases) {
    TASK_TRIGGER made = WithScheduleKind(once, c.type);
    EXPECT_EQ(made.TriggerType, c.type);
    EXPECT_TRUE(IsValidTrigger(made)) << c.type;
    // MonthlyDate keeps a DWORD of day bits and a WORD of month bits, so it is read through its
    // own member. The other kinds are read through the two WORDs of Weekly; Daily's interval
    // shares the first one.
    if (c.type == TASK_TIME_TRIGGER_MONTHLYDATE) {
      EXPECT_EQ(made.Type.MonthlyDate.rgfDays, c.days);
      EXPECT_EQ(made.Type.MonthlyDate.rgfMonths, c.months);
    } else {
      EXPECT_EQ(made.Type.Weekly.WeeksInterval, c.first) << c.type;
      EXPECT_EQ(made.Type.Weekly.rgfDaysOfTheWeek, c.second) << c.type;
    }
    EXPECT_EQ(made.wStartHour, 14);
    EXPECT_EQ(made.wStartMinute, 35);
    EXPECT_EQ(made.wBeginDay, 31);
    EXPECT_EQ(made.wEndDay, 2);
    EXPECT_EQ(made.rgFlags, TASK_TRIGGER_FLAG_HAS_END_DATE);
  }
  // A trigger of the kind chosen, a monthly one of either record type
  // included, keeps every field it has.
  TASK_TRIGGER byWeekday = once;
  byWeekday.TriggerType = TASK_TIME_TRIGGER_MONTHLYDOW;
  byWeekday.Type.MonthlyDOW = {5, 2, 1};
  TASK_TRIGGER kept = WithScheduleKind(byWeekday, TASK_TIME_TRIGGER_MONTHLYDATE);
  // MONTHLYDOW and MONTHLYDATE are both "Monthly", so choosing MONTHLYDATE for a MONTHLYDOW
  // trigger returns it byte for byte, type included.
  EXPECT_EQ(std::memcmp(&kept, &byWeekday, sizeof kept), 0);
  EXPECT_EQ(kScheduleKinds[ScheduleKindOf(TASK_TIME_TRIGGER_MONTHLYDOW)].name, std::string("Monthly"));
}

// TaskSheet copies the record's fields into editable members and takes "now" for new triggers.
// Problem() returns an empty string when OK may go ahead.
TEST(TaskSheetModel, ShowsTheTaskAndOnlyACheckedTriggerThatTheServiceWouldRefuseStopsOk) {
  TaskRecord task;
  task.applicationName = "C:\\Program Files\\Tessaly\\tsy";
  task.parameters = " /SCHEDULER";
  task.flags = TASK_FLAG_DISABLED | 0x200;
  task.triggers.push_back(BytesFromTrigger(Once(2005, 12, 31, 14, 35)));
  TaskSheet sheet("TSY", task, Day(2006, 3, 4, 10, 20));
  EXPECT_EQ(sheet.program, task.applicationName);
  EXPECT_EQ(sheet.parameters, " /SCHEDULER");
  // The sheet's enabled box is the inverse of TASK_FLAG_DISABLED.
  EXPECT_FALSE(sheet.enabled);
  ASSERT_EQ(sheet.triggerCount(), 1u);
  EXPECT_EQ(sheet.triggerText(0), "At 2:35 PM on 12/31/2005");

  // New: the service's defaults for a new trigger, starting now, enabled.
  std::size_t added = sheet.AddTrigger();
  // AddTrigger appends, so the index returned is the old count.
  EXPECT_EQ(added, 1u);
  EXPECT_EQ(sheet.triggerText(1), "At 10:20 AM every day, starting 3/4/2006");
  EXPECT_EQ(sheet.trigger(1).rgFlags, 0u);
  EXPECT_EQ(sheet.Problem(), "");

  TASK_TRIGGER weekly = WithScheduleKind(sheet.trigger(1), TASK_TIME_TRIGGER_WEEKLY);
  weekly.Type.Weekly.rgfDaysOfTheWeek = 0;
  sheet.ChangeTrigger(1, weekly);
  // Schedules are numbered from 1 in messages, so index 1 is "Schedule 2".
  EXPECT_EQ(sheet.Problem(), "Schedule 2: choose at least one day of the week.");
  weekly.Type.Weekly.rgfDaysOfTheWeek = 2;
  sheet.ChangeTrigger(1, weekly);
  EXPECT_EQ(sheet.Problem(), "");
  TASK_TRIGGER late = sheet.trigger(0);
  late.wStartHour = 24;
  sheet.ChangeTrigger(0, late);
  // An out-of-range hour gets the general message rather than a field-specific one.
  EXPECT_EQ(sheet.Problem(), "Schedule 1 is not a valid schedule.");
  // Deleting shifts later triggers down, and the problem goes with the deleted one.
  sheet.DeleteTrigger(0);
  EXPECT_EQ(sheet.Problem(), "");
  EXPECT_EQ(sheet.triggerCount(), 1u);

  sheet.enabled = true;
  TaskRecord edited = task;
  sheet.ApplyFields(edited);
  EXPECT_EQ(edited.flags, 0x200u);  // only the Disabled flag is the sheet's
}

// The sheet opened through the service, answered by a backend that plays
// the user: it gets the sheet as the request's model.
class TaskSheetServiceTest : public ::testing::Test {
 protected:
  // Creates TSY with two one-time triggers in 2030 at 8:00 and 20:00, keeps their handles, saves,
  // and keeps the saved file text for later comparison.
  TaskSheetServiceTest() {
    EXPECT_EQ(
        CoCreateInstance(CLSID_CTaskScheduler, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskScheduler, service_.putVoid()),
        S_OK);
    ComPtr<IUnknown> item;
    EXPECT_EQ(service_->NewWorkItem(u"TSY", CLSID_CTask, IID_ITask, item.put()), S_OK);
    item.As(IID_ITask, task_);
    task_->SetApplicationName(u"C:\\Program Files\\Tessaly\\tsy");
    for (auto hour : {WORD{8}, WORD{20}}) {
      WORD index = 0;
      ComPtr<ITaskTrigger> trigger;
      EXPECT_EQ(task_->CreateTrigger(&index, trigger.put()), S_OK);
      TASK_TRIGGER t = Once(2030, 12, 31, hour, 0);
      EXPECT_EQ(trigger->SetTrigger(&t), S_OK);
      handles_.push_back(trigger);
    }
    EXPECT_EQ(Persist().Save(nullptr, FALSE), S_OK);
    savedBefore_ = TaskFile();
  }
  // Clears the interactive answerer so it cannot answer requests in a later test.
  ~TaskSheetServiceTest() override { Answers().Reset(); }

  // Queried on each call, so it reflects the task object task_ currently holds.
  IPersistFile& Persist() {
    task_.As(IID_IPersistFile, persist_);
    return *persist_;
  }
  std::string TaskFile() {
    std::string content;
    EXPECT_EQ(ReadTaskFile(TaskFilePath("TSY.job"), content), ERROR_SUCCESS);
    return content;
  }
  // value() throws if the saved file does not parse, which fails the test.
  TaskRecord Saved() { return ParseTaskFile(TaskFile()).value(); }
  // The user's part: what they do in the sheet, then the button they press.
  void User(std::function<void(TaskSheet&)> edit, std::string button) {
    // The edit and the button are captured by value so they outlive this call. The request is kept
    // in asked_ for checks after EditWorkItem returns.
    Answers().SetInteractive([this, edit, button](const AskRequest& request) {
      asked_ = request;
      auto* sheet = dynamic_cast<TaskSheet*>(request.model.get());
      EXPECT_NE(sheet, nullptr);
      if (sheet) edit(*sheet);
      return AskAnswer{button, ""};
    });
  }

  TempMachine m_;
  ComPtr<ITaskScheduler> service_;
  ComPtr<ITask> task_;
  ComPtr<IPersistFile> persist_;
  std::vector<ComPtr<ITaskTrigger>> handles_;
  std::string savedBefore_;
  AskRequest asked_;
};

// After the 8:00 trigger is deleted, the 20:00 one becomes first and the added 14:35 one second.
// OK must write this to the file and keep the old handle pointing at the moved trigger.
TEST_F(TaskSheetServiceTest, OkSavesTheEditedTaskAndEveryKeptTriggerKeepsItsHandle) {
  User(
      [](TaskSheet& sheet) {
        EXPECT_EQ(sheet.name(), "TSY");
        sheet.DeleteTrigger(0);
        std::size_t added = sheet.AddTrigger();
        sheet.ChangeTrigger(added, Once(2031, 1, 2, 14, 35));
        sheet.comment = "weekly clean";
        sheet.enabled = false;
      },
      "OK");
  // OK both updates the task object and saves its file; Saved() reads only the file.
  EXPECT_EQ(task_->EditWorkItem(0, 0), S_OK);
  EXPECT_EQ(asked_.kind, platform::forms::AskKind::PropertySheet);
  EXPECT_EQ(asked_.title, "TSY");

  TaskRecord saved = Saved();
  ASSERT_EQ(saved.triggers.size(), 2u);
  EXPECT_EQ(TriggerText(TriggerFromBytes(saved.triggers[0])), "At 8:00 PM on 12/31/2030");
  EXPECT_EQ(TriggerText(TriggerFromBytes(saved.triggers[1])), "At 2:35 PM on 1/2/2031");
  EXPECT_EQ(saved.comment, "weekly clean");
  EXPECT_EQ(saved.flags & TASK_FLAG_DISABLED, TASK_FLAG_DISABLED);
  EXPECT_EQ(saved.applicationName, "C:\\Program Files\\Tessaly\\tsy");

  // The deleted trigger's handle finds nothing; the kept one's still
  // reaches its own trigger, now the first.
  TASK_TRIGGER read{};
  read.cbTriggerSize = sizeof read;
  // The handle of the deleted trigger now reports it missing rather than reaching another trigger.
  EXPECT_EQ(handles_[0]->GetTrigger(&read), SCHED_E_TRIGGER_NOT_FOUND);
  EXPECT_EQ(handles_[1]->GetTrigger(&read), S_OK);
  EXPECT_EQ(read.wStartHour, 20);
  WORD count = 0;
  EXPECT_EQ(task_->GetTriggerCount(&count), S_OK);
  EXPECT_EQ(count, 2);
}

// Deletes every trigger and changes the program, then presses Cancel. A second sheet with no
// answerer set falls back to the default answer, Cancel.
TEST_F(TaskSheetServiceTest, CancelTheCloseButtonAndAnUnattendedRunLeaveTaskAndFileAsTheyWere) {
  auto deleteAll = [](TaskSheet& sheet) {
    while (sheet.triggerCount()) sheet.DeleteTrigger(0);
    sheet.program = "C:\\other.exe";
  };
  User(deleteAll, "Cancel");
  EXPECT_EQ(task_->EditWorkItem(0, 0), S_OK);
  // Headless: nothing answers but the default.
  Answers().Reset();
  EXPECT_EQ(task_->EditWorkItem(0, 0), S_OK);
  // The headless run is recorded in Answers, which shows the choice made for it.
  ASSERT_FALSE(Answers().records().empty());
  EXPECT_EQ(Answers().records().back().answer.choice, "Cancel");

  // Neither run changed the file, the trigger count or the dirty state.
  EXPECT_EQ(TaskFile(), savedBefore_);
  WORD count = 0;
  EXPECT_EQ(task_->GetTriggerCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Persist().IsDirty(), S_FALSE);
}

// A weekly trigger with no day set passes the sheet only to be refused by the service.
// EditWorkItem then gives E_INVALIDARG and neither the comment nor the trigger reaches the task or
// its file.
TEST_F(TaskSheetServiceTest, AnOkWithATriggerTheServiceRefusesStoresNothing) {
  User(
      [](TaskSheet& sheet) {
        TASK_TRIGGER t = WithScheduleKind(sheet.trigger(0), TASK_TIME_TRIGGER_WEEKLY);
        t.Type.Weekly.rgfDaysOfTheWeek = 0;
        sheet.ChangeTrigger(0, t);
        sheet.comment = "changed";
      },
      "OK");
  EXPECT_EQ(task_->EditWorkItem(0, 0), E_INVALIDARG);
  EXPECT_EQ(TaskFile(), savedBefore_);
  LPWSTR comment = nullptr;
  ASSERT_EQ(task_->GetComment(&comment), S_OK);
  // The comment was never set in the fixture, so it reads as empty.
  EXPECT_EQ(platform::com::WideOf(comment), u"");
  CoTaskMemFree(comment);
}

}  // namespace
}  // namespace tessaly::testing
