/*
 * Routes whole-file reads, writes and the scratch sweep to the file system currently in use. With
 * none, reads and writes fail with ERROR_NOT_READY and the sweep does nothing.
 */
#include "platform/files/file_content.h"

#include "platform/base/host_file.h"
#include "platform/files/file_operations.h"

namespace platform::files {

DWORD ReadFileContent(std::string_view windowsPath, std::string& bytes) {
  FileSystem* fs = CurrentFileSystem();
  if (!fs) return ERROR_NOT_READY;
  return ReadContent(*fs, windowsPath, bytes);
}

DWORD WriteFileContent(std::string_view windowsPath, std::string_view bytes) {
  FileSystem* fs = CurrentFileSystem();
  if (!fs) return ERROR_NOT_READY;
  return WriteContent(*fs, windowsPath, bytes);
}

void SweepScratchFiles() {
  if (FileSystem* fs = CurrentFileSystem()) platform::SweepScratchFiles(fs->scratchFolder());
}

}  // namespace platform::files
