/*
 * Ties a timer control to the event loop. Construction registers it, and detach or destruction
 * unregisters it. Changing the interval or enabled state restarts the countdown from the current
 * runtime tick and makes the loop re-plan. The loop asks Due, then calls Fire, which restarts from
 * the firing time and raises the Timer event as a user event.
 */
#include "platform/forms/controls/timer.h"

#include "platform/base/runtime_error.h"
#include "platform/base/save_and_restore.h"
#include "platform/forms/event_loop.h"

namespace platform::forms {

Timer::Timer(Form& form, std::string name, Control* container, std::optional<int> index)
    : Control(form, std::move(name), ControlKind::Timer, container, index) {
  runtime::RegisterTimer(*this);
  registered_ = true;
  Restart();
}

Timer::~Timer() { Timer::Detach(); }

void Timer::Detach() {
  // registered_ makes a second Detach skip unregistering.
  if (registered_) runtime::UnregisterTimer(*this);
  registered_ = false;
  Control::Detach();
}

void Timer::Restart() {
  startMs_ = RuntimeTickMs();
  runtime::TimersChanged();
}

void Timer::Interval(std::int32_t milliseconds) {
  // Allowed range is 0..65535; 0 makes NextDue report nothing, so the timer never fires.
  if (milliseconds < 0 || milliseconds > 65535) RaiseRuntimeError(kInvalidPropertyValue);
  interval_ = milliseconds;
  Restart();
}

void Timer::Enabled(bool value) {
  Control::Enabled(value);
  Restart();
}

std::optional<std::uint64_t> Timer::NextDue() const {
  if (!registered_ || !Enabled() || interval_ == 0) return std::nullopt;
  // Example: start 1000 with interval 250 gives a due time of 1250.
  return startMs_ + static_cast<std::uint64_t>(interval_);
}

bool Timer::Due(std::uint64_t nowMs) const {
  auto next = NextDue();
  // A running timer is never due, so a DoEvents inside its own handler cannot fire it again.
  return next && !running_ && nowMs >= *next;
}

void Timer::Fire(std::uint64_t nowMs) {
  if (running_) return;
  startMs_ = nowMs;
  // running_ stays true while the handler runs.
  SaveAndRestore running(running_, true);
  RunAsUserEvent([this] { TimerEvent.Raise(); });
}

const ControlMembers& Timer::Members() const {
  static const ControlMembers members = ControlMembers::Extend<Timer>(Control::Members())
                                            .Property("Interval", &Timer::Interval, &Timer::Interval)
                                            .Property("Enabled", &Timer::Enabled, &Timer::Enabled);
  return members;
}

}  // namespace platform::forms
