#pragma once
// The program's task "TSY" as another scheduler tool may leave it: one daily
// trigger with the end-date flag, its end before its begin, and both
// reserved fields set.
#include <string>

namespace tessaly::testing {

// The service's wording of that trigger.
inline constexpr const char* kForeignTriggerText = "At 9:00 AM every day, starting 3/10/2030";

// The whole task file, for "<Windows>\Tasks\TSY.job".
std::string ForeignTriggerTaskFile();

}  // namespace tessaly::testing
