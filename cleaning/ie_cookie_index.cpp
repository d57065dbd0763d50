/*
 * Walks an index file in fixed-size blocks and hands each record block whose first four bytes are
 * "URL " or "LEAK" to a visitor. ForEachCookieRecord reads each block, CookieRecordText turns the
 * block's text area into blank-separated words, and SplitCookieRecord splits those words into two
 * parts.
 */
#include "cleaning/ie_cookie_index.h"

#include "cleaning/file_actions.h"
#include "platform/files/runtime_files.h"

namespace cleaning {

std::string CookieRecordText(std::string_view area) {
  std::string text;
  bool previousPrintable = true;
  // Bytes 33 to 126 are kept, and a run of NULs after them becomes one blank. Other bytes, such as
  // space, other control bytes and bytes above 126, are dropped and leave the run state unchanged.
  // Because the flag starts true, a leading NUL gives a leading blank. For example, "a\0\0b\0"
  // becomes "a b ".
  for (unsigned char byte : area) {
    if (byte >= 33 && byte <= 126) {
      text += static_cast<char>(byte);
      previousPrintable = true;
    } else if (byte == 0) {
      if (previousPrintable) text += ' ';
      previousPrintable = false;
    }
  }
  return text;
}

CookieRecordParts SplitCookieRecord(const std::string& recordText) {
  std::size_t at = recordText.find('@');
  // Text before the first '@' is dropped. If there is no '@', the whole text is used.
  std::string address = "http://" + (at == std::string::npos ? recordText : recordText.substr(at + 1));
  std::size_t blank = address.find(' ');
  if (blank == std::string::npos) return {"", address};
  return {address.substr(0, blank + 1), address.substr(blank + 1)};
}

void ForEachCookieRecord(const std::string& path, const std::function<void(const CookieRecordParts&)>& visit) {
  namespace vb = platform::vb;
  // Opening for Binary would create a missing index.
  if (!FileExists(path)) return;
  FileNumber file(path, vb::OpenMode::Binary, vb::OpenAccess::Read);
  const std::int64_t length = vb::Lof(file.get());
  // Only whole blocks that end within the file are read, so a short tail is ignored.
  for (std::int64_t at = kCookieIndexFirstBlock; at + static_cast<std::int64_t>(kCookieIndexBlock) <= length;
       at += kCookieIndexBlock) {
    std::string block(kCookieIndexBlock, '\0');
    // Get takes a 1-based position, hence the +1.
    vb::Get(file.get(), at + 1, block);
    std::string_view signature(block.data(), 4);
    if (signature != "URL " && signature != "LEAK") continue;
    visit(
        SplitCookieRecord(CookieRecordText(std::string_view(block).substr(kCookieIndexTextAt, kCookieIndexTextSize))));
  }
}

}  // namespace cleaning
