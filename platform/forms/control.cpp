/*
 * Implements the behavior all controls share: construction registers the control for a serial,
 * adds it to its form and creates a window for windowed kinds, and Detach releases the window and
 * the registration. Late-bound access goes through a static member table, and user input is gated
 * by AcceptsInput, which walks the container chain.
 */
#include "platform/forms/control.h"

#include "platform/base/runtime_error.h"
#include "platform/forms/form.h"
#include "platform/forms/runtime_state.h"
#include "platform/forms/window_messages.h"

namespace platform::forms {

Control::Control(Form& form, std::string name, ControlKind kind, Control* container, std::optional<int> index)
    : form_(form), name_(std::move(name)), kind_(kind), container_(container), index_(index) {
  serial_ = runtime::RegisterControl(*this);
  form_.AddControl(*this);
  if (windowed()) {
    // With no container, or a windowless one whose window() is 0, the new window is parented to
    // the form's window.
    HWND parent = container_ && container_->window() ? container_->window() : form_.hWnd();
    hwnd_ = Windows().Create(*this, parent);
  }
}

Control::~Control() {
  Detach();
  form_.RemoveControl(*this);
}

void Control::Detach() {
  if (hwnd_) Windows().Destroy(hwnd_);
  // Clearing the handle makes a second Detach, such as the destructor's after an unload, skip
  // Destroy.
  hwnd_ = 0;
  runtime::UnregisterControl(serial_);
}

Control* LiveControl(std::uint64_t serial) { return runtime::FindControl(serial); }

int Control::Index() const {
  if (!index_) RaiseRuntimeError(kObjectNotAnArray);
  return *index_;
}

HWND Control::hWnd() const {
  if (!windowed()) RaiseRuntimeError(kObjectDoesNotSupportMember);
  return hwnd_;
}

bool Control::AcceptsInput() const {
  // A disabled form blocks everything; otherwise this control and each container up to the form
  // must be both enabled and visible.
  if (!form_.Enabled()) return false;
  for (const Control* at = this; at; at = at->container_)
    if (!at->enabled_ || !at->visible_) return false;
  return true;
}

void Control::Move(float left, std::optional<float> top, std::optional<float> width, std::optional<float> height) {
  // Only left is required: Move(100) changes left_ and keeps the other three.
  left_ = left;
  if (top) top_ = *top;
  if (width) width_ = *width;
  if (height) height_ = *height;
}

void Control::SetFocus() {
  if (!AcceptsInput()) RaiseRuntimeError(kInvalidProcedureCall);
  GotFocus.Raise();
}

void Control::ZOrder(int position) {
  if (!hwnd_) return;
  // Position 0 brings the window to the top; any other value sends it to the back.
  if (position == 0)
    Windows().BringToTop(hwnd_);
  else
    Windows().SendToBack(hwnd_);
}

const ControlMembers& Control::Members() const {
  static const ControlMembers members = ControlMembers::Of()
                                            .Property("Name", &Control::Name)
                                            .Property("Index", &Control::Index)
                                            .Property("hWnd", &Control::hWnd)
                                            .Property("Enabled", &Control::Enabled, &Control::Enabled)
                                            .Property("Visible", &Control::Visible, &Control::Visible)
                                            .Property("Tag", &Control::Tag, &Control::Tag);
  return members;
}

HRESULT Control::Invoke(DISPID dispid, DispatchKind kind, const DispatchArgs& args, Property* result) {
  // Ids outside the table go to InvokeUnknown, which answers DISP_E_MEMBERNOTFOUND unless a
  // subclass overrides it.
  if (!Members().FindById(dispid)) return InvokeUnknown(dispid, kind, args, result);
  return Members().Invoke(*this, dispid, kind, args, result);
}

void Control::UserClick(int item) {
  if (AcceptsInput()) OnUserClick(item);
}

std::string Control::WindowText() const {
  // Members() is virtual, so the subclass's table is searched; Caption wins over Text, and a
  // control with neither readable member has empty text.
  for (std::string_view name : {"Caption", "Text"})
    if (const auto* member = Members().FindByName(name); member && member->get) return vb::CStr(member->get(*this));
  return {};
}

LRESULT Control::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return HandleSharedMessage(hwnd_, message, wParam, lParam, {MouseDown, MouseMove, MouseUp});
}

}  // namespace platform::forms
