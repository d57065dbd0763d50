/*
 * Reads CLOCK_MONOTONIC_COARSE and turns its seconds and nanoseconds into a steady_clock time
 * point.
 */
#include "platform/base/coarse_clock.h"

#include <time.h>

namespace platform {

std::chrono::steady_clock::time_point CoarseNow() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::chrono::steady_clock::time_point(std::chrono::seconds(now.tv_sec) +
                                               std::chrono::nanoseconds(now.tv_nsec));
}

}  // namespace platform
