/*
 * Holds each machine's process environment as an ordered, case-insensitive list of names and
 * values, built from the OS defaults and then the description's [Environment] entries. The list
 * lives in a ProcessEnvironment area of the current machine and is rebuilt on restart or on
 * ResetProcessEnvironment. EnvironmentValue, ExpandEnvironment and SetEnvironmentValue work on
 * that list. The ANSI entry points at the end check their arguments, set the last error and handle
 * buffer sizes.
 */
#include "platform/machine/environment.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/base/cp1252.h"
#include "platform/base/last_error.h"
#include "platform/machine/machine.h"

namespace platform {
namespace {

using Variables = std::vector<std::pair<std::string, std::string>>;

// The name matches in any case and keeps its first position and spelling. An empty value removes
// the variable, and adding an empty value for a new name does nothing.
void Assign(Variables& vars, const std::string& name, const std::string& value) {
  for (auto it = vars.begin(); it != vars.end(); ++it) {
    if (EqualsNoCase(it->first, name)) {
      if (value.empty())
        vars.erase(it);
      else
        it->second = value;
      return;
    }
  }
  if (!value.empty()) vars.emplace_back(name, value);
}

// The variables a fresh log-on has on this OS.
Variables DefaultVariables(const MachineDescription& d) {
  StandardFolders f = DefaultFolders(d.os, d.userName);
  Variables vars;
  // The Win9x family gets its own short set and returns early.
  if (d.family() == OsFamily::Win9x) {
    vars = {{"windir", f.windows},
            {"winbootdir", f.windows},
            {"TEMP", f.windows + "\\TEMP"},
            {"TMP", f.windows + "\\TEMP"},
            {"PATH", f.windows + ";" + f.windows + "\\COMMAND"},
            {"COMSPEC", f.windows + "\\COMMAND.COM"}};
    return vars;
  }
  std::string temp = d.os == OsKind::NT4 ? "C:\\TEMP" : f.userProfile + "\\Local Settings\\Temp";
  vars = {{"SystemRoot", f.windows},
          {"windir", f.windows},
          {"SystemDrive", "C:"},
          {"HOMEDRIVE", "C:"},
          {"COMPUTERNAME", d.computerName},
          {"USERNAME", d.userName},
          {"USERPROFILE", f.userProfile},
          {"HOMEPATH", f.userProfile.substr(2)}};
  if (d.os != OsKind::NT4) {
    vars.emplace_back("ALLUSERSPROFILE", f.allUsers);
    vars.emplace_back("APPDATA", f.userProfile + "\\Application Data");
  }
  Variables rest = {{"ProgramFiles", "C:\\Program Files"},
                    {"CommonProgramFiles", "C:\\Program Files\\Common Files"},
                    {"ComSpec", f.windows + "\\system32\\cmd.exe"},
                    {"OS", "Windows_NT"},
                    {"PATH", f.windows + "\\system32;" + f.windows},
                    {"TEMP", temp},
                    {"TMP", temp}};
  vars.insert(vars.end(), rest.begin(), rest.end());
  return vars;
}

// The process's copy; rebuilt from the description at restart.
class ProcessEnvironment : public MachineArea {
 public:
  explicit ProcessEnvironment(Machine& machine) : machine_(machine) { Reload(); }
  void OnRestart() override { Reload(); }

  void Reload() {
    vars_ = DefaultVariables(machine_.description());
    // Description entries go through Assign in order, so a later repeat wins and an empty value
    // deletes a default.
    for (const auto& [name, value] : machine_.description().environment) Assign(vars_, name, value);
  }

  const std::string* Find(std::string_view name) const {
    for (const auto& [key, value] : vars_)
      if (EqualsNoCase(key, name)) return &value;
    return nullptr;
  }

  void Set(const std::string& name, const std::string& value, bool remove) {
    // Removal goes through Assign's empty-value path. An empty value without the remove flag is
    // stored as an empty variable instead.
    if (remove) {
      Assign(vars_, name, "");
      return;
    }
    for (auto& [key, existing] : vars_)
      if (EqualsNoCase(key, name)) {
        existing = value;
        return;
      }
    vars_.emplace_back(name, value);
  }

 private:
  Machine& machine_;
  Variables vars_;
};

ProcessEnvironment* Environment() {
  Machine* machine = CurrentMachine();
  // With no current machine there is no environment, and every caller treats that as not found.
  return machine ? &machine->area<ProcessEnvironment>() : nullptr;
}

}  // namespace

std::optional<std::string> EnvironmentValue(std::string_view name) {
  ProcessEnvironment* env = Environment();
  if (!env) return std::nullopt;
  const std::string* value = env->Find(name);
  if (!value) return std::nullopt;
  return *value;
}

std::string ExpandEnvironment(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '%') {
      out += text[i++];
      continue;
    }
    std::size_t close = text.find('%', i + 1);
    if (close == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    std::string_view name = text.substr(i + 1, close - i - 1);
    // An empty name, as in "%%", is never looked up.
    std::optional<std::string> value = name.empty() ? std::nullopt : EnvironmentValue(name);
    if (value) {
      out += *value;
      i = close + 1;
    } else {
      // Unknown names stay literal; the closing '%' may open the next name.
      out += '%';
      out.append(name);
      // Resuming at the closing '%' lets it open the next name: "50% off %TEMP%" keeps "% off "
      // literally and then expands TEMP. With no closing '%', the rest is copied as it is.
      i = close;
    }
  }
  return out;
}

bool SetEnvironmentValue(std::string_view name, const char* value) {
  ProcessEnvironment* env = Environment();
  if (!env) return false;
  // A null value deletes. Deleting a variable that does not exist fails, while an empty string
  // stores an empty variable.
  if (!value && !env->Find(name)) return false;
  env->Set(std::string(name), value ? value : "", value == nullptr);
  return true;
}

void ResetProcessEnvironment() {
  if (ProcessEnvironment* env = Environment()) env->Reload();
}

}  // namespace platform

DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size) {
  if (!name || (!buffer && size > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto value = platform::EnvironmentValue(name);
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  DWORD length = static_cast<DWORD>(value->size());
  // When the value with its NUL does not fit, nothing is copied and the needed size is returned:
  // for "abc", size 3 returns 4, while size 4 copies 4 bytes and returns 3. A null buffer with
  // size 0 queries the length.
  if (size <= length) return length + 1;
  std::memcpy(buffer, value->c_str(), length + 1);
  return length;
}

BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value) {
  // An empty name, or one containing '=', is rejected before the environment is touched.
  if (!name || !*name || std::strchr(name, '=')) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!platform::SetEnvironmentValue(name, value)) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}

DWORD ExpandEnvironmentStringsA(LPCSTR source, LPSTR destination, DWORD size) {
  if (!source || (!destination && size > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string expanded = platform::ExpandEnvironment(source);
  DWORD needed = static_cast<DWORD>(expanded.size() + 1);
  // The needed size counts the NUL and is returned whether or not it fit, so callers compare it
  // with their size. A short buffer is left untouched and sets no error.
  if (size >= needed) std::memcpy(destination, expanded.c_str(), needed);
  return needed;
}
