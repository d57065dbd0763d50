// TextStream: reading and writing text files, ANSI or UTF-16LE.
#include "platform/base/runtime_error.h"
#include "platform/files/file_system_object.h"
#include "platform/files/fso_support.h"
#include "platform/files/handle_stream.h"
#include "platform/files/utf16_text.h"

namespace platform::scripting {
namespace {

// A unicode reader skips this mark when the file starts with it; a unicode writer adds it only to
// an empty file.
constexpr std::string_view kByteOrderMark = "\xFF\xFE";

}  // namespace

TextStream::TextStream(std::unique_ptr<files::HandleStream> stream, IOMode mode, bool unicode)
    : stream_(std::move(stream)), mode_(mode), unicode_(unicode) {
  if (!unicode_) return;
  // The first two bytes are consumed, and the position goes back to 0 unless they were the mark,
  // so a file without one is read from its start.
  if (mode_ == IOMode::ForReading) {
    std::string first;
    stream_->Read(2, first);
    if (first != kByteOrderMark) stream_->Seek(0);
  } else if (stream_->Size() == 0) {
    // A non-empty unicode file gets no second mark, so appending does not put one mid-file.
    if (DWORD error = stream_->Write(kByteOrderMark)) detail::RaiseFsoError(error);
  }
}

TextStream::TextStream(TextStream&&) noexcept = default;
TextStream& TextStream::operator=(TextStream&&) noexcept = default;
TextStream::~TextStream() = default;

files::HandleStream& TextStream::Reading() {
  // A closed stream or the wrong mode raises kBadFileMode; Writing accepts every mode except
  // ForReading.
  if (!stream_ || mode_ != IOMode::ForReading) RaiseRuntimeError(kBadFileMode);
  return *stream_;
}

files::HandleStream& TextStream::Writing() {
  if (!stream_ || mode_ == IOMode::ForReading) RaiseRuntimeError(kBadFileMode);
  return *stream_;
}

// Returns one Windows-1252 byte as 0..255, or -1 at the end. In unicode mode it reads one
// little-endian unit, so bytes 41 00 give 'A', and a unit with no byte gives '?'.
int TextStream::NextChar(files::HandleStream& in) {
  if (!unicode_) return in.Next();
  int low = in.Next();
  if (low < 0) return -1;
  int high = in.Next();
  if (high < 0) return -1;  // a lone last byte is no character
  return static_cast<unsigned char>(files::UnitToCp1252(static_cast<char16_t>(low | (high << 8))));
}

// In unicode mode this reads a character and seeks back, so the position is unchanged.
int TextStream::PeekChar(files::HandleStream& in) {
  if (!unicode_) return in.Peek();
  std::uint64_t at = in.position();
  int c = NextChar(in);
  in.Seek(at);
  return c;
}

bool TextStream::AtEndOfStream() { return PeekChar(Reading()) < 0; }

// Only LF ends a line: a CR just before it is dropped, a lone CR stays in the line, and a last
// line without LF is returned whole.
std::string TextStream::ReadLine() {
  files::HandleStream& in = Reading();
  if (PeekChar(in) < 0) RaiseRuntimeError(kInputPastEndOfFile);
  std::string line;
  for (int c = NextChar(in); c >= 0; c = NextChar(in)) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      break;
    }
    line += static_cast<char>(c);
  }
  return line;
}

// Past the end the text is just shorter than count, and only a stream already at its end raises; a
// count of 0 with data left returns "".
std::string TextStream::Read(std::int64_t count) {
  files::HandleStream& in = Reading();
  if (count < 0) RaiseRuntimeError(kInvalidProcedureCall);
  if (PeekChar(in) < 0) RaiseRuntimeError(kInputPastEndOfFile);
  std::string text;
  for (std::int64_t i = 0; i < count; ++i) {
    int c = NextChar(in);
    if (c < 0) break;
    text += static_cast<char>(c);
  }
  return text;
}

std::string TextStream::ReadAll() {
  files::HandleStream& in = Reading();
  if (PeekChar(in) < 0) RaiseRuntimeError(kInputPastEndOfFile);
  std::string text;
  if (!unicode_) {
    // ANSI text is read in 64 KiB chunks until Read returns 0.
    while (in.Read(1 << 16, text) > 0) {
    }
    return text;
  }
  for (int c = NextChar(in); c >= 0; c = NextChar(in)) text += static_cast<char>(c);
  return text;
}

void TextStream::Write(std::string_view text) {
  files::HandleStream& out = Writing();
  std::string bytes = unicode_ ? files::Cp1252ToUtf16Le(text) : std::string(text);
  if (DWORD error = out.Write(bytes)) detail::RaiseFsoError(error);
}

// Lines end in CR LF, which ReadLine strips again.
void TextStream::WriteLine(std::string_view text) { Write(std::string(text) + "\r\n"); }

// After this, every read or write raises kBadFileMode.
void TextStream::Close() { stream_.reset(); }

}  // namespace platform::scripting
