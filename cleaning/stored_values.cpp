/*
 * Moves whole registry values between a key and its backup. Reading enumerates every value and
 * grows the data buffer until each one fits. Writing sets each value and queries it back to
 * confirm its type and bytes. Removal deletes the key or, failing that, the listed values. Each
 * call opens its own key, and the calls share no state.
 */
#include "cleaning/stored_values.h"

#include "platform/registry/advapi32.h"
#include "support/key_holder.h"

namespace cleaning {
namespace {

constexpr DWORD kLongestValueName = 16384;

// Value `index` whole; the result of the last call.
LONG ReadValueAt(HKEY key, DWORD index, StoredValue& value) {
  // Starts with 256 data bytes. When ERROR_MORE_DATA comes with a larger cb, the loop retries with
  // exactly that size, so a 1000-byte value costs one retry. Any other ERROR_MORE_DATA is returned
  // as a failure and ends the loop.
  DWORD dataSize = 256;
  for (;;) {
    std::string name(kLongestValueName, '\0'), data(dataSize, '\0');
    DWORD cch = kLongestValueName, cb = dataSize, type = 0;
    LONG result =
        RegEnumValueA(key, index, name.data(), &cch, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &cb);
    if (result == ERROR_MORE_DATA && cb > dataSize) {
      dataSize = cb;
      continue;
    }
    // Name and data are cut to the lengths the call reported, so NUL bytes inside the data are
    // kept.
    if (result == ERROR_SUCCESS) value = {name.substr(0, cch), type, data.substr(0, cb)};
    return result;
  }
}

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// The bytes as written, or, for text written without its NUL, those bytes
// and the NUL that the NT family stores with them.
bool SameData(const StoredValue& written, const std::string& read) {
  // Text "abc" written as 3 bytes may read back as 4 bytes ending in NUL, and that counts as
  // equal. An extra NUL on non-text data, or on text that already ended in one, does not.
  if (read == written.data) return true;
  return IsText(written.type) && !written.data.empty() && written.data.back() != '\0' &&
         read.size() == written.data.size() + 1 && read.back() == '\0' && read.starts_with(written.data);
}

bool ReadsBack(HKEY key, const StoredValue& value) {
  DWORD type = 0, cb = 0;
  if (RegQueryValueExA(key, value.name.c_str(), nullptr, &type, nullptr, &cb) != ERROR_SUCCESS) return false;
  std::string data(cb, '\0');
  if (RegQueryValueExA(key, value.name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &cb) !=
      ERROR_SUCCESS)
    return false;
  return type == value.type && SameData(value, data.substr(0, cb));
}

}  // namespace

bool ReadStoredValues(HKEY root, const std::string& path, std::vector<StoredValue>& values) {
  values.clear();
  KeyHolder key;
  LONG opened = RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.out());
  if (opened == ERROR_FILE_NOT_FOUND) return true;
  if (opened != ERROR_SUCCESS) return false;
  // Indexes rise until ERROR_NO_MORE_ITEMS. Any other error returns false and leaves the values
  // read so far in the vector.
  for (DWORD index = 0;; ++index) {
    StoredValue value;
    LONG result = ReadValueAt(key.get(), index, value);
    if (result == ERROR_NO_MORE_ITEMS) return true;
    if (result != ERROR_SUCCESS) return false;
    values.push_back(std::move(value));
  }
}

bool WriteStoredValues(HKEY root, const std::string& path, const std::vector<StoredValue>& values) {
  KeyHolder key;
  if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.out(), nullptr) != ERROR_SUCCESS)
    return false;
  for (const auto& value : values) {
    if (RegSetValueExA(key.get(), value.name.c_str(), 0, value.type, reinterpret_cast<const BYTE*>(value.data.data()),
                       static_cast<DWORD>(value.data.size())) != ERROR_SUCCESS)
      return false;
    // Each value is checked right after it is set, so on false the earlier values are written and
    // the later ones were never tried.
    if (!ReadsBack(key.get(), value)) return false;
  }
  return true;
}

bool RemoveStoredValues(HKEY root, const std::string& path, const std::vector<StoredValue>& values) {
  // Deleting the key takes all its values at once. Only when that fails is the key opened and each
  // listed value deleted.
  if (RegDeleteKeyA(root, path.c_str()) == ERROR_SUCCESS) return true;
  KeyHolder key;
  LONG opened = RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, key.out());
  if (opened == ERROR_FILE_NOT_FOUND) return true;
  if (opened != ERROR_SUCCESS) return false;
  bool allGone = true;
  for (const auto& value : values) {
    LONG result = RegDeleteValueA(key.get(), value.name.c_str());
    // A value already gone counts as removed. The loop goes on past a failure so that the other
    // values are still deleted.
    if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) allGone = false;
  }
  return allGone;
}

}  // namespace cleaning
