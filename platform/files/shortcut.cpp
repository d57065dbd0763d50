/*
 * Loads and saves a shortcut file through the shell link encoder. The constructor decodes an
 * existing file into TargetPath, Arguments and WorkingDirectory, and leaves them empty when the
 * file or its folder is missing. Save writes them back, stamping the target drive's type and
 * serial from the bound machine.
 */
#include "platform/files/shortcut.h"

#include "platform/base/cp1252.h"
#include "platform/base/runtime_error.h"
#include "platform/base/windows_path.h"
#include "platform/files/file_content.h"
#include "platform/files/handle_stream.h"
#include "platform/files/kernel32_files.h"
#include "platform/files/shell_link.h"
#include "platform/files/unmapped_drive.h"
#include "platform/machine/machine.h"

namespace platform::wsh {
namespace {

// Links are small; a file past this is no link the shell would read.
constexpr std::size_t kLinkReadLimit = 1 << 20;

[[noreturn]] void RaiseUnableToOpen() { RaiseRuntimeError(kUnableToOpenShortcut, "Unable to open shortcut"); }

}  // namespace

Shortcut::Shortcut(std::string_view path) : path_(path) {
  files::RaiseIfUnmappedDrive(path);
  files::HandleStream stream;
  DWORD error = stream.Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return;  // a new shortcut
  if (error) RaiseUnableToOpen();
  std::string bytes;
  try {
    // Reads at most kLinkReadLimit bytes; a read failure raises the same shortcut error as bytes
    // that fail to decode.
    stream.Read(kLinkReadLimit, bytes);
  } catch (const RuntimeError&) {
    RaiseUnableToOpen();
  }
  auto link = files::DecodeShellLink(bytes);
  if (!link) RaiseUnableToOpen();
  TargetPath = link->targetPath();
  Arguments = link->arguments;
  WorkingDirectory = link->workingDirectory;
}

void Shortcut::Save() const {
  files::RaiseIfUnmappedDrive(path_);
  files::ShellLinkData link;
  // An empty target writes no LinkInfo block at all.
  link.hasLinkInfo = !TargetPath.empty();
  link.localBasePath = TargetPath;
  link.arguments = Arguments;
  link.workingDirectory = WorkingDirectory;
  // Drive type and serial stay at ShellLinkData's defaults unless the target starts with a drive
  // letter the bound machine describes.
  if (windows_path::IsDriveQualified(TargetPath)) {
    Machine* machine = CurrentMachine();
    if (const DriveDescription* drive = machine ? machine->description().drive(UpperChar(TargetPath[0])) : nullptr) {
      link.driveType = static_cast<std::uint32_t>(drive->type);
      link.driveSerial = drive->serial;
    }
  }
  if (DWORD error = files::WriteFileContent(path_, files::EncodeShellLink(link)))
    RaiseRuntimeError(RuntimeErrorForWin32(error));
}

}  // namespace platform::wsh
