// Value calls: query, set, delete, enumerate. Data is stored and returned
// as raw bytes, never expanded; on NT the ANSI calls end a string with its
// NUL, as their conversion to Unicode does.
#include <cstring>

#include "platform/registry/advapi32.h"
#include "platform/registry/registry_call.h"
#include "platform/registry/registry_text.h"

using namespace platform;
using namespace platform::registry;

namespace {

// Largest data of one value: the 9x registry's limit, and the NT standard
// format's.
constexpr DWORD kMaxData9x = 16300;
constexpr DWORD kMaxDataNt = 1024 * 1024;
constexpr std::size_t kMaxValueName9x = 255;

std::string_view ValueName(LPCSTR name) { return name ? std::string_view(name) : std::string_view(); }

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// Text that does not end in NUL: NT's ANSI calls convert it to Unicode and
// add the terminator on the way.
bool LacksTerminator(DWORD type, std::string_view data) {
  return IsStringType(type) && !data.empty() && data.back() != '\0';
}

// Copies the value's data into the caller's buffer per the two-call rules:
// no buffer gives the size; a short buffer gives 234 and the size. On NT a
// string stored without its NUL gets one after the data when the buffer has
// room; the size stays the stored one. The type and the size may be one
// variable: the room is read before either is written, the size last.
LONG ReturnData(const RegValue& value, bool nt, DWORD* type, BYTE* data, DWORD* size) {
  auto needed = static_cast<DWORD>(value.data.size());
  DWORD room = size ? *size : 0;
  if (type) *type = value.type;
  if (data) {
    if (room < needed) {
      *size = needed;
      return Failed(ERROR_MORE_DATA);
    }
    if (needed) std::memcpy(data, value.data.data(), needed);
    if (nt && room > needed && LacksTerminator(value.type, value.data)) data[needed] = 0;
  }
  if (size) *size = needed;
  return ERROR_SUCCESS;
}

// Resolves the handle for a change of its key's values.
LONG ResolveForWrite(HKEY hKey, CallTarget& target) {
  if (LONG error = ResolveHandle(hKey, target)) return error;
  if (target.key->isReadOnly() || !HasRights(target, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

}  // namespace

LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, DWORD*, DWORD* lpType, BYTE* lpData, DWORD* lpcbData) {
  CallTarget target;
  if (LONG error = ResolveHandle(hKey, target)) return Failed(error);
  if (lpData && !lpcbData) return Failed(ERROR_INVALID_PARAMETER);
  if (!HasRights(target, KEY_QUERY_VALUE)) return Failed(ERROR_ACCESS_DENIED);
  RegValue* value = target.key->FindValue(ValueName(lpValueName));
  if (!value) {
    if (lpcbData) *lpcbData = 0;
    return Failed(ERROR_FILE_NOT_FOUND);
  }
  target.store->RefreshBeforeRead(*target.key, *value);
  return ReturnData(*value, target.store->machine().isNt(), lpType, lpData, lpcbData);
}

LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  CallTarget target;
  if (LONG error = ResolveForWrite(hKey, target)) return Failed(error);
  if (!lpData && cbData) return Failed(ERROR_INVALID_PARAMETER);
  std::string_view name = ValueName(lpValueName);
  bool nt = target.store->machine().isNt();
  if (name.size() > (nt ? kMaxValueName : kMaxValueName9x)) return Failed(ERROR_INVALID_PARAMETER);
  if (!CanStoreName(name)) return Failed(ERROR_INVALID_PARAMETER);
  if (cbData > (nt ? kMaxDataNt : kMaxData9x)) return Failed(ERROR_INVALID_PARAMETER);
  std::string data = cbData ? std::string(reinterpret_cast<const char*>(lpData), cbData) : std::string();
  // NT stores a string the caller gave without its NUL with one (9x keeps
  // the bytes as given).
  if (nt && LacksTerminator(dwType, data)) data += '\0';
  target.key->SetValue(name, dwType, data);
  target.store->Touch(*target.key);
  return ERROR_SUCCESS;
}

LONG RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
  CallTarget target;
  if (LONG error = ResolveForWrite(hKey, target)) return Failed(error);
  if (!target.key->DeleteValue(ValueName(lpValueName))) return Failed(ERROR_FILE_NOT_FOUND);
  target.store->Touch(*target.key);
  return ERROR_SUCCESS;
}

LONG RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, DWORD* lpcchValueName, DWORD*, DWORD* lpType,
                   BYTE* lpData, DWORD* lpcbData) {
  CallTarget target;
  if (LONG error = ResolveHandle(hKey, target)) return Failed(error);
  if (!lpValueName || !lpcchValueName || (lpData && !lpcbData)) return Failed(ERROR_INVALID_PARAMETER);
  if (!HasRights(target, KEY_QUERY_VALUE)) return Failed(ERROR_ACCESS_DENIED);
  if (dwIndex >= target.key->valueCount()) return Failed(ERROR_NO_MORE_ITEMS);
  RegValue& value = target.key->valueAt(dwIndex);
  target.store->RefreshBeforeRead(*target.key, value);
  // A name or data too long for its buffer: only the needed data size is
  // reported; the name, its length and the type stay as the caller left them.
  auto needed = static_cast<DWORD>(value.data.size());
  if (value.name.size() + 1 > *lpcchValueName || (lpData && *lpcbData < needed)) {
    if (lpcbData) *lpcbData = needed;
    return Failed(ERROR_MORE_DATA);
  }
  CopyName(value.name, lpValueName, *lpcchValueName);
  *lpcchValueName = static_cast<DWORD>(value.name.size());
  return ReturnData(value, target.store->machine().isNt(), lpType, lpData, lpcbData);
}
