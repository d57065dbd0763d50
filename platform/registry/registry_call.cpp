/*
 * The first steps shared by the registry calls. ResolveHandle finds the current machine's store
 * and turns a predefined root or an open handle into a CallTarget holding the key and its rights,
 * which HasRights then tests unless the store does not check rights. For sub-key paths,
 * CheckLeadingSeparator judges a leading "\" before SplitSubPath splits the rest into names and
 * WalkPath follows them down. The helpers only return codes; Failed is what records one as the
 * last error.
 */
#include "platform/registry/registry_call.h"

#include <cstring>

#include "platform/base/last_error.h"
#include "platform/registry/advapi32.h"
#include "platform/registry/registry_text.h"

namespace platform::registry {
namespace {

RegistryStore* CurrentStore() {
  Machine* machine = CurrentMachine();
  if (!machine) return nullptr;
  // Any exception from loading the area is caught, so a call never throws.
  try {
    return &machine->area<RegistryStore>();
  } catch (...) {
    // A hive that cannot be loaded: every call fails as on an absent machine.
    return nullptr;
  }
}

}  // namespace

LONG Failed(LONG code) {
  SetLastError(static_cast<DWORD>(code));
  return code;
}

LONG ResolveHandle(HKEY handle, CallTarget& target) {
  target.store = CurrentStore();
  if (!target.store) return ERROR_INVALID_HANDLE;
  RegistryStore& store = *target.store;
  // Predefined handles have no open entry: their rights are worked out again on each call from the
  // key's grant, or are every bit when the store checks no rights.
  if (RegistryStore::IsPredefined(handle)) {
    std::shared_ptr<Key> key = store.PredefinedKey(handle);
    if (!key) return ERROR_INVALID_HANDLE;
    target.key = key.get();
    // A root handle is opened with the most its key allows.
    target.rights = store.checksRights() ? RightsFor(store.GrantFor(*key), kMaximumAllowed) : ~REGSAM{0};
    return ERROR_SUCCESS;
  }
  const OpenKey* open = store.FindHandle(handle);
  if (!open) return ERROR_INVALID_HANDLE;
  // The open entry still holds a share of a removed key, so the object is alive and reports itself
  // deleted.
  if (open->key->isDeleted()) return ERROR_KEY_DELETED;
  target.key = open->key.get();
  target.rights = open->rights;
  return ERROR_SUCCESS;
}

bool HasRights(const CallTarget& target, REGSAM needed) {
  return !target.store->checksRights() || (target.rights & needed) == needed;
}

LONG CheckLeadingSeparator(const CallTarget& target, HKEY handle, LPCSTR subPath, PathUse use) {
  if (!subPath || subPath[0] != '\\') return ERROR_SUCCESS;
  // NT accepts a leading "\" only under HKEY_CLASSES_ROOT; 9x accepts it only when creating and
  // otherwise answers as if the key were missing.
  if (target.store->machine().isNt()) return handle == HKEY_CLASSES_ROOT ? ERROR_SUCCESS : ERROR_BAD_PATHNAME;
  return use == PathUse::Create ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG SplitSubPath(LPCSTR subPath, std::vector<std::string_view>& parts) {
  parts.clear();
  // Empty parts are skipped, so "a\\b\" gives {"a", "b"}; the parts are views into subPath and
  // live only as long as the caller's string.
  if (!subPath) return ERROR_SUCCESS;
  std::string_view path(subPath);
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.size() > kMaxKeyName) return ERROR_BAD_PATHNAME;
    if (!part.empty()) parts.push_back(part);
    start = end + 1;
  }
  return ERROR_SUCCESS;
}

// On failure `found` is left as it was.
LONG WalkPath(Key& from, const std::vector<std::string_view>& parts, Key*& found) {
  Key* key = &from;
  for (std::string_view part : parts) {
    key = key->FindSubkey(part);
    if (!key) return ERROR_FILE_NOT_FOUND;
  }
  found = key;
  return ERROR_SUCCESS;
}

bool CopyName(std::string_view text, char* buffer, DWORD size) {
  // `size` counts the NUL: "abc" needs 4; a short buffer is left untouched.
  if (text.size() + 1 > size) return false;
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return true;
}

FILETIME ToFileTime(std::int64_t time) {
  // The 64-bit value is split into its low and high 32-bit halves, with a negative time
  // reinterpreted as unsigned.
  auto bits = static_cast<std::uint64_t>(time);
  return FILETIME{static_cast<DWORD>(bits & 0xFFFFFFFFu), static_cast<DWORD>(bits >> 32)};
}

}  // namespace platform::registry
