#pragma once
// The monotonic clock read in steps of a few milliseconds: for checks made
// at every yield of a long operation, where the precise clock's reading
// would cost more than the work between two yields. Same origin as
// std::chrono::steady_clock, so the two compare.
#include <chrono>

namespace platform {

std::chrono::steady_clock::time_point CoarseNow();

}  // namespace platform
