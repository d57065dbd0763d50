#pragma once
// What the service knows about a trigger record: whether SetTrigger takes
// it, how the task dialog words it, and when it next fires.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/taskscheduler/mstask.h"

namespace platform::taskscheduler {

bool IsValidTrigger(const TASK_TRIGGER& trigger);
// The record as the service hands it out: reserved fields read 0.
TASK_TRIGGER WithoutReserved(TASK_TRIGGER trigger);
// The record as SetTrigger keeps it: reserved fields and the random delay 0.
TASK_TRIGGER AsSet(TASK_TRIGGER trigger);
// GetTrigger's copy of `stored` into the caller's `out`: the record's own
// size and no reserved bits; a ONCE trigger has no type-specific part and
// leaves the caller's as it was.
void HandOut(const TASK_TRIGGER& stored, TASK_TRIGGER& out);

// en-US wording, e.g. "At 2:35 PM on 12/31/2005".
std::string TriggerText(const TASK_TRIGGER& trigger);

// Local time as minutes since 1970-01-01.
using LocalMinutes = std::int64_t;

bool IsEventTrigger(const TASK_TRIGGER& trigger);
// The earliest start of an enabled time trigger at or after `now`; empty
// for an event trigger, a disabled one, or one that never fires again.
std::optional<LocalMinutes> NextStart(const TASK_TRIGGER& trigger, LocalMinutes now);

// The defaults of a new trigger: begins today at the current hour and
// minute, daily, every day, and disabled until the caller enables it.
TASK_TRIGGER DefaultTrigger(const SYSTEMTIME& now);

LocalMinutes MinutesOf(const SYSTEMTIME& time);
SYSTEMTIME SystemTimeOf(LocalMinutes minutes);

}  // namespace platform::taskscheduler
