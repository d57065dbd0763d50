/*
 * Implements the Value properties of check boxes and option buttons; both raise Click only when
 * the value actually changes.
 */
#include "platform/forms/controls/check_box.h"

#include "platform/base/runtime_error.h"
#include "platform/forms/form.h"

namespace platform::forms {

void CheckBox::Value(int value) {
  // Values outside vbUnchecked through vbGrayed raise invalid property value before the stored
  // value is touched.
  if (value < vbUnchecked || value > vbGrayed) RaiseRuntimeError(kInvalidPropertyValue);
  if (value == value_) return;
  value_ = value;
  Click.Raise();
}

const ControlMembers& CheckBox::Members() const {
  static const ControlMembers members = ControlMembers::Extend<CheckBox>(CaptionedControl::Members())
                                            .Property("Value", &CheckBox::Value, &CheckBox::Value);
  return members;
}

void OptionButton::Value(bool value) {
  if (value == value_) return;
  value_ = value;
  // Clearing an option raises no Click and leaves the other options alone.
  if (!value) return;
  for (Control* control : Parent().Controls()) {
    if (control == this || !control->IsKind(ControlKind::OptionButton)) continue;
    // Options in the same container are cleared directly, bypassing their setters, so only this
    // button raises Click.
    if (control->Container() == Container()) static_cast<OptionButton*>(control)->value_ = false;
  }
  Click.Raise();
}

const ControlMembers& OptionButton::Members() const {
  static const ControlMembers members = ControlMembers::Extend<OptionButton>(CaptionedControl::Members())
                                            .Property("Value", &OptionButton::Value, &OptionButton::Value);
  return members;
}

}  // namespace platform::forms
