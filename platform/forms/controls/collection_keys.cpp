/*
 * Validates a new collection key: an empty key is always accepted, a key that reads as a number
 * raises invalid key, and a key already in use, compared without case, raises key not unique.
 */
#include "platform/forms/controls/collection_keys.h"

#include <cctype>

#include "platform/base/cp1252.h"
#include "platform/base/runtime_error.h"

namespace platform::forms {
namespace {

// Accepts spaces, an optional sign, digits with an optional fraction and trailing spaces, needing
// at least one digit: " -12.5 " and ".5" read as numbers, "-" and "1e3" do not.
bool ReadsAsNumber(const std::string& key) {
  std::size_t at = key.find_first_not_of(' ');
  if (at == std::string::npos) return false;
  if (key[at] == '+' || key[at] == '-') ++at;
  bool digits = false;
  while (at < key.size() && std::isdigit(static_cast<unsigned char>(key[at]))) ++at, digits = true;
  if (at < key.size() && key[at] == '.') {
    ++at;
    while (at < key.size() && std::isdigit(static_cast<unsigned char>(key[at]))) ++at, digits = true;
  }
  while (at < key.size() && key[at] == ' ') ++at;
  return digits && at == key.size();
}

}  // namespace

void CheckNewKey(const std::string& key, bool taken) {
  if (key.empty()) return;
  if (ReadsAsNumber(key)) RaiseRuntimeError(kInvalidKey);
  if (taken) RaiseRuntimeError(kKeyNotUnique);
}

void CheckNewKey(const std::vector<std::string>& existingKeys, const std::string& key) {
  if (key.empty()) return;
  bool taken = false;
  for (const auto& existing : existingKeys) taken = taken || EqualsNoCase(existing, key);
  CheckNewKey(key, taken);
}

void RaiseIndexOutOfBounds() { RaiseRuntimeError(kIndexOutOfBounds, "Index out of bounds"); }
void RaiseElementNotFound() { RaiseRuntimeError(kElementNotFound, "Element not found"); }

}  // namespace platform::forms
