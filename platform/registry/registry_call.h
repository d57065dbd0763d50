#pragma once
// What every advapi32 registry call does first: find the machine's registry,
// resolve the handle, check rights and split the sub-key path.
#include <string_view>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/registry/registry_store.h"

namespace platform::registry {

// The key a call acts on through its handle.
struct CallTarget {
  RegistryStore* store = nullptr;
  Key* key = nullptr;
  REGSAM rights = 0;
};

// Sets the last error to a failure code and returns it.
LONG Failed(LONG code);

// 0, or 6 (no machine, unknown handle, root the family lacks), 1018
// (deleted key).
LONG ResolveHandle(HKEY handle, CallTarget& target);

// Whether the handle carries every right in `needed` (always on 9x).
bool HasRights(const CallTarget& target, REGSAM needed);

// What a call does with the sub-key path it is given.
enum class PathUse { Open, Create, Delete };

// The answer to a sub-key path that starts with "\": 0 where the call reads
// it as a separator (NT: directly under HKEY_CLASSES_ROOT; 9x: creation),
// else 161 on NT and 2 (no such key) on 9x.
LONG CheckLeadingSeparator(const CallTarget& target, HKEY handle, LPCSTR subPath, PathUse use);

// Splits a sub-key argument into key names. Separators may be doubled or
// trail: runs of "\" part names and name no key of their own, so NULL and
// "" are the key itself (a leading "\" is judged by CheckLeadingSeparator
// first). A name longer than 255 characters gives 161.
LONG SplitSubPath(LPCSTR subPath, std::vector<std::string_view>& parts);

// Follows `parts` below `from`; 2 when a key on the way is missing.
LONG WalkPath(Key& from, const std::vector<std::string_view>& parts, Key*& found);

// Whether a key or value name can be written to a hive file: no line break.
inline bool CanStoreName(std::string_view name) { return name.find_first_of("\r\n") == std::string_view::npos; }

// Copies `text` and its NUL into `buffer` of `size` characters when it fits.
bool CopyName(std::string_view text, char* buffer, DWORD size);

FILETIME ToFileTime(std::int64_t time);

}  // namespace platform::registry
