#include "platform/machine/clock.h"

#include <chrono>
#include <thread>

#include "platform/base/coarse_clock.h"

namespace platform {
namespace {
// The tick count moves in steps of a few milliseconds, as Windows' does
// (10 to 16 ms there): read at every yield of a long operation, the coarse
// clock costs a fraction of the precise one.
std::int64_t MonotonicMs(std::chrono::steady_clock::time_point time) {
  using namespace std::chrono;
  return duration_cast<milliseconds>(time.time_since_epoch()).count();
}
std::int64_t MonotonicMs() { return MonotonicMs(CoarseNow()); }
}  // namespace

HostClock::HostClock() : startMonotonicMs_(MonotonicMs()) {}

std::int64_t HostClock::NowUtc() {
  using namespace std::chrono;
  auto sinceUnix = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  return kUnixEpochAsFileTime + sinceUnix / 100;
}

std::uint64_t HostClock::TickMs() { return static_cast<std::uint64_t>(MonotonicMs() - startMonotonicMs_); }

std::uint64_t HostClock::TickMsAt(std::chrono::steady_clock::time_point host) {
  std::int64_t ms = MonotonicMs(host) - startMonotonicMs_;
  return static_cast<std::uint64_t>(ms > 0 ? ms : 0);
}

void HostClock::Sleep(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

VirtualClock::VirtualClock(std::int64_t startUtc) : nowUtc_(startUtc) {}

void VirtualClock::Advance(std::uint64_t ms) {
  tickMs_ += ms;
  nowUtc_ += static_cast<std::int64_t>(ms) * 10000;
}

}  // namespace platform
