#pragma once
// Whole-file reads and writes over the kernel32 file calls. A file that
// must survive a crash is replaced through WriteFileContent instead.
#include <cstdint>
#include <string>
#include <vector>

using FileBytes = std::vector<std::uint8_t>;

// The whole file (an empty file gives no bytes); false when it cannot be read.
bool ReadWholeFile(const std::string& path, FileBytes& bytes);
// Creates or truncates the file and writes the bytes; a failed write leaves
// no file behind.
bool WriteWholeFile(const std::string& path, const FileBytes& bytes);
// The name an earlier release kept an old output under while a new one
// took its place (found and put back after a crash).
std::string SetAsideName(const std::string& output);
