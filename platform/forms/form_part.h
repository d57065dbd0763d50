#pragma once
// A part of a form that declares some of the form's controls: a page of a
// window with many pages. Its controls belong to the form (design order,
// names, language packs, rendering), and the control macros of form.h work
// inside it as they do inside the form.
#include "platform/forms/form.h"

namespace platform::forms {

class FormPart {
 public:
  explicit FormPart(Form& form) : form_(form) {}
  FormPart(const FormPart&) = delete;
  FormPart& operator=(const FormPart&) = delete;

  Form& form() const { return form_; }
  // Lets TSY_CONTROL and its kin pass the part where a control wants its form.
  operator Form&() const { return form_; }

 private:
  Form& form_;
};

}  // namespace platform::forms
