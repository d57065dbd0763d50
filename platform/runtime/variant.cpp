/*
 * Converts a Variant to Long, Integer, Double, Boolean or String. The numeric conversions visit
 * the value with Number, which turns empty into 0, True into -1 and numbers into a double, and
 * raises a type mismatch for a byte array. Strings skip that path and go straight to the string
 * overloads of CLng and CInt, so their own parsing and range checks apply rather than a pass
 * through a double.
 */
#include "platform/runtime/variant.h"

#include "platform/base/cp1252.h"
#include "platform/base/runtime_error.h"
#include "platform/runtime/conversions.h"

namespace platform::vb {
namespace {

struct Number {
  double operator()(std::monostate) const { return 0; }
  // True is -1, the runtime's all-bits-set Boolean, so CLng(True) is -1.
  double operator()(bool b) const { return b ? -1 : 0; }
  double operator()(std::int16_t v) const { return v; }
  double operator()(std::int32_t v) const { return v; }
  double operator()(double v) const { return v; }
  double operator()(const std::string& s) const { return CDbl(std::string_view(s)); }
  double operator()(const ByteArray&) const { RaiseRuntimeError(kTypeMismatch); }
};

}  // namespace

std::int32_t CLng(const Variant& value) {
  if (auto* s = std::get_if<std::string>(&value)) return CLng(std::string_view(*s));
  return CLng(std::visit(Number{}, value));
}

std::int16_t CInt(const Variant& value) {
  if (auto* s = std::get_if<std::string>(&value)) return CInt(std::string_view(*s));
  return CInt(std::visit(Number{}, value));
}

double CDbl(const Variant& value) { return std::visit(Number{}, value); }

bool CBool(const Variant& value) {
  if (auto* s = std::get_if<std::string>(&value)) {
    // "True" and "False" match without regard to case; any other string must parse as a number, so
    // "0" is False and "2" is True.
    if (EqualsNoCase(*s, "True")) return true;
    if (EqualsNoCase(*s, "False")) return false;
  }
  return CDbl(value) != 0;
}

std::string CStr(const Variant& value) {
  struct Text {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(std::int16_t v) const { return CStr(std::int64_t{v}); }
    std::string operator()(std::int32_t v) const { return CStr(std::int64_t{v}); }
    std::string operator()(double v) const { return CStr(v); }
    std::string operator()(const std::string& s) const { return s; }
    // The bytes are copied one for one into the string, with no code page conversion.
    std::string operator()(const ByteArray& bytes) const { return {bytes.begin(), bytes.end()}; }
  };
  return std::visit(Text{}, value);
}

}  // namespace platform::vb
