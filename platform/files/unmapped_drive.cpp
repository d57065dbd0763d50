/*
 * Raises kDiskNotReady when no machine is bound, and kDeviceUnavailable when a drive-qualified
 * path names a letter the machine does not describe; any other path passes.
 */
#include "platform/files/unmapped_drive.h"

#include "platform/base/cp1252.h"
#include "platform/base/runtime_error.h"
#include "platform/base/windows_path.h"
#include "platform/machine/machine.h"

namespace platform::files {

void RaiseIfUnmappedDrive(std::string_view path) {
  Machine* machine = CurrentMachine();
  if (!machine) RaiseRuntimeError(kDiskNotReady);
  if (!windows_path::IsDriveQualified(path)) return;
  char letter = UpperChar(path[0]);
  if (letter < 'A' || letter > 'Z' || !machine->description().drive(letter)) RaiseRuntimeError(kDeviceUnavailable);
}

}  // namespace platform::files
