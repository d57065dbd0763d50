/*
 * Turns paths read from the registry into comparable form and compares them with found files.
 * RegisteredPath replaces "%SystemRoot%" in any letter case with the given folder, expands other
 * environment strings, trims trailing blanks and drops a final all-digit component. SameFile
 * compares two paths directly and then by their 8.3 short forms. MayBeRegisteredAs compares only
 * file names when the registered path has no drive.
 */
#include "tools/dll_paths.h"

#include "platform/base/cp1252.h"
#include "platform/base/windows_path.h"
#include "platform/files/kernel32_files.h"
#include "support/cRegistry.h"

namespace tools {
namespace {

std::string ReplaceNoCase(std::string text, const std::string& what, const std::string& with) {
  std::string upper = platform::ToUpper(text), upperWhat = platform::ToUpper(what);
  // The search resumes after the inserted text, so a replacement that contains `what` is not
  // replaced again. The upper-case copy is edited alongside the text so their positions stay
  // equal.
  for (std::size_t at = upper.find(upperWhat); at != std::string::npos; at = upper.find(upperWhat, at + with.size())) {
    text.replace(at, what.size(), with);
    upper.replace(at, what.size(), platform::ToUpper(with));
  }
  return text;
}

std::string ShortForm(const std::string& path) {
  char buffer[MAX_PATH] = {};
  DWORD length = GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
  // Zero means the call failed and a length of the buffer or more means it was too small; both
  // give "".
  return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

}  // namespace

std::string RegisteredPath(const std::string& registered, const std::string& windowsDir) {
  std::string path = cRegistry::ExpandEnvStr(ReplaceNoCase(registered, "%SystemRoot%", windowsDir));
  while (!path.empty() && path.back() == ' ') path.pop_back();
  std::string last = platform::windows_path::FileName(path);
  // The last component counts as an index only when the path also holds a backslash, so
  // "C:\x.tlb\2" becomes "C:\x.tlb" while a bare "2" stays.
  bool indexed = path.find('\\') != std::string::npos && !last.empty() &&
                 last.find_first_not_of("0123456789") == std::string::npos;
  return indexed ? platform::windows_path::Parent(path) : path;
}

bool SameFile(const std::string& a, const std::string& b) {
  if (platform::windows_path::SamePath(a, b)) return true;
  std::string shortA = ShortForm(a), shortB = ShortForm(b);
  // Two failed short forms would both be "" and compare equal, so an empty short form of `a`
  // counts as no match.
  return !shortA.empty() && platform::windows_path::SamePath(shortA, shortB);
}

bool MayBeRegisteredAs(const std::string& registered, const std::string& found) {
  if (registered.empty()) return false;
  namespace path = platform::windows_path;
  if (!path::IsDriveAbsolute(registered))
    return path::SamePath(path::FileNameAfterAnySlash(registered), path::FileNameAfterAnySlash(found));
  return SameFile(registered, found);
}

}  // namespace tools
