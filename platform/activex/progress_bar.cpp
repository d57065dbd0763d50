/*
 * ProgressBar records every value it is given and keeps a current value held to 0 through 100. It
 * exposes Value and Style as properties with their dispatch ids.
 */
#include "platform/activex/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/journal.h"
#include "platform/base/runtime_error.h"

namespace platform::activex {

void ProgressBar::Value(float percent) {
  history_.push_back(percent);
  TheJournal().Record("Progress", {Name(), std::to_string(percent)});
  // NaN is journaled and kept in history_ but leaves value_ unchanged. Other values are clamped,
  // so 150 gives 100 and -5 gives 0.
  if (std::isnan(percent)) return;
  value_ = std::clamp(percent, 0.0f, 100.0f);
}

const forms::ControlMembers& ProgressBar::Members() const {
  static const forms::ControlMembers members =
      forms::ControlMembers::Extend<ProgressBar>(Control::Members())
          .Property("Value", kDispidProgressValue, &ProgressBar::Value, &ProgressBar::Value)
          .Property("Style", kDispidProgressStyle, &ProgressBar::Style, &ProgressBar::Style);
  return members;
}

}  // namespace platform::activex
