// clsBlowfish's whole-file operations.
#include "platform/base/runtime_error.h"
#include "platform/files/existing_paths.h"
#include "platform/files/file_content.h"
#include "platform/files/kernel32_files.h"
#include "support/clsBlowfish.h"
#include "support/whole_files.h"

bool clsBlowfish::TransformFile(const std::string& InFile, const std::string& OutFile, bool Overwrite,
                                const std::string& Key, bool encipher) {
  if (!platform::files::IsExistingFile(InFile)) return false;
  bool outExists = platform::files::IsExistingFile(OutFile);
  if (outExists && !Overwrite) return false;
  // A read-only output could not be replaced before either.
  if (outExists && (GetFileAttributesA(OutFile.c_str()) & FILE_ATTRIBUTE_READONLY)) return false;

  ByteArray bytes;
  // An empty input gives no file (the layout needs at least the head).
  if (!ReadWholeFile(InFile, bytes) || bytes.empty()) return false;
  try {
    if (encipher)
      EncryptByte(bytes, Key);
    else
      DecryptByte(bytes, Key);
  } catch (const platform::RuntimeError&) {
    return false;
  }
  // Replaced whole: the old output stands until the new one is complete.
  return platform::files::WriteFileContent(OutFile, std::string(bytes.begin(), bytes.end())) == ERROR_SUCCESS;
}

bool clsBlowfish::EncryptFile(const std::string& InFile, const std::string& OutFile, bool Overwrite,
                              const std::string& Key) {
  return TransformFile(InFile, OutFile, Overwrite, Key, true);
}

bool clsBlowfish::DecryptFile(const std::string& InFile, const std::string& OutFile, bool Overwrite,
                              const std::string& Key) {
  return TransformFile(InFile, OutFile, Overwrite, Key, false);
}
