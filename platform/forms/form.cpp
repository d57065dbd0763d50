/*
 * Manages a form's lifetime and its top-level window. Construction registers the window in the
 * window table and gives the form an icon. Load registers the form with the runtime and then runs
 * Form_Load. RequestUnload runs QueryUnload and then Unload, and tears everything down unless
 * either handler cancels. WM_CLOSE from the window table goes through the same unload path.
 * Position and state setters fire Form_Resize only when something really changed.
 */
#include "platform/forms/form.h"

#include <algorithm>

#include "platform/base/cp1252.h"
#include "platform/base/runtime_error.h"
#include "platform/forms/runtime_state.h"

namespace platform::forms {

// The window is created with parent 0, so each form is a top-level window in the table.
Form::Form(std::string name) : name_(std::move(name)), caption_(name_) {
  hwnd_ = Windows().Create(*this, 0);
  icon_ = Windows().NewIcon();
}

// DestroyWindows zeroes hwnd_, so destroying a form that was already unloaded does not destroy its
// window twice.
Form::~Form() { DestroyWindows(); }

void Form::RemoveControl(Control& control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
}

// The name is compared without regard to case, and the index must equal the control's IndexIfArray
// exactly. An empty index therefore matches only controls whose IndexIfArray is empty.
Control* Form::FindControl(std::string_view name, std::optional<int> index) const {
  for (Control* control : controls_)
    if (EqualsNoCase(control->Name(), name) && control->IndexIfArray() == index) return control;
  return nullptr;
}

void Form::WindowState(int value) {
  // Only 0, 1 and 2 are accepted. Setting the current value again does not raise Form_Resize.
  if (value < 0 || value > 2) RaiseRuntimeError(kInvalidPropertyValue);
  if (value == windowState_) return;
  windowState_ = value;
  Form_Resize();
}

void Form::Move(float left, std::optional<float> top, std::optional<float> width, std::optional<float> height) {
  // Worked out before the assignments below, because it compares against the old size. A call that
  // changes only the left or top edge, or sets the same size again, never fires Form_Resize.
  bool resized = (width && *width != width_) || (height && *height != height_);
  left_ = left;
  if (top) top_ = *top;
  if (width) width_ = *width;
  if (height) height_ = *height;
  // An unloaded form does not get Form_Resize.
  if (resized && loaded_) Form_Resize();
}

void Form::Show() {
  visible_ = true;
  if (hwnd_) Windows().BringToTop(hwnd_);
}

void Form::ZOrder(int position) {
  if (!hwnd_) return;
  if (position == 0)
    Windows().BringToTop(hwnd_);
  else
    Windows().SendToBack(hwnd_);
}

void Form::SetFocus() {
  // A hidden or disabled form raises an error instead of receiving focus.
  if (!visible_ || !enabled_) RaiseRuntimeError(kInvalidProcedureCall);
  Form_GotFocus();
}

// Each character counts as 7 pixels, so "abc" is 21 pixels converted to twips.
float Form::TextWidth(std::string_view text) const { return static_cast<float>(text.size()) * 7 * kTwipsPerPixel; }

void Form::Load() {
  // Loading twice does nothing. The runtime learns of the form before Form_Load runs, so the form
  // is already in LoadedForms during its own Load.
  if (loaded_) return;
  loaded_ = true;
  runtime::FormLoaded(*this);
  Form_Load();
}

bool Form::RequestUnload(int unloadMode) {
  // A form that is not loaded counts as unloaded successfully.
  if (!loaded_) return true;
  int cancel = 0;
  // Either handler can set Cancel to a non-zero value. In that case the form stays loaded, visible
  // and attached.
  Form_QueryUnload(cancel, unloadMode);
  if (cancel != 0) return false;
  Form_Unload(cancel);
  if (cancel != 0) return false;
  loaded_ = false;
  visible_ = false;
  DestroyWindows();
  runtime::FormUnloaded(*this);
  return true;
}

void Form::DestroyWindows() {
  // Controls are detached first, and then the form's window is removed from the table.
  for (Control* control : controls_) control->Detach();
  if (hwnd_) Windows().Destroy(hwnd_);
  hwnd_ = 0;
}

LRESULT Form::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    // A close request always returns 0, whether or not a handler cancelled it.
    RequestUnload(vbFormControlMenu);
    return 0;
  }
  return HandleSharedMessage(hwnd_, message, wParam, lParam, {MouseDown, MouseMove, MouseUp});
}

std::vector<Form*> LoadedForms() { return runtime::LoadedForms(); }

void Unload(Form& form) { form.RequestUnload(vbFormCode); }

}  // namespace platform::forms
