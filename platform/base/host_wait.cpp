/*
 * Runs a host call either where it is or, when an observer is installed, on an async thread while
 * the caller polls it every millisecond and calls the observer between polls.
 */
#include "platform/base/host_wait.h"

#include <chrono>
#include <future>

namespace platform {
namespace {

std::function<void()>& Observer() {
  // Allocated and never freed, so it is never destroyed at exit.
  static auto* observer = new std::function<void()>;
  return *observer;
}

}  // namespace

bool WaitForHost(const std::function<bool()>& work) {
  if (!Observer()) return work();
  std::future<bool> done = std::async(std::launch::async, work);
  while (done.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) Observer()();
  return done.get();
}

void SetHostWaitObserver(std::function<void()> observer) { Observer() = std::move(observer); }

}  // namespace platform
