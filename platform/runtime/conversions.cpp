#include "platform/runtime/conversions.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/base/runtime_error.h"

namespace platform::vb {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Walks text; Val's reading skips blanks, tabs and line feeds anywhere.
class Cursor {
 public:
  Cursor(std::string_view text, bool skipWhite) : text_(text), skipWhite_(skipWhite) {}

  // With skipWhite_ set, each peek first steps over blanks, tabs and LF, and those characters are
  // consumed for good. At the end it returns '\0', which no scanner accepts as a digit, sign or
  // marker.
  char peek() {
    if (skipWhite_) {
      while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n')) ++pos_;
    }
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  // Calls peek first, so trailing skippable whitespace counts as the end.
  bool atEnd() {
    peek();
    return pos_ >= text_.size();
  }
  void next() { ++pos_; }
  std::size_t position() const { return pos_; }
  // Used only to give back an exponent marker that has no digits after it.
  void rewind(std::size_t pos) { pos_ = pos; }

 private:
  std::string_view text_;
  bool skipWhite_;
  std::size_t pos_ = 0;
};

// Digits in `radix` after "&H" / "&O"; an Integer when the value fits 16
// bits, a Long when it fits 32, +infinity beyond.
std::optional<double> ScanRadix(Cursor& cursor) {
  // The cursor is already past the '&'.
  char kind = cursor.peek();
  int radix = (kind == 'H' || kind == 'h') ? 16 : (kind == 'O' || kind == 'o') ? 8 : 0;
  if (radix == 0) return std::nullopt;
  cursor.next();
  std::uint64_t value = 0;
  bool any = false;
  for (;;) {
    char c = cursor.peek();
    // Any non-hex character maps to 99 and so stops the scan; "&O8" also stops at the 8, since 8
    // is not below radix 8.
    int digit = IsDigit(c)               ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : 99;
    if (digit >= radix) break;
    cursor.next();
    any = true;
    // Once the value passes 32 bits it stops growing, so a longer number stays above 0xFFFFFFFF
    // without overflowing 64 bits.
    if (value <= 0xFFFFFFFFull) value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
  }
  if (!any) return std::nullopt;
  // A value that fits in 16 bits is read as signed: "&HFFFF" gives -1 and "&H8000" gives -32768. A
  // 32-bit value is treated the same way: "&HFFFFFFFF" gives -1, while "&H10000" gives 65536.
  if (value <= 0xFFFFull) return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
  if (value <= 0xFFFFFFFFull) return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
  return std::numeric_limits<double>::infinity();
}

// The decimal number at the cursor as "-123.45e6"; nullopt without a digit.
// An exponent marker not followed by digits is left unread.
std::optional<std::string> ScanDecimal(Cursor& cursor, bool allowThousands) {
  // A '+' sign is dropped and a '-' kept. A lone sign or point with no digit returns nullopt, even
  // though the cursor has already moved past what it read.
  std::string number;
  if (cursor.peek() == '+' || cursor.peek() == '-') {
    if (cursor.peek() == '-') number += '-';
    cursor.next();
  }
  bool digits = false;
  auto readDigits = [&](bool thousands) {
    for (;;) {
      char c = cursor.peek();
      if (IsDigit(c)) {
        number += c;
        digits = true;
      } else if (!(thousands && c == ',' && digits)) {
        break;
      }
      cursor.next();
    }
  };
  readDigits(allowThousands);
  if (cursor.peek() == '.') {
    cursor.next();
    number += '.';
    readDigits(false);
  }
  if (!digits) return std::nullopt;

  char marker = cursor.peek();
  // 'D' marks an exponent just like 'E', and both become 'e' for from_chars.
  if (marker == 'e' || marker == 'E' || marker == 'd' || marker == 'D') {
    std::size_t before = cursor.position();
    cursor.next();
    std::string exponent = "e";
    if (cursor.peek() == '+' || cursor.peek() == '-') {
      exponent += cursor.peek();
      cursor.next();
    }
    bool any = false;
    while (IsDigit(cursor.peek())) {
      exponent += cursor.peek();
      cursor.next();
      any = true;
    }
    // For "12e" or "12e+" the result is 12 with the cursor left on the 'e'. ParseNumber then fails
    // because text remains, while Val returns 12.
    if (any)
      number += exponent;
    else
      cursor.rewind(before);
  }
  return number;
}

// "-123.45e6" to a Double; past the range +/-infinity, below it 0.
double ToDouble(const std::string& number) {
  double value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc::result_out_of_range) return value;
  // Out of range: the magnitude's decimal order tells overflow from underflow.
  std::size_t ePos = number.find('e');
  std::string mantissa = number.substr(0, ePos);
  long long exponent = 0;
  if (ePos != std::string::npos) {
    std::string_view digits = std::string_view(number).substr(ePos + 1);
    bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 1000000000LL);
    if (negative) exponent = -exponent;
  }
  std::size_t point = mantissa.find('.');
  if (point == std::string::npos) point = mantissa.size();
  std::size_t first = mantissa.find_first_of("123456789");
  // "123.4" gives order 3 and "0.005" gives -3. Adding the exponent, "0.005e400" gives 397, which
  // is positive, so infinity, while "5e-400" gives 1 - 400, so 0.
  long long order = first < point ? static_cast<long long>(point - first) : -static_cast<long long>(first - point);
  bool negative = !number.empty() && number.front() == '-';
  if (order + exponent > 0)
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  // The sign is kept on a zero result.
  return negative ? -0.0 : 0.0;
}

