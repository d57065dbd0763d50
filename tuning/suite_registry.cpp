/*
 * Thin helpers over the ANSI registry calls: string values read and written under any root, with
 * shortcuts for HKEY_LOCAL_MACHINE, and SetKeyValue, which writes or deletes one REG_SZ or
 * REG_DWORD value. Each key is held by an OpenedKey only for the length of one call. A failing
 * open or create ends the call before any value is touched.
 */
#include "tuning/suite_registry.h"

#include "platform/base/runtime_error.h"
#include "platform/machine/sysinfo.h"
#include "platform/registry/advapi32.h"

namespace tuning {

namespace {

constexpr DWORD kReadBufferBytes = 255;

// A key opened or created for one call, closed when the call ends.
class OpenedKey {
 public:
  // A handle of 0 means nothing was opened, so a failed open or create needs no close.
  ~OpenedKey() {
    if (handle_) RegCloseKey(handle_);
  }
  HKEY* out() { return &handle_; }
  HKEY get() const { return handle_; }

 private:
  HKEY handle_ = 0;
};

LONG CreateKey(HKEY root, const std::string& path, OpenedKey& key) {
  DWORD disposition = 0;
  return RegCreateKeyExA(root, path.c_str(), 0, "", REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, key.out(),
                         &disposition);
}

LONG WriteText(HKEY key, const std::string& name, const std::string& text) {
  // The size counts the terminating NUL, which GetStringValue strips again on reading.
  return RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
}

// The 32-bit pattern of a whole number in -2^31..2^32-1, so that values read
// back unsigned can be written again; text that is no number raises 13, a
// number outside that range 6.
std::uint32_t DwordPattern(const platform::vb::Variant& value) {
  double number = platform::vb::RoundHalfEven(platform::vb::CDbl(value));
  // Written as a negated test so that a NaN fails it as well.
  if (!(number >= -2147483648.0 && number <= 4294967295.0)) platform::RaiseRuntimeError(platform::kOverflow);
  // Negative numbers go through 64 bits to keep their two's-complement pattern: -1 becomes
  // 0xFFFFFFFF.
  return number < 0 ? static_cast<std::uint32_t>(static_cast<std::int64_t>(number))
                    : static_cast<std::uint32_t>(number);
}

}  // namespace

void SaveStringValue(HKEY root, const std::string& path, const std::string& name, const std::string& value) {
  OpenedKey key;
  if (CreateKey(root, path, key) == ERROR_SUCCESS) WriteText(key.get(), name, value);
}

std::string GetStringValue(HKEY root, const std::string& path, const std::string& name,
                           const std::string& defaultValue) {
  OpenedKey key;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.out()) != ERROR_SUCCESS) return defaultValue;
  // A value longer than the buffer makes the query fail, so the default comes back for it.
  char buffer[kReadBufferBytes] = {};
  DWORD size = kReadBufferBytes, type = REG_NONE;
  if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
      ERROR_SUCCESS)
    return defaultValue;
  // A number stored where text is expected counts as missing.
  if (type != REG_SZ && type != REG_EXPAND_SZ) return defaultValue;
  std::string text(buffer, size);
  // Only one trailing NUL is dropped; a value stored without one keeps all its bytes.
  if (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

void SaveSettingHKLM(const std::string& path, const std::string& name, const std::string& value) {
  SaveStringValue(HKEY_LOCAL_MACHINE, path, name, value);
}

std::string GetSettingHKLM(const std::string& path, const std::string& name, const std::string& defaultValue) {
  return GetStringValue(HKEY_LOCAL_MACHINE, path, name, defaultValue);
}

LONG SetKeyValue(HKEY root, const std::string& path, const std::string& name, DWORD type,
                 const platform::vb::Variant& value, bool deleteValue) {
  // Any other type writes nothing and still reports success.
  if (type != REG_SZ && type != REG_DWORD) return ERROR_SUCCESS;
  // Converted before the key is touched: a bad number changes nothing.
  std::uint32_t pattern = type == REG_DWORD && !deleteValue ? DwordPattern(value) : 0;
  OpenedKey key;
  LONG result = CreateKey(root, path, key);
  if (result != ERROR_SUCCESS) return result;
  // The key is created before the delete, so deleting under a missing key leaves that key behind,
  // empty.
  if (deleteValue) return RegDeleteValueA(key.get(), name.c_str());
  if (type == REG_SZ) return WriteText(key.get(), name, platform::vb::CStr(value));
  // Little-endian, as REG_DWORD is stored: 0x12345678 becomes 78 56 34 12.
  const BYTE bytes[4] = {static_cast<BYTE>(pattern), static_cast<BYTE>(pattern >> 8), static_cast<BYTE>(pattern >> 16),
                         static_cast<BYTE>(pattern >> 24)};
  return RegSetValueExA(key.get(), name.c_str(), 0, REG_DWORD, bytes, sizeof bytes);
}

bool IsNTPlatform() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  // Platform id 2 is VER_PLATFORM_WIN32_NT; a failing GetVersionExA counts as not NT.
  return GetVersionExA(&info) && info.dwPlatformId == 2;
}

}  // namespace tuning
