/*
 * Handles slider and up-down values. Min and max may come in either order; the range runs from the
 * smaller to the larger. Setting Value out of range in code raises an error, while user scrolls
 * and steps clamp instead. An up-down with a buddy text box and syncing on reads its value from
 * the buddy's leading integer and writes each value it is set to back into the buddy's text.
 */
#include "platform/forms/controls/range_controls.h"

#include <algorithm>
#include <cctype>

#include "platform/base/runtime_error.h"
#include "platform/forms/controls/text_box.h"

namespace platform::forms {
namespace {

std::optional<std::int64_t> LeadingInteger(const std::string& text) {
  // Skips leading spaces, then an optional sign, then digits; no digit gives nullopt. Example: "
  // -42abc" gives -42. Reading stops once the number reaches 10^10, already past any int32 bound,
  // so clamping still yields the range edge.
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string::npos) return std::nullopt;
  bool negative = false;
  if (text[at] == '-' || text[at] == '+') negative = text[at++] == '-';
  if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return std::nullopt;
  std::int64_t number = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && number < 10000000000LL)
    number = number * 10 + (text[at++] - '0');
  return negative ? -number : number;
}

}  // namespace

void Slider::Value(std::int32_t value) {
  if (value < std::min(min_, max_) || value > std::max(min_, max_)) RaiseRuntimeError(kInvalidPropertyValue);
  if (value == value_) return;
  value_ = value;
  Change.Raise();
}

void Slider::UserScroll(std::int32_t value) {
  if (!AcceptsInput()) return;
  value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
  if (value == value_) return;
  value_ = value;
  // Scroll is raised before Change.
  Scroll.Raise();
  Change.Raise();
}

const ControlMembers& Slider::Members() const {
  static const ControlMembers members =
      ControlMembers::Extend<Slider>(Control::Members()).Property("Value", &Slider::Value, &Slider::Value);
  return members;
}

std::int32_t UpDown::Value() const {
  if (buddy_ && syncBuddy_) {
    // If the buddy text has no leading number, the last stored value stays.
    if (auto number = LeadingInteger(buddy_->Text()))
      value_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(*number, std::min(min_, max_), std::max(min_, max_)));
  }
  return value_;
}

void UpDown::Value(std::int32_t value) {
  if (value < std::min(min_, max_) || value > std::max(min_, max_)) RaiseRuntimeError(kInvalidPropertyValue);
  // Comparing with Value() counts a value the user typed into the buddy as the current one.
  bool changed = value != Value();
  value_ = value;
  if (buddy_ && syncBuddy_) buddy_->Text(std::to_string(value));
  if (changed) Change.Raise();
}

void UpDown::UserStep(int direction) {
  if (!AcceptsInput()) return;
  // Working in 64 bits lets a large step clamp to the edge. Example: value 9, max 10, increment 5
  // gives 14, which clamps to 10.
  std::int64_t next = static_cast<std::int64_t>(Value()) + static_cast<std::int64_t>(direction) * increment_;
  Value(static_cast<std::int32_t>(std::clamp<std::int64_t>(next, std::min(min_, max_), std::max(min_, max_))));
}

const ControlMembers& UpDown::Members() const {
  static const ControlMembers members =
      ControlMembers::Extend<UpDown>(Control::Members()).Property("Value", &UpDown::Value, &UpDown::Value);
  return members;
}

}  // namespace platform::forms
