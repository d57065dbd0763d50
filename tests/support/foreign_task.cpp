/*
 * Builds the foreign TSY task file from a TaskRecord: it starts from the library's default trigger
 * and then overwrites the fields the header describes.
 */
#include "support/foreign_task.h"

#include "platform/taskscheduler/task_record.h"
#include "platform/taskscheduler/trigger_rules.h"

namespace tessaly::testing {

std::string ForeignTriggerTaskFile() {
  using namespace platform::taskscheduler;
  // SYSTEMTIME fields run year, month, day of week, day, hour: 10 March 2030 at 9:00, which the
  // text gives as "starting 3/10/2030".
  TASK_TRIGGER trigger = DefaultTrigger(SYSTEMTIME{2030, 3, 0, 10, 9, 0, 0, 0});
  trigger.Reserved1 = 0x1234;
  trigger.Reserved2 = 0x0099;
  trigger.rgFlags = TASK_TRIGGER_FLAG_HAS_END_DATE;
  trigger.wEndYear = 2030;
  trigger.wEndMonth = 1;
  trigger.wEndDay = 1;
  TaskRecord task;
  task.applicationName = "C:\\Program Files\\Tessaly\\tsy";
  task.parameters = " /SCHEDULER";
  task.creator = "Other Scheduler";
  task.triggers.push_back(BytesFromTrigger(trigger));
  return FormatTaskFile(task);
}

}  // namespace tessaly::testing
