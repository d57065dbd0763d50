/*
 * Supports the task property sheet. TaskSheet copies a task's editable fields and triggers from a
 * TaskRecord and tracks, for each trigger, its original index or that it is new, and whether it
 * was edited. Problem checks only edited triggers, and ApplyFields writes the fields back.
 * ScheduleKindOf and WithScheduleKind map trigger types onto the sheet's schedule kinds and reset
 * a trigger's type-specific part when the kind changes.
 */
#include "platform/taskscheduler/task_sheet.h"

#include <cstring>

#include "platform/base/date_math.h"
#include "platform/taskscheduler/trigger_rules.h"

namespace platform::taskscheduler {
namespace {

bool IsMonthly(TASK_TRIGGER_TYPE type) {
  return type == TASK_TIME_TRIGGER_MONTHLYDATE || type == TASK_TIME_TRIGGER_MONTHLYDOW;
}

// Low twelve bits set, one per month.
constexpr WORD kEveryMonth = 0xFFF;

}  // namespace

std::size_t ScheduleKindOf(TASK_TRIGGER_TYPE type) {
  // Both monthly types share one kind; a type not in kScheduleKinds falls back to kind 0.
  if (type == TASK_TIME_TRIGGER_MONTHLYDOW) type = TASK_TIME_TRIGGER_MONTHLYDATE;
  for (std::size_t i = 0; i < kScheduleKinds.size(); ++i)
    if (kScheduleKinds[i].type == type) return i;
  return 0;
}

TASK_TRIGGER WithScheduleKind(TASK_TRIGGER trigger, TASK_TRIGGER_TYPE type) {
  // Moving between the two monthly types keeps the trigger as it is, since they share a kind.
  if (trigger.TriggerType == type || (IsMonthly(trigger.TriggerType) && IsMonthly(type))) return trigger;
  trigger.TriggerType = type;
  // Clears the union so nothing of the old type's settings survives.
  std::memset(&trigger.Type, 0, sizeof trigger.Type);
  switch (type) {
    case TASK_TIME_TRIGGER_DAILY: trigger.Type.Daily.DaysInterval = 1; break;
    case TASK_TIME_TRIGGER_WEEKLY: {
      unsigned weekday = DayOfWeek(DaysFromCivil(trigger.wBeginYear, trigger.wBeginMonth, trigger.wBeginDay));
      trigger.Type.Weekly.WeeksInterval = 1;
      // The one weekday set is that of the begin date.
      trigger.Type.Weekly.rgfDaysOfTheWeek = static_cast<WORD>(1u << weekday);
      break;
    }
    case TASK_TIME_TRIGGER_MONTHLYDATE:
      // Begin day 5 sets bit 4 (0x10); a begin day outside 1..31 sets day 1.
      trigger.Type.MonthlyDate.rgfDays =
          trigger.wBeginDay >= 1 && trigger.wBeginDay <= 31 ? 1u << (trigger.wBeginDay - 1) : 1u;
      trigger.Type.MonthlyDate.rgfMonths = kEveryMonth;
      break;
    // Other types keep the zeroed union.
    default: break;
  }
  return trigger;
}

TaskSheet::TaskSheet(std::string name, const TaskRecord& task, const SYSTEMTIME& now)
    : program(task.applicationName),
      parameters(task.parameters),
      startIn(task.workingDirectory),
      comment(task.comment),
      enabled(!(task.flags & TASK_FLAG_DISABLED)),
      name_(std::move(name)),
      now_(now) {
  for (std::size_t i = 0; i < task.triggers.size(); ++i)
    triggers_.push_back({TriggerFromBytes(task.triggers[i]), i, false});
}

std::string TaskSheet::triggerText(std::size_t index) const { return TriggerText(trigger(index)); }

std::size_t TaskSheet::AddTrigger() {
  TASK_TRIGGER record = DefaultTrigger(now_);
  record.rgFlags = 0;  // what the user adds is meant to run
  triggers_.push_back({record, std::nullopt, true});
  return triggers_.size() - 1;
}

void TaskSheet::DeleteTrigger(std::size_t index) {
  if (index < triggers_.size()) triggers_.erase(triggers_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TaskSheet::ChangeTrigger(std::size_t index, const TASK_TRIGGER& record) {
  Entry& entry = triggers_.at(index);
  // A byte-for-byte match leaves the entry unchanged, so re-saving an untouched trigger never puts
  // it through Problem.
  if (std::memcmp(&entry.record, &record, sizeof record) == 0) return;
  entry.record = record;
  entry.changed = true;
}

std::string TaskSheet::Problem() const {
  // The first bad edited trigger wins, numbered by its current place from 1; an empty string means
  // no problem.
  for (std::size_t i = 0; i < triggers_.size(); ++i) {
    const TASK_TRIGGER& record = triggers_[i].record;
    if (!triggers_[i].changed || IsValidTrigger(record)) continue;
    std::string which = "Schedule " + std::to_string(i + 1);
    if (record.TriggerType == TASK_TIME_TRIGGER_WEEKLY && record.Type.Weekly.rgfDaysOfTheWeek == 0)
      return which + ": choose at least one day of the week.";
    if (record.TriggerType == TASK_TIME_TRIGGER_MONTHLYDATE && record.Type.MonthlyDate.rgfDays == 0)
      return which + ": choose a day of the month.";
    return which + " is not a valid schedule.";
  }
  return {};
}

void TaskSheet::ApplyFields(TaskRecord& task) const {
  task.applicationName = program;
  task.parameters = parameters;
  task.workingDirectory = startIn;
  task.comment = comment;
  // Only the disabled bit follows the checkbox; every other flag is kept.
  task.flags = enabled ? task.flags & ~TASK_FLAG_DISABLED : task.flags | TASK_FLAG_DISABLED;
}

}  // namespace platform::taskscheduler
