#pragma once
// Test seams of the files area, acting on the bound machine: files held by
// "another process", in-use images, the write budget, a host file system
// that fills before the drive does, drives whose media or protection
// change while the program runs.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/base/wintypes.h"
#include "platform/files/file_system.h"

namespace platform::files {

// Holds an existing file open elsewhere with deny-write or deny-all sharing.
DWORD HoldFileByOtherProcess(std::string_view windowsPath, HoldMode mode);
DWORD ReleaseHeldFile(std::string_view windowsPath);
// Marks a file as a loaded image (deleting gives 5, writing 32).
DWORD MarkFileInUse(std::string_view windowsPath);
// Bytes the rest of a test may write to the machine (none = unlimited).
void SetWriteBudget(std::optional<std::uint64_t> bytes);
// The most bytes (in whole clusters) a drive held at once since the last
// reset; 0 without a machine.
std::uint64_t PeakUsedBytes(char drive);
void ResetPeakUsedBytes(char drive);
// How many times the bound machine read a folder's entries from the host
// (0 without a machine).
std::uint64_t FolderReads();
// The host file system under `drive` takes `bytes` more, then fails writes
// with ENOSPC as a full host disk does (deletions give room back);
// nullopt: no such limit.
void SetHostRoom(char drive, std::optional<std::uint64_t> bytes);
// Takes a drive's media out (21 from then on) or puts it back, and sets or
// clears its write protection (19 for writes), in the middle of whatever
// runs. False for an unmapped letter or without a machine.
bool ChangeDrive(char drive, bool mediaPresent, bool readOnly);

}  // namespace platform::files
