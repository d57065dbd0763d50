/*
 * Answers existence with one attribute query per call, split on the directory bit, so one path is
 * never reported as both a folder and a file.
 */
#include "platform/files/existing_paths.h"

#include "platform/files/kernel32_files.h"

namespace platform::files {
namespace {

// The attributes, or nothing when the path names nothing.
bool AttributesOf(const std::string& path, DWORD& attributes) {
  attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool IsExistingFolder(const std::string& path) {
  DWORD attributes = 0;
  return AttributesOf(path, attributes) && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsExistingFile(const std::string& path) {
  DWORD attributes = 0;
  return AttributesOf(path, attributes) && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace platform::files
