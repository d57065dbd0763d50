/*
 * Stands in for SHFormatDrive. For a drive number below 26 it builds a model of the dialog (title,
 * volume label, file system, capacity and quick-format flag) from the volume's queries and hands
 * it to the answer provider with the question. The chosen button is then mapped to its SHFMT
 * result. A "Format" answer on a valid drive deletes everything under the drive root through
 * RemoveFolderContents.
 */
#include "platform/shell/format_drive.h"

// The format dialog, answered by the answer provider; "Format" empties the
// drive's files (its label and the layer's own state stay). Start and Close
// of the real dialog answer "Format" and "Cancel"; "Error" and "NoFormat"
// are answers only a script gives.
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/base/journal.h"
#include "platform/base/windows_path.h"
#include "platform/files/kernel32_files.h"
#include "platform/forms/window_messages.h"
#include "platform/shell/folder_tree.h"
#include "platform/shell/shell32.h"

namespace platform::shell {
namespace {

struct FormatChoice {
  const char* name;
  DWORD result;
};

constexpr FormatChoice kChoices[] = {
    {"Cancel", SHFMT_CANCEL}, {"Format", 0}, {"Error", SHFMT_ERROR}, {"NoFormat", SHFMT_NOFORMAT}};

constexpr UINT kRemovableDrive = 2;
constexpr UINT kOptFull = 0x1;

}  // namespace

std::string ByteSizeText(std::uint64_t bytes) {
  // For example, 1048576000 bytes is 1024000 KB and 1000 MB, and both reach the limit of 1000, so
  // it ends as 0.9765625 GB, cut to "0.97 GB".
  if (bytes < 1024) return std::to_string(bytes) + " bytes";
  constexpr std::array<const char*, 5> kUnits{"KB", "MB", "GB", "TB", "PB"};
  double value = static_cast<double>(bytes) / 1024;
  std::size_t unit = 0;
  // The unit changes at 1000 rather than 1024, so at most three integer digits are shown; values
  // past the petabyte range stay in PB.
  while (value >= 1000 && unit + 1 < kUnits.size()) {
    value /= 1024;
    ++unit;
  }
  // Three significant digits, cut rather than rounded, as Explorer does.
  int decimals = value >= 100 ? 0 : value >= 10 ? 1 : 2;
  double scale = decimals == 0 ? 1 : decimals == 1 ? 10 : 100;
  // Multiplying, truncating to an integer and dividing cuts instead of rounding, so 976.56 KB
  // shows as "976 KB".
  double cut = static_cast<double>(static_cast<std::uint64_t>(value * scale)) / scale;
  char text[32];
  std::snprintf(text, sizeof text, "%.*f %s", decimals, cut, kUnits[unit]);
  return text;
}

FormatDriveDialog FormatDialogOf(char driveLetter, unsigned options) {
  FormatDriveDialog dialog;
  dialog.root = windows_path::DriveRoot(driveLetter);
  char label[MAX_PATH + 1] = {};
  char fileSystem[MAX_PATH + 1] = {};
  // If the volume query fails, the label and file system stay empty, and the title falls back to
  // the drive-type name.
  if (GetVolumeInformationA(dialog.root.c_str(), label, sizeof label, nullptr, nullptr, nullptr, fileSystem,
                            sizeof fileSystem)) {
    dialog.volumeLabel = label;
    dialog.fileSystem = fileSystem;
  }
  ULARGE_INTEGER available{}, total{}, free{};
  if (GetDiskFreeSpaceExA(dialog.root.c_str(), &available, &total, &free))
    dialog.capacity = ByteSizeText(total.QuadPart);
  // GetDriveTypeA returns 2 for removable media; any other type is shown as a local disk.
  std::string shown = !dialog.volumeLabel.empty()                             ? dialog.volumeLabel
                      : GetDriveTypeA(dialog.root.c_str()) == kRemovableDrive ? "Removable Disk"
                                                                              : "Local Disk";
  dialog.title = "Format " + shown + " (" + dialog.root.substr(0, 2) + ")";
  // The dialog offers quick format unless the full-format bit is set in options.
  dialog.quickFormat = !(options & kOptFull);
  return dialog;
}

}  // namespace platform::shell

DWORD SHFormatDrive(HWND owner, UINT drive, UINT formatId, UINT options) {
  platform::TheJournal().Record("SHFormatDrive", {platform::forms::HexText(owner), std::to_string(drive),
                                                  std::to_string(formatId), std::to_string(options)});
  using platform::shell::kChoices;
  platform::forms::AskRequest request;
  request.kind = platform::forms::AskKind::FormatDialog;
  // Drive 0 is A; a number of 26 or more has no root, so no model is built and a "Format" answer
  // gives SHFMT_ERROR.
  std::string root = drive < 26 ? platform::windows_path::DriveRoot(static_cast<char>('A' + drive)) : std::string();
  request.prompt = "Format " + root;
  for (const auto& choice : kChoices) request.choices.emplace_back(choice.name);
  // Index 0 is "Cancel".
  request.defaultChoice = 0;
  std::shared_ptr<platform::shell::FormatDriveDialog> dialog;
  if (!root.empty()) {
    dialog = std::make_shared<platform::shell::FormatDriveDialog>(
        platform::shell::FormatDialogOf(static_cast<char>('A' + drive), options));
    request.title = dialog->title;
    request.model = dialog;
  }
  platform::forms::AskAnswer answer = platform::forms::Answers().Ask(request);
  for (const auto& choice : kChoices) {
    if (answer.choice != choice.name) continue;
    // A result of 0 marks the "Format" entry, the only choice that changes the disk.
    if (choice.result == 0) {
      if (root.empty()) return SHFMT_ERROR;
      platform::TheJournal().Record("SHFormatDrive.Format", {root, dialog->quickFormat ? "quick" : "full"});
      // The removal runs with no keep list, and its outcome does not change the result returned,
      // which is 0 either way.
      platform::shell::RemoveFolderContents(root);
    }
    return choice.result;
  }
  // An answer that names no known choice is treated as Cancel.
  return SHFMT_CANCEL;
}
