// The Task Scheduler's answers as Windows gives them, on an XP and a 98
// machine side by side: work-item names with an extension, running an
// unsaved task, trigger handles after a delete, new triggers, the trigger
// record's size and type part, saving, the target computer and the account.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/journal.h"
#include "platform/com/com_runtime.h"
#include "platform/taskscheduler/mstask.h"
#include "platform/taskscheduler/trigger_rules.h"
#include "task_service_fixture.h"

namespace tessaly::testing {
namespace {

using platform::OsKind;
using platform::com::ComPtr;
using platform::com::WideOf;
using namespace platform::taskscheduler;

// A pointer value no call may leave behind unless it leaves the pointer alone.
IUnknown* const kUntouched = reinterpret_cast<IUnknown*>(0x5EED);

// An enabled daily trigger from 2007-01-01 (after the test clock's now).
TASK_TRIGGER Daily2007(WORD hour = 9) {
  TASK_TRIGGER t = DefaultTrigger(SYSTEMTIME{2007, 1, 0, 1, hour, 0, 0, 0});
  t.rgFlags = 0;
  return t;
}

class TaskAnswersTest : public TaskServiceOnFamily {
 protected:
  ComPtr<ITask> Activate(const char16_t* name) {
    ComPtr<IUnknown> item;
    EXPECT_EQ(service_->Activate(name, IID_ITask, item.put()), S_OK);
    ComPtr<ITask> task;
    item.As(IID_ITask, task);
    return task;
  }
  static ComPtr<IPersistFile> FileOf(ComPtr<ITask>& task) {
    ComPtr<IPersistFile> file;
    task.As(IID_IPersistFile, file);
    return file;
  }
  static HRESULT StatusOf(ITask& task) {
    HRESULT status = 0;
    EXPECT_EQ(task.GetStatus(&status), S_OK);
    return status;
  }
};

// A name with an extension other than ".job" is no work-item name for a new
// task or a delete; ".job" names the task's own file.
TEST_P(TaskAnswersTest, WorkItemNamesWithAnExtensionAreRefused) {
  struct Case {
    const char16_t* name;
    HRESULT created, deleted;  // NewWorkItem's answer; Delete's, with no file there
    const char16_t* file;      // the new task's file, when made
  } cases[] = {
      {u"name.ext", E_INVALIDARG, E_INVALIDARG, nullptr},
      {u"a.b.c", E_INVALIDARG, E_INVALIDARG, nullptr},
      {u"plain", S_OK, HRESULT_FILE_NOT_FOUND, u"plain.job"},
      {u"dotted.job", S_OK, HRESULT_FILE_NOT_FOUND, u"dotted.job"},
      {u".job", E_INVALIDARG, HRESULT_FILE_NOT_FOUND, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::com::AnsiFromWide(WideOf(c.name)));
    EXPECT_EQ(service_->Delete(c.name), c.deleted);
    IUnknown* item = kUntouched;
    EXPECT_EQ(service_->NewWorkItem(c.name, CLSID_CTask, IID_ITask, &item), c.created);
    if (c.created != S_OK) {
      EXPECT_EQ(item, nullptr);
      continue;
    }
    ComPtr<ITask> task;
    ComPtr<IUnknown>::Attach(item).As(IID_ITask, task);
    LPOLESTR file = nullptr;
    ASSERT_EQ(FileOf(task)->GetCurFile(&file), S_OK);
    EXPECT_EQ(WideOf(file), platform::com::WideFromAnsi(m_.machine().folders().windows + "\\Tasks\\") + c.file);
    CoTaskMemFree(file);
    ASSERT_EQ(FileOf(task)->Save(nullptr, FALSE), S_OK);
  }
  EXPECT_EQ(service_->Delete(u"plain.job"), S_OK);
  EXPECT_EQ(service_->Delete(u"dotted"), S_OK);
  EXPECT_EQ(service_->Delete(u"dotted"), HRESULT_FILE_NOT_FOUND);
}

// An unsaved task cannot run; a new trigger is disabled and schedules
// nothing until enabled; the object in hand keeps its status after a run,
// which the task's file records.
TEST_P(TaskAnswersTest, OnlyASavedTaskRunsAndNewTriggersStartDisabled) {
  auto task = NewTask(u"Runner");
  platform::TheJournal().Clear();
  EXPECT_EQ(task->Run(), SCHED_E_TASK_NOT_READY);
  EXPECT_TRUE(platform::TheJournal().entries().empty()) << "nothing was run";
  EXPECT_EQ(StatusOf(*task), SCHED_S_TASK_NOT_SCHEDULED);

  WORD index = 9;
  ComPtr<ITaskTrigger> trigger;
  ASSERT_EQ(task->CreateTrigger(&index, trigger.put()), S_OK);
  EXPECT_EQ(index, 0);
  TASK_TRIGGER fresh{};
  fresh.cbTriggerSize = sizeof fresh;
  ASSERT_EQ(trigger->GetTrigger(&fresh), S_OK);
  EXPECT_EQ(fresh.rgFlags, TASK_TRIGGER_FLAG_DISABLED);
  SYSTEMTIME next{1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(task->GetNextRunTime(&next), SCHED_S_TASK_NO_VALID_TRIGGERS);
  EXPECT_EQ(next.wYear, 0);
  EXPECT_EQ(StatusOf(*task), SCHED_S_TASK_NOT_SCHEDULED) << "no enabled trigger";

  const TASK_TRIGGER enabled = Daily2007();
  ASSERT_EQ(trigger->SetTrigger(&enabled), S_OK);
  ASSERT_EQ(task->GetNextRunTime(&next), S_OK);
  EXPECT_EQ(next.wYear, 2007);
  EXPECT_EQ(task->Run(), SCHED_E_TASK_NOT_READY) << "still unsaved";

  ASSERT_EQ(FileOf(task)->Save(nullptr, FALSE), S_OK);
  EXPECT_EQ(StatusOf(*task), SCHED_S_TASK_HAS_NOT_RUN);
  EXPECT_EQ(task->Run(), S_OK);
  EXPECT_EQ(platform::TheJournal().entries().size(), 1u);
  EXPECT_EQ(StatusOf(*task), SCHED_S_TASK_HAS_NOT_RUN);
  EXPECT_EQ(StatusOf(*Activate(u"Runner")), SCHED_S_TASK_READY);
}

// A trigger handle stays with its trigger: after an earlier one is deleted
// it still writes its own (now at index 0); once its own is gone it fails.
TEST_P(TaskAnswersTest, ATriggerHandleIsBoundToItsTrigger) {
  auto task = NewTask(u"Handles");
  WORD index = 0;
  ComPtr<ITaskTrigger> first, second;
  ASSERT_EQ(task->CreateTrigger(&index, first.put()), S_OK);
  ASSERT_EQ(task->CreateTrigger(&index, second.put()), S_OK);
  const TASK_TRIGGER one = Daily2007(1), two = Daily2007(2), three = Daily2007(3);
  ASSERT_EQ(first->SetTrigger(&one), S_OK);
  ASSERT_EQ(second->SetTrigger(&two), S_OK);
  ASSERT_EQ(task->DeleteTrigger(0), S_OK);

  EXPECT_EQ(second->SetTrigger(&three), S_OK);
  ComPtr<ITaskTrigger> atZero;
  ASSERT_EQ(task->GetTrigger(0, atZero.put()), S_OK);
  TASK_TRIGGER read{};
  read.cbTriggerSize = sizeof read;
  ASSERT_EQ(atZero->GetTrigger(&read), S_OK);
  EXPECT_EQ(read.wStartHour, 3);

  EXPECT_EQ(first->SetTrigger(&one), E_FAIL);
  WORD count = 0;
  ASSERT_EQ(task->GetTriggerCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(atZero->GetTrigger(&read), S_OK);
  EXPECT_EQ(read.wStartHour, 3) << "the failed write changed nothing";
}

// SetTrigger takes a record only with its own size and keeps no random
// delay; GetTrigger leaves the caller's type part alone for a ONCE trigger.
TEST_P(TaskAnswersTest, TheRecordsSizeAndTypePart) {
  auto task = NewTask(u"Records");
  WORD index = 0;
  ComPtr<ITaskTrigger> trigger;
  ASSERT_EQ(task->CreateTrigger(&index, trigger.put()), S_OK);
  const TASK_TRIGGER before = Daily2007();
  ASSERT_EQ(trigger->SetTrigger(&before), S_OK);
  for (WORD size : {0, 47, 49, 96, 0xFFFF}) {
    SCOPED_TRACE(size);
    TASK_TRIGGER sized = Daily2007(5);
    sized.cbTriggerSize = size;
    EXPECT_EQ(trigger->SetTrigger(&sized), E_INVALIDARG);
    TASK_TRIGGER read{};
    ASSERT_EQ(trigger->GetTrigger(&read), S_OK);
    EXPECT_EQ(read.wStartHour, 9) << "nothing stored";
  }

  struct Case {
    const char* what;
    TASK_TRIGGER_TYPE type;
    bool unionWritten;
  } cases[] = {
      {"once", TASK_TIME_TRIGGER_ONCE, false},
      {"daily", TASK_TIME_TRIGGER_DAILY, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TASK_TRIGGER set = Daily2007();
    set.TriggerType = c.type;
    set.Type.Daily.DaysInterval = 4;
    set.wRandomMinutesInterval = 30;
    ASSERT_EQ(trigger->SetTrigger(&set), S_OK);
    TASK_TRIGGER read;
    std::memset(&read, 0xBD, sizeof read);
    ASSERT_EQ(trigger->GetTrigger(&read), S_OK);
    EXPECT_EQ(read.cbTriggerSize, sizeof(TASK_TRIGGER));
    EXPECT_EQ(read.TriggerType, c.type);
    EXPECT_EQ(read.wStartHour, 9);
    EXPECT_EQ(read.wRandomMinutesInterval, 0) << "no random delay is kept";
    TRIGGER_TYPE_UNION poisoned;
    std::memset(&poisoned, 0xBD, sizeof poisoned);
    if (c.unionWritten) {
      EXPECT_EQ(read.Type.Daily.DaysInterval, 4);
    } else {
      EXPECT_EQ(std::memcmp(&read.Type, &poisoned, sizeof poisoned), 0) << "the caller's type part stays";
    }
  }
}

// A new task is not dirty; saving it under its own file name once that file
// exists is refused as a file that exists; activating a name never saved
// leaves the caller's pointer alone.
TEST_P(TaskAnswersTest, DirtinessSavingAndActivatingAnUnsavedName) {
  auto task = NewTask(u"Persist");
  auto file = FileOf(task);
  EXPECT_EQ(file->IsDirty(), S_FALSE);
  IUnknown* item = kUntouched;
  EXPECT_EQ(service_->Activate(u"Persist", IID_ITask, &item), HRESULT_FILE_NOT_FOUND);
  EXPECT_EQ(item, kUntouched);

  LPOLESTR own = nullptr;
  ASSERT_EQ(file->GetCurFile(&own), S_OK);
  EXPECT_EQ(file->Save(own, TRUE), S_OK) << "no file there yet";
  ASSERT_EQ(task->SetComment(u"changed"), S_OK);
  EXPECT_EQ(file->IsDirty(), S_OK);
  EXPECT_EQ(file->Save(own, TRUE), HRESULT_FILE_EXISTS);
  EXPECT_EQ(file->Save(own, FALSE), HRESULT_FILE_EXISTS);
  EXPECT_EQ(file->IsDirty(), S_OK) << "nothing was saved";
  EXPECT_EQ(file->Save(nullptr, FALSE), S_OK);
  EXPECT_EQ(file->IsDirty(), S_FALSE);
  CoTaskMemFree(own);
  LPWSTR comment = nullptr;
  ASSERT_EQ(Activate(u"Persist")->GetComment(&comment), S_OK);
  EXPECT_EQ(WideOf(comment), u"changed");
  CoTaskMemFree(comment);
}

TEST_P(TaskAnswersTest, TheTargetComputerIsThisOneWithOrWithoutItsBackslashes) {
  const std::u16string computer = platform::com::WideFromAnsi(m_.machine().description().computerName);
  std::u16string lower = computer;
  for (auto& c : lower) c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
  struct Case {
    std::u16string name;
    bool null;
    HRESULT result;
  } cases[] = {
      {u"", true, S_OK},
      {u"", false, S_OK},
      {u"\\\\" + computer, false, S_OK},
      {u"\\\\" + lower, false, S_OK},
      {computer, false, S_OK},
      {lower, false, S_OK},
      {u"OTHER-PC", false, HRESULT_BAD_NETPATH},
      {u"\\\\OTHER-PC", false, HRESULT_BAD_NETPATH},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.null ? "NULL" : platform::com::AnsiFromWide(c.name));
    EXPECT_EQ(service_->SetTargetComputer(c.null ? nullptr : c.name.c_str()), c.result);
    LPWSTR target = nullptr;
    ASSERT_EQ(service_->GetTargetComputer(&target), S_OK);
    EXPECT_EQ(WideOf(target), u"\\\\" + computer);
    CoTaskMemFree(target);
  }
}

// Before an account is set, 9x has no security service to ask and NT finds
// none for the task; once set, the name comes back lower-cased.
TEST_P(TaskAnswersTest, AccountInformationByFamily) {
  auto task = NewTask(u"Account");
  struct Case {
    bool saved;
    HRESULT nt, nine;
  } unset[] = {
      {false, HRESULT_FILE_NOT_FOUND, SCHED_E_NO_SECURITY_SERVICES},
      {true, SCHED_E_ACCOUNT_INFORMATION_NOT_SET, SCHED_E_NO_SECURITY_SERVICES},
  };
  for (const auto& c : unset) {
    SCOPED_TRACE(c.saved ? "saved" : "unsaved");
    if (c.saved) {
      ASSERT_EQ(FileOf(task)->Save(nullptr, FALSE), S_OK);
    }
    LPWSTR account = nullptr;
    EXPECT_EQ(task->GetAccountInformation(&account), Nt() ? c.nt : c.nine);
    EXPECT_EQ(account, nullptr);
  }
  ASSERT_EQ(task->SetAccountInformation(u"Name", u"secret"), S_OK);
  LPWSTR account = nullptr;
  ASSERT_EQ(task->GetAccountInformation(&account), S_OK);
  EXPECT_EQ(WideOf(account), u"name");
  CoTaskMemFree(account);
}

INSTANTIATE_TEST_SUITE_P(Families, TaskAnswersTest, ::testing::Values(OsKind::WinXP, OsKind::Win98), FamilyName);

}  // namespace
}  // namespace tessaly::testing
