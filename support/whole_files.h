#pragma once
// Whole-file reads and writes over the kernel32 file calls. A file that
// must survive a crash is replaced through WriteFileContent instead.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/wintypes.h"

using FileBytes = std::vector<std::uint8_t>;

// The whole file (an empty file gives no bytes); false when it cannot be read.
bool ReadWholeFile(const std::string& path, FileBytes& bytes);
// Files whose text must leave no earlier copy on the disk (clear text of
// enciphered data) are written and wiped where they lie, never through a
// temporary file and a rename, whose freed blocks would keep the old text.
//
// Writes `bytes` as the whole of `path`, created when missing: the blocks
// are first taken with zeros and flushed, then the text goes over them and
// is flushed, so a full disk stops the write before any text reaches it.
// An existing file is written over its own blocks; a shorter text zeroes
// the rest, flushed, before the file is cut. On failure what the file holds
// is overwritten with zeros and the file removed. 0, or the Win32 error.
DWORD WriteWholeFileInPlace(const std::string& path, std::string_view bytes);
// Overwrites every byte of `path` with zeros where it lies, flushed; 0 (a
// missing file too), or the Win32 error.
DWORD ZeroFileInPlace(const std::string& path);

// The name an earlier release kept an old output under while a new one
// took its place (found and put back after a crash).
std::string SetAsideName(const std::string& output);
