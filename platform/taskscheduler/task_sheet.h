#pragma once
// A task's property sheet as the user fills it in: a copy of the task (its
// program, parameters, start-in folder, comment, whether it is enabled) and
// of its triggers. Nothing reaches the task until OK hands the sheet back
// (Task::TakeSheet); Cancel simply drops it.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/answers.h"
#include "platform/taskscheduler/mstask.h"
#include "platform/taskscheduler/task_record.h"

namespace platform::taskscheduler {

// A schedule kind the sheet offers, in Windows' words and order. Both
// monthly record types are "Monthly".
struct ScheduleKind {
  TASK_TRIGGER_TYPE type;
  const char* name;
};
inline constexpr std::array<ScheduleKind, 7> kScheduleKinds{{
    {TASK_TIME_TRIGGER_DAILY, "Daily"},
    {TASK_TIME_TRIGGER_WEEKLY, "Weekly"},
    {TASK_TIME_TRIGGER_MONTHLYDATE, "Monthly"},
    {TASK_TIME_TRIGGER_ONCE, "Once"},
    {TASK_EVENT_TRIGGER_AT_SYSTEMSTART, "At System Startup"},
    {TASK_EVENT_TRIGGER_AT_LOGON, "At Logon"},
    {TASK_EVENT_TRIGGER_ON_IDLE, "When idle"},
}};
// The position in kScheduleKinds that shows a record of `type`.
std::size_t ScheduleKindOf(TASK_TRIGGER_TYPE type);

// The trigger made one of `type`: what that type needs and the record does
// not hold gets the defaults Windows gives from the start date (every day;
// every week on the start date's weekday; the start date's day of every
// month). Time, dates and flags stay. A trigger already of that kind is
// returned as it is.
TASK_TRIGGER WithScheduleKind(TASK_TRIGGER trigger, TASK_TRIGGER_TYPE type);

class TaskSheet final : public forms::DialogModel {
 public:
  // `name` is the task's name without ".job"; `now` dates new triggers.
  TaskSheet(std::string name, const TaskRecord& task, const SYSTEMTIME& now);

  const std::string& name() const { return name_; }

  std::string program;
  std::string parameters;
  std::string startIn;
  std::string comment;
  bool enabled = true;

  std::size_t triggerCount() const { return triggers_.size(); }
  const TASK_TRIGGER& trigger(std::size_t index) const { return triggers_.at(index).record; }
  // As the sheet lists it, the service's wording.
  std::string triggerText(std::size_t index) const;

  // A new trigger at the end, with the service's defaults for a new one
  // (starting now, daily) and enabled; returns its position.
  std::size_t AddTrigger();
  void DeleteTrigger(std::size_t index);
  void ChangeTrigger(std::size_t index, const TASK_TRIGGER& record);

  // Why OK cannot save yet (a trigger the service would refuse), or empty.
  // A trigger the user did not touch is kept as it stands.
  std::string Problem() const;

  // One trigger of the finished sheet: its record and, for one the task
  // already had, its position there when the sheet opened.
  struct Entry {
    TASK_TRIGGER record;
    std::optional<std::size_t> origin;
    bool changed = false;
  };
  const std::vector<Entry>& entries() const { return triggers_; }
  // The task's own fields as the sheet leaves them (the triggers are
  // given back through entries()).
  void ApplyFields(TaskRecord& task) const;

 private:
  std::string name_;
  SYSTEMTIME now_;
  std::vector<Entry> triggers_;
};

}  // namespace platform::taskscheduler
