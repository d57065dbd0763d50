/*
 * Puts the program into a machine that a builder is assembling. InstallProgram queues Install with
 * its own copy of the options, and Install runs when the builder applies its install steps.
 * Install writes the program image and Schedule.dll into the machine folder, each with a version
 * and module property. It then copies the resource files and writes the App Paths key. The COM
 * registrations run last, and only when the options ask for them. Each registry or registration
 * failure throws a MachineError that names the key or library and the error code.
 */
#include "install/installation.h"

#include <cstdio>
#include <string>

#include "install/program_folder.h"
#include "install/program_modules.h"
#include "install/program_resources.h"
#include "platform/base/machine_error.h"
#include "platform/com/com_runtime.h"
#include "platform/registry/advapi32.h"

namespace install {
namespace {

// The App Paths entry lives under HKEY_LOCAL_MACHINE, so writing it needs machine-wide access.
constexpr const char* kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\tsy.exe";

// The size passed counts the terminating NUL, as REG_SZ data expects: "C:\\x" is 4 characters and
// is written as 5 bytes.
LONG SetString(HKEY key, const char* name, const std::string& value) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>(value.size() + 1));
}

// Where Windows finds the program by name ("Start, Run: tsy").
void WriteAppPaths() {
  HKEY key = 0;
  // Creates the key, or opens it when it already exists.
  LONG rc = RegCreateKeyExA(HKEY_LOCAL_MACHINE, kAppPathsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (rc == ERROR_SUCCESS) {
    // A null value name writes the key's default value, which holds the full program path. "Path"
    // is written only when that first write succeeded.
    rc = SetString(key, nullptr, ProgramImage());
    if (rc == ERROR_SUCCESS) rc = SetString(key, "Path", std::string(kProgramFolder));
    RegCloseKey(key);
  }
  // One check covers both a failed open and a failed value write. The key has already been closed
  // whenever it was opened.
  if (rc != ERROR_SUCCESS)
    throw platform::MachineError(std::string(kAppPathsKey) + ": cannot be written (error " + std::to_string(rc) + ")");
}

void RegisterSchedule() {
  const std::string library = ProgramFile("Schedule.dll");
  if (HRESULT hr = platform::com::RegisterServer(library); FAILED(hr)) {
    char code[16];
    // The buffer holds "0x", 8 hex digits and the NUL, 11 of its 16 bytes; an HRESULT of
    // 0x80070005 prints as "0x80070005".
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    throw platform::MachineError(library + ": registration failed (" + code + ")");
  }
}

void Install(platform::Machine& machine, const InstallOptions& options) {
  const auto& folder = machine.folder();
  platform::PutBuilderFile(folder, ProgramImage(),
                           platform::StandInFile({{"version", "1.0.0.0"}, {"module", "tsyT"}}, 4096));
  platform::PutBuilderFile(folder, ProgramFile("Schedule.dll"),
                           platform::StandInFile({{"version", "1.1.0.16"}, {"module", "Schedule"}}, 2048));
  InstallProgramResources(folder, ProgramResourcesFolder());
  WriteAppPaths();
  // Files, resources and App Paths are always written; the module registrations happen only when
  // registerSchedule is set, RegisterProgramModules before Schedule.dll.
  if (!options.registerSchedule) return;
  RegisterProgramModules();
  RegisterSchedule();
}

}  // namespace

platform::MachineBuilder& InstallProgram(platform::MachineBuilder& builder, InstallOptions options) {
  // The lambda captures options by value, so the queued step does not depend on the caller's copy.
  return builder.install([options](platform::Machine& machine) { Install(machine, options); });
}

}  // namespace install
