// clsBlowfish's whole-file operations.
#include "platform/base/runtime_error.h"
#include "platform/files/existing_paths.h"
#include "platform/files/file_content.h"
#include "platform/files/kernel32_files.h"
#include "platform/files/resolved_file.h"
#include "support/clsBlowfish.h"
#include "support/whole_files.h"

namespace {

// Whether the two paths name one file of the machine.
bool SameFile(const std::string& a, const std::string& b) {
  platform::files::ResolvedFile first(a), second(b);
  return !first.error() && !second.error() && first.resolved().key == second.resolved().key;
}

}  // namespace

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
  const std::string data(bytes.begin(), bytes.end());
  // Clear text goes where the output lies, over the old output's blocks, so
  // no earlier clear text is left behind in freed ones (a failure removes
  // the output). Else, and onto its own input, it is replaced whole: the
  // old output stands until the new one is complete.
  if (!encipher && !SameFile(InFile, OutFile)) return WriteWholeFileInPlace(OutFile, data) == ERROR_SUCCESS;
  return platform::files::WriteFileContent(OutFile, data) == ERROR_SUCCESS;
}

bool clsBlowfish::EncryptFile(const std::string& InFile, const std::string& OutFile, bool Overwrite,
                              const std::string& Key) {
  return TransformFile(InFile, OutFile, Overwrite, Key, true);
}

bool clsBlowfish::DecryptFile(const std::string& InFile, const std::string& OutFile, bool Overwrite,
                              const std::string& Key) {
  return TransformFile(InFile, OutFile, Overwrite, Key, false);
}
