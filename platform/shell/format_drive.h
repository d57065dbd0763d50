#pragma once
// What the format dialog shows of a drive and lets the user choose: the
// drive as Explorer names it, its capacity, file system and volume label,
// and whether to format quickly.
#include <cstdint>
#include <string>

#include "platform/forms/answers.h"

namespace platform::shell {

struct FormatDriveDialog final : forms::DialogModel {
  std::string root;      // "E:\"
  std::string title;     // "Format DATA (E:)", "Format Local Disk (C:)"
  std::string capacity;  // "8.00 MB"
  std::string fileSystem;
  std::string volumeLabel;
  bool quickFormat = false;
};

// The drive's facts as the dialog shows them; `options` are SHFormatDrive's
// (SHFMT_OPT_FULL asks for a full format, so Quick Format starts unticked).
FormatDriveDialog FormatDialogOf(char driveLetter, unsigned options);

// A size as Explorer writes it: three significant digits and a unit
// ("512 bytes", "1.95 GB", "74.5 GB", "120 MB").
std::string ByteSizeText(std::uint64_t bytes);

}  // namespace platform::shell