double ConvertOrRaise(std::string_view text) {
  std::optional<double> value = ParseNumber(text);
  if (!value) RaiseRuntimeError(kTypeMismatch);
  return *value;
}

}  // namespace

// Only spaces are trimmed, not tabs. "&" followed by anything other than H or O fails.
std::optional<double> ParseNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  Cursor cursor(text, false);
  std::optional<double> value;
  if (cursor.peek() == '&') {
    cursor.next();
    value = ScanRadix(cursor);
  } else if (std::optional<std::string> number = ScanDecimal(cursor, true)) {
    value = ToDouble(*number);
  }
  if (!value || !cursor.atEnd()) return std::nullopt;
  return value;
}

// Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5, the floor is -3
// with fraction 0.5, and since -3 is odd the result is -2.
double RoundHalfEven(double value) {
  double floor = std::floor(value);
  double fraction = value - floor;
  if (fraction > 0.5) return floor + 1;
  if (fraction < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

std::int32_t CLng(double value) {
  double rounded = RoundHalfEven(value);
  // The negated range test also sends NaN to overflow. For example, 2147483647.5 rounds to
  // 2147483648 and overflows.
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) RaiseRuntimeError(kOverflow);
  return static_cast<std::int32_t>(rounded);
}

std::int32_t CLng(std::string_view text) { return CLng(ConvertOrRaise(text)); }

std::int16_t CInt(double value) {
  double rounded = RoundHalfEven(value);
  // 32767.5 rounds to 32768 and overflows, while -32768.5 rounds to -32768 and fits.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) RaiseRuntimeError(kOverflow);
  return static_cast<std::int16_t>(rounded);
}

std::int16_t CInt(std::string_view text) { return CInt(ConvertOrRaise(text)); }

// An infinity from either scanner raises overflow here, while underflow to zero passes as 0.
double CDbl(std::string_view text) {
  double value = ConvertOrRaise(text);
  if (std::isinf(value)) RaiseRuntimeError(kOverflow);
  return value;
}

// Unlike ParseNumber, this allows no thousands commas and ignores trailing text: "12abc" gives 12,
// "1,234" gives 1, and "1 2 3" gives 123 because blanks are skipped.
double Val(std::string_view text) {
  Cursor cursor(text, true);
  std::optional<double> value;
  if (cursor.peek() == '&') {
    cursor.next();
    value = ScanRadix(cursor);
  } else if (std::optional<std::string> number = ScanDecimal(cursor, false)) {
    value = ToDouble(*number);
  }
  // Text with no number gives 0, but an out-of-range number still raises overflow.
  if (!value) return 0;
  if (std::isinf(*value)) RaiseRuntimeError(kOverflow);
  return *value;
}

// Accepts a narrower shape than ParseNumber: an optional sign, digits, and an optional point with
// digits. There is no exponent, comma or "&H", so "1e5" and "1,000" are false here even though
// CDbl reads them.
bool IsNumeric(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  bool digits = false;
  while (pos < text.size() && IsDigit(text[pos])) ++pos, digits = true;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos, digits = true;
  }
  return digits && pos == text.size();
}

std::string CStr(std::int64_t value) { return std::to_string(value); }

// Rounds to 15 significant digits, strips trailing zeros, and prints plainly for exponents -5 to
// 14 and in E notation otherwise. For example, 1234.5 gives "1234.5", 0.00001 gives "0.00001",
// 1e15 gives "1E+15" and 1.5e-7 gives "1.5E-07".
std::string CStr(double value) {
  if (value == 0) return "0";
  if (!std::isfinite(value)) return value > 0 ? "inf" : "-inf";
  // 15 significant digits, then the runtime's choice of notation.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  std::size_t ePos = text.find('e');
  std::string digits;
  for (char c : text.substr(0, ePos)) {
    if (c != '.') digits += c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int exponent = 0;
  // Steps over a '+' because from_chars does not accept a leading plus.
  std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);

  std::string out = value < 0 ? "-" : "";
  int count = static_cast<int>(digits.size());
  if (exponent >= -5 && exponent < 15) {
    if (exponent < 0) {
      out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (count <= exponent + 1) {
      // Whole numbers are padded with zeros: 1200 has digits "12" and exponent 3, giving "1200".
      out += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
      out += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
             digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (count > 1) out += "." + digits.substr(1);
  std::string power = std::to_string(std::abs(exponent));
  // The exponent always has at least two digits.
  if (power.size() < 2) power.insert(0, "0");
  out += std::string("E") + (exponent < 0 ? "-" : "+") + power;
  return out;
}

}  // namespace platform::vb
