#pragma once
// The registry keys and values no registry row may delete, in this run or
// for a later one: the profile lists the folder guard reads the user
// profiles from, where the Program Files and shell folders lie, the
// program's own settings keys (the start-up manager's Run value is not
// among them) and every hive's root. A row that would delete one of them,
// or empty a key that holds one, is refused as a whole.
#include <string>

#include "cleaning/trace_entry.h"

namespace cleaning {

// Why `entry` may not run ("it is the user profile list", ...); "" when it
// may. Only key, contents and value entries delete anything.
std::string RegistryRefusal(const TraceEntry& entry);

// Logs "Key not deleted <key>: <reason>" in the cleaning log.
void LogKeyRefusal(const TraceEntry& entry, const std::string& reason);

}  // namespace cleaning
