/*
 * Reads whole files, and writes or wipes them over their own disk blocks through kernel32 calls.
 * WriteAt does every write in chunks, taking data from the given bytes or from a static zero
 * buffer. FillInPlace orders the zeroing, writing, flushing and truncation. The public calls wrap
 * it in an exclusive handle that FileHandle closes when its scope ends.
 */
#include "support/whole_files.h"

#include <algorithm>

#include "platform/files/kernel32_files.h"

namespace {

// Closes a file handle when the step ends.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (valid()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

constexpr DWORD kChunk = 1 << 16;

// Writes `size` bytes at `offset`: from `bytes`, or zeros when it is empty.
DWORD WriteAt(HANDLE file, std::uint64_t offset, std::string_view bytes, std::uint64_t size) {
  LONG high = static_cast<LONG>(offset >> 32);
  // INVALID_SET_FILE_POINTER can also be the valid low half of a large offset, so a failure counts
  // only when the last error is set. E.g. offset 0x100000010 moves with high 1 and low 0x10.
  if (SetFilePointer(file, static_cast<LONG>(offset & 0xFFFFFFFFu), &high, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
      GetLastError() != ERROR_SUCCESS)
    return GetLastError();
  static const std::string zeros(kChunk, '\0');
  for (std::uint64_t done = 0; done < size;) {
    // E.g. 150000 bytes go out as 65536, 65536 and 18928.
    DWORD count = static_cast<DWORD>(std::min<std::uint64_t>(kChunk, size - done));
    const char* data = bytes.empty() ? zeros.data() : bytes.data() + done;
    DWORD written = 0;
    if (!WriteFile(file, data, count, &written, nullptr)) return GetLastError();
    // A short write is taken to mean a full disk.
    if (written != count) return ERROR_DISK_FULL;
    done += count;
  }
  return ERROR_SUCCESS;
}

std::uint64_t SizeOf(HANDLE file) {
  DWORD high = 0;
  DWORD low = GetFileSize(file, &high);
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

DWORD Flushed(HANDLE file) { return FlushFileBuffers(file) ? ERROR_SUCCESS : GetLastError(); }

DWORD FillInPlace(HANDLE file, std::string_view bytes) {
  const std::uint64_t oldSize = SizeOf(file), newSize = bytes.size();
  DWORD error = ERROR_SUCCESS;
  // Growing the file first with flushed zeros makes the disk claim every block before any text is
  // written.
  if (newSize > oldSize) {
    error = WriteAt(file, oldSize, {}, newSize - oldSize);
    if (!error) error = Flushed(file);
  }
  if (!error) error = WriteAt(file, 0, bytes, newSize);
  if (!error && oldSize > newSize) error = WriteAt(file, newSize, {}, oldSize - newSize);
  if (!error) error = Flushed(file);
  // E.g. old size 100 and new size 40: text goes at 0–39 and zeros at 40–99, then a flush, then
  // the file is cut at 40.
  if (!error && oldSize > newSize) {
    if (SetFilePointer(file, static_cast<LONG>(newSize), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !SetEndOfFile(file))
      error = GetLastError();
  }
  return error;
}

}  // namespace

DWORD WriteWholeFileInPlace(const std::string& path, std::string_view bytes) {
  DWORD error = ERROR_SUCCESS;
  {
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return GetLastError();
    error = FillInPlace(file.get(), bytes);
    if (error) {
      WriteAt(file.get(), 0, {}, SizeOf(file.get()));
      FlushFileBuffers(file.get());
    }
  }
  if (error) DeleteFileA(path.c_str());
  return error;
}

DWORD ZeroFileInPlace(const std::string& path) {
  FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return GetLastError() == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : GetLastError();
  DWORD error = WriteAt(file.get(), 0, {}, SizeOf(file.get()));
  if (!error) error = Flushed(file.get());
  return error;
}

bool ReadWholeFile(const std::string& path, FileBytes& bytes) {
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file.valid()) return false;
  DWORD high = 0;
  DWORD size = GetFileSize(file.get(), &high);
  // Files of 4 GiB or more, whose high part is set, are refused.
  if (size == INVALID_FILE_SIZE || high != 0) return false;
  bytes.assign(size, 0);
  if (size == 0) return true;
  DWORD read = 0;
  return ReadFile(file.get(), bytes.data(), size, &read, nullptr) && read == size;
}

// E.g. out.dat gives out.dat.~old.
std::string SetAsideName(const std::string& output) { return output + ".~old"; }
