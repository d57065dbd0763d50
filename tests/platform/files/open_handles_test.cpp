// A Windows process holds thousands of open file handles; each is a host
// descriptor here, so a host whose soft limit is low must not cut a run
// that keeps many files open (the free-space wipe holds one per fill file).
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <string>
#include <vector>

#include "platform/files/kernel32_files.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

constexpr rlim_t kLowSoftLimit = 256;
constexpr int kHandles = 1000;

TEST(OpenHandles, AProcessHoldsMoreFilesOpenThanTheHostsSoftLimitAllowedAtStart) {
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < 4 * kHandles)
    GTEST_SKIP() << "the host's hard limit of open files is " << saved.rlim_max;
  struct rlimit low = saved;
  low.rlim_cur = kLowSoftLimit;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  {
    TempMachine machine;
    std::vector<HANDLE> held;
    for (int i = 0; i < kHandles; ++i) {
      std::string name = "C:\\held" + std::to_string(i) + ".bin";
      HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
      ASSERT_NE(h, INVALID_HANDLE_VALUE) << "handle " << i << ", error " << GetLastError();
      held.push_back(h);
    }
    for (HANDLE h : held) EXPECT_TRUE(CloseHandle(h));
  }
  ::setrlimit(RLIMIT_NOFILE, &saved);
}

}  // namespace
}  // namespace tessaly::testing
