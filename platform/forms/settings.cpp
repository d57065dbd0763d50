/*
 * Maps the VB settings statements onto registry calls under HKEY_CURRENT_USER. KeyPath builds each
 * key from the fixed root, the application and the section. GetSetting falls back to its default
 * on any failure. SaveSetting creates missing keys and ignores failures. DeleteSetting removes a
 * value, or removes a whole key tree through a recursive helper. OpenKey closes every handle when
 * its scope ends.
 */
#include "platform/forms/settings.h"

#include <vector>

#include "platform/registry/advapi32.h"

namespace platform::forms {
namespace {

constexpr const char* kSettingsRoot = "Software\\VB and VBA Program Settings";

// For example, app "Foo" and section "Bar" give the root followed by \Foo\Bar.
std::string KeyPath(const std::string& app, const std::optional<std::string>& section = std::nullopt) {
  std::string path = std::string(kSettingsRoot) + "\\" + app;
  if (section) path += "\\" + *section;
  return path;
}

// Closes a key when it goes out of scope.
struct OpenKey {
  HKEY key = 0;
  ~OpenKey() {
    if (key) RegCloseKey(key);
  }
};

// All child names are collected before any are deleted, so the deletions do not shift the
// enumeration indices. The inner scope closes the key before RegDeleteKeyA, so a key is deleted
// only after its subkeys and after its own handle is closed.
void DeleteTree(HKEY parent, const std::string& name) {
  {
    OpenKey open;
    if (RegOpenKeyExA(parent, name.c_str(), 0, KEY_ALL_ACCESS, &open.key) != ERROR_SUCCESS) return;
    std::vector<std::string> children;
    char child[256];
    for (DWORD i = 0; RegEnumKeyA(open.key, i, child, sizeof child) == ERROR_SUCCESS; ++i) children.emplace_back(child);
    for (const auto& sub : children) DeleteTree(open.key, sub);
  }
  RegDeleteKeyA(parent, name.c_str());
}

}  // namespace

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue) {
  OpenKey open;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, KeyPath(app, section).c_str(), 0, KEY_QUERY_VALUE, &open.key) != ERROR_SUCCESS)
    return defaultValue;
  // The first query passes no buffer and only learns the type and the size in bytes, including the
  // terminating NUL.
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(open.key, key.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
    return defaultValue;
  std::string data(size, '\0');
  // A size of 0 skips the read and returns "".
  if (size > 0 && RegQueryValueExA(open.key, key.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                                   &size) != ERROR_SUCCESS)
    return defaultValue;
  data.resize(size);
  // Drops the stored terminator and anything after an embedded NUL.
  if (auto nul = data.find('\0'); nul != std::string::npos) data.resize(nul);
  return data;
}

void SaveSetting(const std::string& app, const std::string& section, const std::string& key, const std::string& value) {
  OpenKey open;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath(app, section).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                      nullptr, &open.key, nullptr) != ERROR_SUCCESS)
    return;
  // The size counts the terminating NUL. The result of the write is not checked.
  RegSetValueExA(open.key, key.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
}

void DeleteSetting(const std::string& app, const std::optional<std::string>& section,
                   const std::optional<std::string>& key) {
  // A value is deleted only when both section and key are given. A key without a section falls
  // through and deletes the whole application key.
  if (key && section) {
    OpenKey open;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, KeyPath(app, section).c_str(), 0, KEY_SET_VALUE, &open.key) == ERROR_SUCCESS)
      RegDeleteValueA(open.key, key->c_str());
    return;
  }
  OpenKey parent;
  // With a section, the section is deleted beneath the application's key. Without one, the
  // application is deleted beneath the root.
  std::string parentPath = section ? KeyPath(app) : std::string(kSettingsRoot);
  if (RegOpenKeyExA(HKEY_CURRENT_USER, parentPath.c_str(), 0, KEY_ALL_ACCESS, &parent.key) != ERROR_SUCCESS) return;
  DeleteTree(parent.key, section ? *section : app);
}

}  // namespace platform::forms
