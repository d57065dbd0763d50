#pragma once
// A machine of one family with the Task Scheduler service created on it,
// for the tests that hold both families' answers side by side.
#include <gtest/gtest.h>

#include "platform/com/com_runtime.h"
#include "platform/taskscheduler/mstask.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {

class TaskServiceOnFamily : public ::testing::TestWithParam<platform::OsKind> {
 protected:
  TaskServiceOnFamily() : m_(GetParam()) {
    EXPECT_EQ(
        CoCreateInstance(CLSID_CTaskScheduler, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskScheduler, service_.putVoid()),
        S_OK);
  }
  bool Nt() const { return GetParam() == platform::OsKind::WinXP; }
  // A new task of that name, not yet saved.
  platform::com::ComPtr<ITask> NewTask(const char16_t* name) {
    platform::com::ComPtr<IUnknown> item;
    EXPECT_EQ(service_->NewWorkItem(name, CLSID_CTask, IID_ITask, item.put()), S_OK);
    platform::com::ComPtr<ITask> task;
    item.As(IID_ITask, task);
    return task;
  }
  TempMachine m_;
  platform::com::ComPtr<ITaskScheduler> service_;
};

inline const char* FamilyName(const ::testing::TestParamInfo<platform::OsKind>& info) {
  return info.param == platform::OsKind::WinXP ? "XP" : "Win98";
}

}  // namespace tessaly::testing
