// The Drive, File and Folder objects of the file-system object.
#include <vector>

#include "platform/base/runtime_error.h"
#include "platform/base/windows_path.h"
#include "platform/files/file_dates.h"
#include "platform/files/file_system_object.h"
#include "platform/files/fso_support.h"
#include "platform/files/kernel32_files.h"
#include "platform/machine/machine.h"

namespace platform::scripting {
namespace {

// `which` picks the result: 0 is the total size, 1 the free bytes on the disk, and anything else
// the bytes free to the caller. A failure raises the runtime number that FsoErrorFor gives.
ULARGE_INTEGER SpaceOf(char letter, int which) {
  ULARGE_INTEGER caller{}, total{}, free{};
  if (!GetDiskFreeSpaceExA(windows_path::DriveRoot(letter).c_str(), &caller, &total, &free))
    detail::RaiseFsoError(GetLastError());
  return which == 0 ? total : which == 1 ? free : caller;
}

// The one entry a path names; `missing` when it does not exist.
WIN32_FIND_DATAA FindEntry(const std::string& path, std::int32_t missing) {
  WIN32_FIND_DATAA data{};
  HANDLE search = FindFirstFileA(path.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    // A missing file or folder raises the caller's own `missing` number, and every other error
    // goes through the error table. RaiseFsoError does not return.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) RaiseRuntimeError(missing);
    detail::RaiseFsoError(error);
  }
  // Only the first match is read, and the search is closed right away.
  FindClose(search);
  return data;
}

// Used as an existence check too: the callers that ignore the value rely on it raising `missing`.
std::uint32_t AttributesOf(const std::string& path, std::int32_t missing) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) RaiseRuntimeError(missing);
    detail::RaiseFsoError(error);
  }
  return attributes;
}

}  // namespace

DriveKind Drive::DriveType() const {
  UINT type = GetDriveTypeA(windows_path::DriveRoot(letter_).c_str());
  // GetDriveTypeA's 2 to 6 are shifted down by one, so a fixed drive's 3 becomes DriveKind 2. Both
  // 0 and 1, and anything above 6, give Unknown.
  return type >= 2 && type <= 6 ? static_cast<DriveKind>(type - 1) : DriveKind::Unknown;
}

bool Drive::IsReady() const {
  Machine* machine = CurrentMachine();
  // The answer comes from the machine's description and not from the drive. With no machine, or no
  // drive described for the letter, it is false.
  const DriveDescription* drive = machine ? machine->description().drive(letter_) : nullptr;
  return drive && drive->mediaPresent;
}

std::string Drive::VolumeName() const {
  // A volume with no label gives an empty string, because the buffer starts empty.
  char label[MAX_PATH] = "";
  if (!GetVolumeInformationA(windows_path::DriveRoot(letter_).c_str(), label, sizeof label, nullptr, nullptr, nullptr,
                             nullptr, 0))
    detail::RaiseFsoError(GetLastError());
  return label;
}

std::string Drive::FileSystem() const {
  char name[MAX_PATH] = "";
  if (!GetVolumeInformationA(windows_path::DriveRoot(letter_).c_str(), nullptr, 0, nullptr, nullptr, nullptr, name,
                             sizeof name))
    detail::RaiseFsoError(GetLastError());
  return name;
}

std::uint64_t Drive::TotalSize() const { return SpaceOf(letter_, 0).QuadPart; }
std::uint64_t Drive::FreeSpace() const { return SpaceOf(letter_, 1).QuadPart; }
std::uint64_t Drive::AvailableSpace() const { return SpaceOf(letter_, 2).QuadPart; }

// Taken from the path string alone, so it needs no file on the host.
std::string File::Name() const { return windows_path::FileName(path_); }

std::uint64_t File::Size() const {
  WIN32_FIND_DATAA data = FindEntry(path_, kFileNotFound);
  // The size is put together from the two 32-bit halves of the find data.
  return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

std::uint32_t File::Attributes() const { return AttributesOf(path_, kFileNotFound); }

forms::Date File::DateLastModified() const {
  return files::LocalDateOfFileTime(FindEntry(path_, kFileNotFound).ftLastWriteTime);
}

std::string Folder::Name() const {
  // A drive root has an empty name.
  return windows_path::IsDriveRoot(path_) ? std::string() : windows_path::FileName(path_);
}

std::uint64_t Folder::Size() const {
  // Checked first, so a missing folder raises kPathNotFound instead of giving a size of 0.
  AttributesOf(path_, kPathNotFound);
  // Depth-first, one folder's listing at a time.
  std::uint64_t total = 0;
  std::vector<std::string> pending{path_};
  std::vector<detail::Listed> entries;
  while (!pending.empty()) {
    std::string folder = std::move(pending.back());
    pending.pop_back();
    // List clears `entries`, so a folder that cannot be listed, even one gone since it was pushed,
    // adds nothing and is skipped. Example: two files of 10 and 20 bytes and a subfolder holding 5
    // bytes total 35.
    if (detail::List(windows_path::Join(folder, "*"), entries) != ERROR_SUCCESS) continue;
    for (const auto& entry : entries) {
      if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY)
        pending.push_back(windows_path::Join(folder, entry.name));
      else
        total += entry.size;
    }
  }
  return total;
}

std::uint32_t Folder::Attributes() const { return AttributesOf(path_, kPathNotFound); }

forms::Date Folder::DateLastModified() const {
  // A drive root is only checked for existence and gets date 0, instead of being looked up as an
  // entry.
  if (windows_path::IsDriveRoot(path_)) {
    AttributesOf(path_, kPathNotFound);
    return 0;
  }
  return files::LocalDateOfFileTime(FindEntry(path_, kPathNotFound).ftLastWriteTime);
}

}  // namespace platform::scripting
