// Open, Close and the statements on open file numbers.
#include <algorithm>
#include <cstring>

#include "platform/base/runtime_error.h"
#include "platform/files/kernel32_files.h"
#include "platform/files/runtime_file_table.h"
#include "platform/runtime/conversions.h"

namespace platform::vb {
namespace {

using detail::OpenFile;
using detail::Table;

// Every open below shares both reading and writing, so one path can be held under several file
// numbers at once.
constexpr DWORD kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Valid file numbers run from 1 to kMaxFileNumber. Zero, negatives and anything above raise
// kBadFileNameOrNumber.
void CheckNumber(int fileNumber) {
  if (fileNumber < 1 || fileNumber > kMaxFileNumber) RaiseRuntimeError(kBadFileNameOrNumber);
}

// The table is indexed by the file number itself, so slot 0 is never used. A number in range that
// is not open raises the same error as one out of range.
OpenFile& Use(int fileNumber) {
  CheckNumber(fileNumber);
  auto& file = Table().files[static_cast<std::size_t>(fileNumber)];
  if (!file) RaiseRuntimeError(kBadFileNameOrNumber);
  return *file;
}

// Line Input, Input and Input # need a readable file opened for Input or Binary. Output, Append
// and Random raise kBadFileMode, and so does a Binary file opened with write access only.
OpenFile& UseForText(int fileNumber) {
  OpenFile& file = Use(fileNumber);
  if (!file.canRead || (file.mode != OpenMode::Input && file.mode != OpenMode::Binary)) RaiseRuntimeError(kBadFileMode);
  return file;
}

// Print # and Write # take only Output or Append files.
OpenFile& UseForPrint(int fileNumber) {
  OpenFile& file = Use(fileNumber);
  if (file.mode != OpenMode::Output && file.mode != OpenMode::Append) RaiseRuntimeError(kBadFileMode);
  return file;
}

// Only the mode is checked here. GetBytes and PutBytes check canRead and canWrite themselves and
// raise kPathFileAccessError.
OpenFile& UseForRecords(int fileNumber) {
  OpenFile& file = Use(fileNumber);
  if (file.mode != OpenMode::Binary && file.mode != OpenMode::Random) RaiseRuntimeError(kBadFileMode);
  return file;
}

// Any nonzero Win32 result of the write becomes a runtime error through the common mapping.
void WriteOrRaise(OpenFile& file, std::string_view bytes) {
  if (DWORD error = file.stream.Write(bytes)) detail::RaiseForWin32(error);
}

// Opens for reading and writing when allowed, else for reading: what a
// Binary or Random open without an Access clause does.
DWORD OpenEitherWay(OpenFile& file, const std::string& path) {
  // The first try uses OPEN_ALWAYS, so a missing file is created for reading and writing. When
  // both tries fail, this first error is the one returned, not the fallback's.
  DWORD first = file.stream.Open(path, GENERIC_READ | GENERIC_WRITE, kShareReadWrite, OPEN_ALWAYS);
  if (first == ERROR_SUCCESS) {
    file.canRead = file.canWrite = true;
    return ERROR_SUCCESS;
  }
  // The read-only fallback uses OPEN_EXISTING, so it never creates a file. canWrite stays false,
  // and a later Put raises.
  if (file.stream.Open(path, GENERIC_READ, kShareReadWrite, OPEN_EXISTING) == ERROR_SUCCESS) {
    file.canRead = true;
    return ERROR_SUCCESS;
  }
  return first;
}

// canRead and canWrite are set before the open is tried. On failure they hold the requested
// rights, but Open then discards the whole record. An Access clause that contradicts the mode
// raises kBadFileMode before anything is opened.
DWORD OpenStream(OpenFile& file, const std::string& path, OpenMode mode, OpenAccess access) {
  auto open = [&](bool read, bool write, DWORD disposition) {
    file.canRead = read;
    file.canWrite = write;
    DWORD rights = (read ? GENERIC_READ : 0) | (write ? GENERIC_WRITE : 0);
    return file.stream.Open(path, rights, kShareReadWrite, disposition);
  };
  switch (mode) {
    case OpenMode::Input:
      if (access == OpenAccess::Write || access == OpenAccess::ReadWrite) RaiseRuntimeError(kBadFileMode);
      return open(true, false, OPEN_EXISTING);
    case OpenMode::Output:
    case OpenMode::Append: {
      if (access == OpenAccess::Read) RaiseRuntimeError(kBadFileMode);
      // Output creates or truncates the file (CREATE_ALWAYS). Append keeps the contents
      // (OPEN_ALWAYS) and moves to the current size, so writing to a 120-byte file starts at
      // offset 120.
      DWORD error = open(false, true, mode == OpenMode::Output ? CREATE_ALWAYS : OPEN_ALWAYS);
      if (error == ERROR_SUCCESS && mode == OpenMode::Append) file.stream.Seek(file.stream.Size());
      return error;
    }
    case OpenMode::Binary:
    case OpenMode::Random:
      switch (access) {
        case OpenAccess::Default: return OpenEitherWay(file, path);
        case OpenAccess::Read: return open(true, false, OPEN_EXISTING);
        case OpenAccess::Write: return open(false, true, OPEN_ALWAYS);
        case OpenAccess::ReadWrite: return open(true, true, OPEN_ALWAYS);
      }
  }
  // Reached only by a mode or access value that neither switch handles.
  return ERROR_INVALID_PARAMETER;
}

// Program positions are 1-based. Record n of a Random file starts at (n-1)*recordLength, and byte
// n of a Binary file at n-1; record 3 with Len 128 starts at byte 256. With no position the
// stream's current position is used. A position of 0 or less raises kBadRecordNumber.
std::uint64_t StartOf(const OpenFile& file, std::optional<std::int64_t> position) {
  if (!position) return file.stream.position();
  if (*position < 1) RaiseRuntimeError(kBadRecordNumber, "Bad record number");
  auto index = static_cast<std::uint64_t>(*position - 1);
  return file.mode == OpenMode::Random ? index * static_cast<std::uint64_t>(file.recordLength) : index;
}

// Only Random files limit the size, to the record length. Binary Get and Put move any number of
// bytes.
void CheckRecordSize(const OpenFile& file, std::size_t size) {
  if (file.mode == OpenMode::Random && size > static_cast<std::size_t>(file.recordLength))
    RaiseRuntimeError(kBadRecordLength, "Bad record length");
}

// After a Get or Put: the next record (Random) or the next byte (Binary).
void MovePast(OpenFile& file, std::uint64_t start, std::size_t size) {
  // Random always advances one whole record, whatever the size moved. A 10-byte Put to record 1
  // with Len 128 leaves the position at 128, not 10.
  file.stream.Seek(start + (file.mode == OpenMode::Random ? static_cast<std::uint64_t>(file.recordLength) : size));
}

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// After an Input # item: blanks, then one comma or one line end.
void SkipItemSeparator(files::HandleStream& in) {
  while (IsBlank(in.Peek())) in.Next();
  // Only one separator is consumed, and "\r\n" counts as one line end. Otherwise the "\n" left
  // behind would read as an empty item.
  int c = in.Peek();
  if (c == ',') {
    in.Next();
  } else if (c == '\r') {
    in.Next();
    if (in.Peek() == '\n') in.Next();
  } else if (c == '\n') {
    in.Next();
  }
}

// Follows a quoted or # item: text after the closing mark, up to the next comma or line end, is
// dropped. For example, "abc"def, gives abc.
void SkipToSeparator(files::HandleStream& in) {
  for (int c = in.Peek(); c >= 0 && c != ',' && !IsLineEnd(c); c = in.Peek()) in.Next();
}

// Reads up to (not including) `end`; false when the file ended first.
bool ReadUntil(files::HandleStream& in, char end, std::string& out) {
  for (int c = in.Next(); c >= 0; c = in.Next()) {
    if (c == end) return true;
    out += static_cast<char>(c);
  }
  return false;
}

}  // namespace

// Returns the lowest unused number from 1 upward. When every number is in use it raises
// kTooManyFiles.
int FreeFile() {
  auto& table = Table();
  for (int n = 1; n <= kMaxFileNumber; ++n)
    if (!table.files[static_cast<std::size_t>(n)]) return n;
  RaiseRuntimeError(kTooManyFiles);
}

// Checks run in this order: number range, number already open, record length 1 to 32767 (for every
// mode), then the path's drive. The slot is filled only after OpenStream succeeds, so a failed
// open leaves the number free.
void Open(std::string_view path, OpenMode mode, int fileNumber, OpenAccess access, int recordLength) {
  CheckNumber(fileNumber);
  auto& slot = Table().files[static_cast<std::size_t>(fileNumber)];
  if (slot) RaiseRuntimeError(kFileAlreadyOpen);
  if (recordLength < 1 || recordLength > 32767) RaiseRuntimeError(kInvalidProcedureCall);
  detail::CheckDriveOf(path);
  auto file = std::make_unique<OpenFile>();
  file->mode = mode;
  file->recordLength = recordLength;
  if (DWORD error = OpenStream(*file, detail::CString(path), mode, access)) detail::RaiseForWin32(error);
  slot = std::move(file);
}

int Open(std::string_view path, OpenMode mode, OpenAccess access, int recordLength) {
  int fileNumber = FreeFile();
  Open(path, mode, fileNumber, access, recordLength);
  return fileNumber;
}

// A number in range that is not open is closed with no error. Resetting the slot makes the number
// free again for FreeFile.
void Close(int fileNumber) {
  CheckNumber(fileNumber);
  Table().files[static_cast<std::size_t>(fileNumber)].reset();
}

void Close() { Table().CloseAll(); }

// Raises only when nothing at all is left. A line ends at "\r", with one following "\n" also
// consumed, or at end of file. The terminator is not returned, and a lone "\n" stays inside the
// line.
std::string LineInput(int fileNumber) {
  files::HandleStream& in = UseForText(fileNumber).stream;
  if (in.Peek() < 0) RaiseRuntimeError(kInputPastEndOfFile);
  std::string line;
  for (int c = in.Next(); c >= 0; c = in.Next()) {
    if (c == '\r') {
      if (in.Peek() == '\n') in.Next();
      break;
    }
    line += static_cast<char>(c);
  }
  return line;
}

std::string Input(std::int64_t count, int fileNumber) {
  OpenFile& file = UseForText(fileNumber);
  if (count < 0) RaiseRuntimeError(kInvalidProcedureCall);
  std::uint64_t at = file.stream.position(), size = file.stream.Size();
  // The first test keeps size - at from wrapping around. At position 90 of a 100-byte file, a
  // count of 10 succeeds and 11 raises before anything is read.
  if (at > size || static_cast<std::uint64_t>(count) > size - at) RaiseRuntimeError(kInputPastEndOfFile);
  std::string bytes;
  file.stream.Read(static_cast<std::size_t>(count), bytes);
  return bytes;
}

// After the leading blanks, an item is one of three forms. A quoted "..." item is text. A #...#
// item goes through ParseHashField, but is kept as text with its marks when that gives an empty
// item. A bare item runs to a comma or line end, loses trailing blanks and becomes a number when
// ParseNumber accepts it. An empty bare field, as between two commas, yields a default FileItem.
FileItem InputItem(int fileNumber) {
  files::HandleStream& in = UseForText(fileNumber).stream;
  while (IsBlank(in.Peek())) in.Next();
  int first = in.Peek();
  if (first < 0) RaiseRuntimeError(kInputPastEndOfFile);
  FileItem item;
  if (first == '"' || first == '#') {
    in.Next();
    std::string inside;
    // The end-of-file result is ignored, so an unclosed quote yields the rest of the file.
    ReadUntil(in, static_cast<char>(first), inside);
    if (first == '"') {
      item = FileItem(std::move(inside));
    } else {
      item = ParseHashField(inside);
      if (item.isEmpty()) item = FileItem("#" + inside + "#");
    }
    SkipToSeparator(in);
  } else {
    std::string bare;
    for (int c = in.Peek(); c >= 0 && c != ',' && !IsLineEnd(c); c = in.Peek()) bare += static_cast<char>(in.Next());
    while (!bare.empty() && IsBlank(static_cast<unsigned char>(bare.back()))) bare.pop_back();
    if (!bare.empty()) {
      std::optional<double> number = ParseNumber(bare);
      item = number ? FileItem(*number) : FileItem(std::move(bare));
    }
  }
  SkipItemSeparator(in);
  return item;
}

// Items are read in order. A raise partway through discards the items already read.
std::vector<FileItem> InputItems(int fileNumber, std::size_t count) {
  std::vector<FileItem> items;
  for (std::size_t i = 0; i < count; ++i) items.push_back(InputItem(fileNumber));
  return items;
}

// The column persists on the file between Print calls and is stored only after the write succeeds.
// A list that ends in a separator leaves out the "\r\n", so the next Print continues on the same
// line.
void Print(int fileNumber, std::initializer_list<PrintArg> items) {
  OpenFile& file = UseForPrint(fileNumber);
  constexpr std::size_t kZoneWidth = 14;
  std::string out;
  std::size_t column = file.column;
  bool endsWithSeparator = false;
  for (const PrintArg& arg : items) {
    if (const auto* separator = std::get_if<PrintSeparator>(&arg.value())) {
      endsWithSeparator = true;
      if (*separator == PrintSeparator::Zone) {
        // Pads to the next multiple of 14: from column 5 it adds 9 spaces to reach 14, and from
        // column 14 it goes to 28. The other separator adds nothing.
        std::size_t next = (column / kZoneWidth + 1) * kZoneWidth;
        out.append(next - column, ' ');
        column = next;
      }
      continue;
    }
    endsWithSeparator = false;
    std::string text = PrintText(std::get<FileItem>(arg.value()));
    // A CR or LF inside the text restarts the column count, so zones after it line up from the new
    // line.
    for (char c : text) column = (c == '\r' || c == '\n') ? 0 : column + 1;
    out += text;
  }
  if (!endsWithSeparator) {
    out += "\r\n";
    column = 0;
  }
  WriteOrRaise(file, out);
  file.column = column;
}

void PrintLine(int fileNumber, std::string_view text) { Print(fileNumber, {std::string(text)}); }

// Items are joined by bare commas, each in WriteText form. The line always ends in "\r\n", so the
// column returns to 0.
void Write(int fileNumber, std::initializer_list<FileItem> items) {
  OpenFile& file = UseForPrint(fileNumber);
  std::string out;
  bool first = true;
  for (const FileItem& item : items) {
    if (!first) out += ',';
    first = false;
    out += WriteText(item);
  }
  out += "\r\n";
  WriteOrRaise(file, out);
  file.column = 0;
}

void GetBytes(int fileNumber, std::optional<std::int64_t> position, void* data, std::size_t size) {
  OpenFile& file = UseForRecords(fileNumber);
  if (!file.canRead) RaiseRuntimeError(kPathFileAccessError);
  CheckRecordSize(file, size);
  std::uint64_t start = StartOf(file, position);
  // Records are read fresh: another number may have written them.
  file.stream.Refresh();
  file.stream.Seek(start);
  std::string bytes;
  std::size_t got = file.stream.Read(size, bytes);
  // A short read sets pastEnd for Eof, and the missing bytes are filled with zeros. An 8-byte Get
  // at offset 96 of a 100-byte file copies 4 file bytes and 4 zeros. The position still moves past
  // the whole size or record.
  file.pastEnd = got < size;
  bytes.resize(size, '\0');
  if (size) std::memcpy(data, bytes.data(), size);
  MovePast(file, start, size);
}

// pastEnd is left as the last Get or Seek set it.
void PutBytes(int fileNumber, std::optional<std::int64_t> position, const void* data, std::size_t size) {
  OpenFile& file = UseForRecords(fileNumber);
  if (!file.canWrite) RaiseRuntimeError(kPathFileAccessError);
  CheckRecordSize(file, size);
  std::uint64_t start = StartOf(file, position);
  file.stream.Seek(start);
  WriteOrRaise(file, std::string_view(static_cast<const char*>(data), size));
  MovePast(file, start, size);
}

// The string's current length decides how many bytes are read, so an empty string reads nothing.
void Get(int fileNumber, std::int64_t position, std::string& bytes) {
  GetBytes(fileNumber, position, bytes.data(), bytes.size());
}
void Get(int fileNumber, std::string& bytes) { GetBytes(fileNumber, std::nullopt, bytes.data(), bytes.size()); }
void Put(int fileNumber, std::int64_t position, std::string_view bytes) {
  PutBytes(fileNumber, position, bytes.data(), bytes.size());
}
void Put(int fileNumber, std::string_view bytes) { PutBytes(fileNumber, std::nullopt, bytes.data(), bytes.size()); }

// For Input files, Eof compares position and size. For Binary and Random it reports whether the
// last Get came up short, which Seek clears. Any other mode always reports true.
bool Eof(int fileNumber) {
  OpenFile& file = Use(fileNumber);
  switch (file.mode) {
    case OpenMode::Input: return file.stream.position() >= file.stream.Size();
    case OpenMode::Binary:
    case OpenMode::Random: return file.pastEnd;
    default: return true;
  }
}

std::int64_t Lof(int fileNumber) { return static_cast<std::int64_t>(Use(fileNumber).stream.Size()); }

// Returns a 1-based result. For Random it is the record holding the position: byte 256 with Len
// 128 gives 3. For other modes it is the byte offset plus 1.
std::int64_t Seek(int fileNumber) {
  OpenFile& file = Use(fileNumber);
  auto at = static_cast<std::int64_t>(file.stream.position());
  return file.mode == OpenMode::Random ? at / file.recordLength + 1 : at + 1;
}

// Uses the same 1-based conversion as Get and Put, and clears the short-read flag that Eof
// reports.
void Seek(int fileNumber, std::int64_t position) {
  OpenFile& file = Use(fileNumber);
  file.stream.Seek(StartOf(file, position));
  file.pastEnd = false;
}

}  // namespace platform::vb
