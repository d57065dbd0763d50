// A host call that keeps the caller waiting: with an observer it runs on a
// helper thread while the caller keeps calling the observer; without one
// it runs where it is called. Its result comes back either way.
#include "platform/base/host_wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(HostWaitTest, TheCallerAnswersTheObserverWhileTheHostWorks) {
  std::atomic<int> turns = 0;
  platform::SetHostWaitObserver([&] { ++turns; });
  const auto caller = std::this_thread::get_id();
  std::atomic<bool> elsewhere = false;
  // The work ends only once the caller has been seen turning: a caller
  // that waited without turning would never let it end.
  bool result = platform::WaitForHost([&] {
    elsewhere = std::this_thread::get_id() != caller;
    while (turns < 3) std::this_thread::sleep_for(1ms);
    return false;
  });
  platform::SetHostWaitObserver(nullptr);
  EXPECT_FALSE(result);
  EXPECT_TRUE(elsewhere);
  EXPECT_GE(turns.load(), 3);
}

TEST(HostWaitTest, WithoutAnObserverTheCallRunsWhereItIsMade) {
  const auto caller = std::this_thread::get_id();
  bool here = false;
  EXPECT_TRUE(platform::WaitForHost([&] {
    here = std::this_thread::get_id() == caller;
    return true;
  }));
  EXPECT_TRUE(here);
}

}  // namespace
