/*
 * Implements the VB string functions over byte strings, using 1-based positions as VB does.
 * Invalid arguments such as negative lengths, a start below 1, or an Asc of "" raise "Invalid
 * procedure call" through RaiseRuntimeError. Out-of-range positions otherwise give "" or 0 rather
 * than errors. Trim removes spaces only, and Replace and Split scan left to right without overlap.
 */
#include "platform/forms/strings.h"

#include "platform/base/cp1252.h"
#include "platform/base/runtime_error.h"

namespace platform::forms {
namespace {

void RequireNonNegative(std::int64_t value) {
  if (value < 0) RaiseRuntimeError(kInvalidProcedureCall);
}

}  // namespace

// substr clamps the length, so Left("abc", 5) returns "abc".
std::string Left(std::string_view s, std::int32_t length) {
  RequireNonNegative(length);
  return std::string(s.substr(0, static_cast<std::size_t>(length)));
}

std::string Right(std::string_view s, std::int32_t length) {
  RequireNonNegative(length);
  // The length is clamped to the string, so Right("abc", 5) returns "abc" and Right("abc", 2)
  // returns "bc".
  std::size_t n = std::min(s.size(), static_cast<std::size_t>(length));
  return std::string(s.substr(s.size() - n));
}

std::string Mid(std::string_view s, std::int32_t start) {
  // start is 1-based: Mid("hello", 2) returns "ello". A start one past the end gives "".
  if (start < 1) RaiseRuntimeError(kInvalidProcedureCall);
  if (static_cast<std::size_t>(start) > s.size()) return {};
  return std::string(s.substr(static_cast<std::size_t>(start) - 1));
}

std::string Mid(std::string_view s, std::int32_t start, std::int32_t length) {
  RequireNonNegative(length);
  // The length is checked before Mid runs, so a negative length raises even when the start is out
  // of range. The result is the Left of the tail.
  return Left(Mid(s, start), length);
}

std::int32_t Len(std::string_view s) { return static_cast<std::int32_t>(s.size()); }

std::int32_t InStr(std::string_view s, std::string_view t) { return InStr(1, s, t); }

// The result is 1-based, and 0 means not found. InStr(2, "abcabc", "bc") searches from index 1 and
// returns 2.
std::int32_t InStr(std::int32_t start, std::string_view s, std::string_view t) {
  if (start < 1) RaiseRuntimeError(kInvalidProcedureCall);
  // An empty s gives 0 even when t is empty. Otherwise an empty t is found at start, as long as
  // start is within s.
  if (s.empty() || static_cast<std::size_t>(start) > s.size()) return 0;
  if (t.empty()) return start;
  std::size_t found = s.find(t, static_cast<std::size_t>(start) - 1);
  return found == std::string_view::npos ? 0 : static_cast<std::int32_t>(found) + 1;
}

std::int32_t InStrRev(std::string_view s, std::string_view t, std::int32_t start) {
  // -1 means search the whole string. Any other start must be 1 or more.
  if (start == 0 || start < -1) RaiseRuntimeError(kInvalidProcedureCall);
  if (s.empty()) return 0;
  std::int32_t from = start == -1 ? Len(s) : start;
  if (from > Len(s)) return 0;
  if (t.empty()) return from;
  if (t.size() > static_cast<std::size_t>(from)) return 0;
  // Only the first `from` bytes are searched, so a match must end at or before `from`.
  // InStrRev("abcabc", "bc", 4) searches "abca" and returns 2.
  std::size_t found = s.substr(0, static_cast<std::size_t>(from)).rfind(t);
  return found == std::string_view::npos ? 0 : static_cast<std::int32_t>(found) + 1;
}

namespace {

// Only ' ' counts as blank, so tabs and other whitespace stay. An all-space string becomes "".
std::string_view LTrimmed(std::string_view s) {
  std::size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

std::string_view RTrimmed(std::string_view s) {
  std::size_t last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

}  // namespace

std::string LTrim(std::string_view s) { return std::string(LTrimmed(s)); }
std::string RTrim(std::string_view s) { return std::string(RTrimmed(s)); }
std::string Trim(std::string_view s) { return std::string(LTrimmed(RTrimmed(s))); }

std::string UCase(std::string_view s) { return ToUpper(s); }

std::string LCase(std::string_view s) { return ToLower(s); }

std::int32_t Asc(std::string_view s) {
  if (s.empty()) RaiseRuntimeError(kInvalidProcedureCall);
  // The byte is read as unsigned, so bytes above 127 give 128 to 255 rather than negative codes.
  return static_cast<unsigned char>(s[0]);
}

std::string Chr(std::int32_t code) {
  // Only single byte codes are accepted.
  if (code < 0 || code > 255) RaiseRuntimeError(kInvalidProcedureCall);
  return std::string(1, static_cast<char>(code));
}

std::string String(std::int32_t count, char c) {
  RequireNonNegative(count);
  return std::string(static_cast<std::size_t>(count), c);
}

std::string Space(std::int32_t count) { return String(count, ' '); }

std::string Replace(std::string_view s, std::string_view find, std::string_view with) {
  // An empty search string returns s unchanged instead of matching everywhere.
  if (find.empty()) return std::string(s);
  std::string result;
  std::size_t at = 0;
  // Each search resumes after the previous match, and inserted text is never rescanned. For
  // example, Replace("aaa", "aa", "b") returns "ba".
  for (std::size_t found; (found = s.find(find, at)) != std::string_view::npos; at = found + find.size()) {
    result.append(s.substr(at, found - at));
    result.append(with);
  }
  result.append(s.substr(at));
  return result;
}

std::vector<std::string> Split(std::string_view s, std::string_view delimiter) {
  std::vector<std::string> parts;
  // An empty s gives no parts at all, while an empty delimiter gives s as its only part.
  if (s.empty()) return parts;
  if (delimiter.empty()) return {std::string(s)};
  std::size_t at = 0;
  // Adjacent delimiters and a trailing delimiter produce empty parts. For example, "a,,b," splits
  // into "a", "", "b" and "".
  for (std::size_t found; (found = s.find(delimiter, at)) != std::string_view::npos; at = found + delimiter.size())
    parts.emplace_back(s.substr(at, found - at));
  parts.emplace_back(s.substr(at));
  return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The delimiter goes only between parts, so no parts give "" and one part comes back
    // unchanged.
    if (i) joined.append(delimiter);
    joined.append(parts[i]);
  }
  return joined;
}

}  // namespace platform::forms
