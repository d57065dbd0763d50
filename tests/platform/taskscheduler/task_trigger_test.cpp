// ITaskTrigger::SetTrigger and GetTrigger as Windows answers them, on both
// families: which records are taken, what reads back, and that a trigger
// another tool wrote survives a read and a write-back.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/com/com_runtime.h"
#include "platform/files/file_content.h"
#include "platform/taskscheduler/mstask.h"
#include "platform/taskscheduler/task_record.h"
#include "platform/taskscheduler/trigger_rules.h"
#include "task_service_fixture.h"

namespace tessaly::testing {
namespace {

using platform::com::ComPtr;
using namespace platform::taskscheduler;

// An enabled daily trigger from 2005-03-10, 9:00.
TASK_TRIGGER Daily() {
  TASK_TRIGGER t = DefaultTrigger(SYSTEMTIME{2005, 3, 0, 10, 9, 0, 0, 0});
  t.rgFlags = 0;
  return t;
}

void EndOn(TASK_TRIGGER& t, WORD year, WORD month, WORD day) {
  t.rgFlags = TASK_TRIGGER_FLAG_HAS_END_DATE;
  t.wEndYear = year, t.wEndMonth = month, t.wEndDay = day;
}

// Every byte of a record the call is to fill.
TASK_TRIGGER Poisoned() {
  TASK_TRIGGER t;
  std::memset(&t, 0xBD, sizeof t);
  return t;
}

bool SameBytes(const TASK_TRIGGER& a, const TASK_TRIGGER& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class TaskTriggerTest : public TaskServiceOnFamily {
 protected:
  std::string TaskFile(const char* name) {
    std::string text;
    platform::files::ReadFileContent(m_.machine().folders().windows + "\\Tasks\\" + name, text);
    return text;
  }
};

TEST_P(TaskTriggerTest, SetTriggerTakesWhatWindowsTakesAndGetTriggerReadsItBack) {
  struct Case {
    const char* what;
    void (*change)(TASK_TRIGGER&);
    HRESULT set;                     // SetTrigger's answer
    void (*readsAs)(TASK_TRIGGER&);  // what GetTrigger gives for the record set, when taken
  } cases[] = {
      {"an end date before the begin date", [](TASK_TRIGGER& t) { EndOn(t, 2004, 12, 31); }, S_OK,
       [](TASK_TRIGGER&) {}},
      {"an end date on the begin date", [](TASK_TRIGGER& t) { EndOn(t, 2005, 3, 10); }, S_OK, [](TASK_TRIGGER&) {}},
      {"Reserved1 set", [](TASK_TRIGGER& t) { t.Reserved1 = 0xDEAD; }, S_OK, [](TASK_TRIGGER& t) { t.Reserved1 = 0; }},
      {"Reserved2 set", [](TASK_TRIGGER& t) { t.Reserved2 = 0xBEEF; }, S_OK, [](TASK_TRIGGER& t) { t.Reserved2 = 0; }},
      {"a random delay", [](TASK_TRIGGER& t) { t.wRandomMinutesInterval = 30; }, S_OK,
       [](TASK_TRIGGER& t) { t.wRandomMinutesInterval = 0; }},
      {"size 0", [](TASK_TRIGGER& t) { t.cbTriggerSize = 0; }, E_INVALIDARG, nullptr},
      {"size 47", [](TASK_TRIGGER& t) { t.cbTriggerSize = 47; }, E_INVALIDARG, nullptr},
      {"size 0xFFFF", [](TASK_TRIGGER& t) { t.cbTriggerSize = 0xFFFF; }, E_INVALIDARG, nullptr},
      {"an end date that is no date", [](TASK_TRIGGER& t) { EndOn(t, 2005, 2, 30); }, E_INVALIDARG, nullptr},
      {"a begin date that is no date", [](TASK_TRIGGER& t) { t.wBeginMonth = 13; }, E_INVALIDARG, nullptr},
      {"a time-only begin (1899)", [](TASK_TRIGGER& t) { t.wBeginYear = 1899; }, E_INVALIDARG, nullptr},
      {"hour 24", [](TASK_TRIGGER& t) { t.wStartHour = 24; }, E_INVALIDARG, nullptr},
      {"days interval 0", [](TASK_TRIGGER& t) { t.Type.Daily.DaysInterval = 0; }, E_INVALIDARG, nullptr},
  };
  auto task = NewTask(u"Cases");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WORD index = 0;
    ComPtr<ITaskTrigger> trigger;
    ASSERT_EQ(task->CreateTrigger(&index, trigger.put()), S_OK);
    const TASK_TRIGGER before = Daily();
    ASSERT_EQ(trigger->SetTrigger(&before), S_OK);
    TASK_TRIGGER record = Daily();
    c.change(record);
    EXPECT_EQ(trigger->SetTrigger(&record), c.set);
    // The caller's copy claims no size at all: the whole record comes back,
    // saying its own size.
    TASK_TRIGGER read = Poisoned();
    read.cbTriggerSize = 0;
    ASSERT_EQ(trigger->GetTrigger(&read), S_OK);
    TASK_TRIGGER expected = c.set == S_OK ? record : before;
    if (c.set == S_OK) c.readsAs(expected);
    EXPECT_TRUE(SameBytes(read, expected));
    EXPECT_EQ(read.cbTriggerSize, expected.cbTriggerSize);
    EXPECT_EQ(read.Reserved1, 0);
    EXPECT_EQ(read.Reserved2, 0);
  }
}

// A trigger that ended before it began never fires; the task says so and
// its other triggers keep theirs.
TEST_P(TaskTriggerTest, ATriggerEndingBeforeItBeginsNeverFires) {
  auto task = NewTask(u"Ended");
  WORD index = 0;
  ComPtr<ITaskTrigger> trigger;
  ASSERT_EQ(task->CreateTrigger(&index, trigger.put()), S_OK);
  TASK_TRIGGER record = Daily();
  record.wBeginYear = 2030;
  EndOn(record, 2029, 1, 1);
  ASSERT_EQ(trigger->SetTrigger(&record), S_OK);
  SYSTEMTIME next{};
  EXPECT_EQ(task->GetNextRunTime(&next), SCHED_S_TASK_NO_VALID_TRIGGERS);
  HRESULT status = 0;
  ASSERT_EQ(task->GetStatus(&status), S_OK);
  EXPECT_EQ(status, SCHED_S_TASK_NO_MORE_RUNS);
  LPWSTR text = nullptr;
  ASSERT_EQ(task->GetTriggerString(index, &text), S_OK);
  EXPECT_EQ(platform::com::WideOf(text), u"At 9:00 AM every day, starting 3/10/2030");
  CoTaskMemFree(text);

  ComPtr<ITaskTrigger> later;
  ASSERT_EQ(task->CreateTrigger(&index, later.put()), S_OK);
  TASK_TRIGGER once = Daily();
  once.TriggerType = TASK_TIME_TRIGGER_ONCE;
  once.wBeginYear = 2031;
  ASSERT_EQ(later->SetTrigger(&once), S_OK);
  ASSERT_EQ(task->GetNextRunTime(&next), S_OK);
  EXPECT_EQ(next.wYear, 2031);
  EXPECT_EQ(next.wMonth, 3);
  EXPECT_EQ(next.wDay, 10);
}

// What another scheduler tool left in a task file: a size field of 0, both
// reserved fields set and an end before the begin. It loads, reads with
// its own size and its reserved fields as 0, goes back through SetTrigger
// and is saved beside a new trigger with its schedule as it was.
TEST_P(TaskTriggerTest, ATriggerAnotherToolWroteIsReadAndWrittenBackAsItStands) {
  TASK_TRIGGER foreign = Daily();
  foreign.cbTriggerSize = 0;
  foreign.Reserved1 = 0x1234;
  foreign.Reserved2 = 0x5678;
  EndOn(foreign, 2005, 3, 1);
  TaskRecord stored;
  stored.applicationName = "C:\\Tools\\other.exe";
  stored.triggers.push_back(BytesFromTrigger(foreign));
  ASSERT_EQ(
      platform::files::WriteFileContent(m_.machine().folders().windows + "\\Tasks\\Other.job", FormatTaskFile(stored)),
      0u);

  ComPtr<IUnknown> item;
  ASSERT_EQ(service_->Activate(u"Other", IID_ITask, item.put()), S_OK);
  ComPtr<ITask> task;
  item.As(IID_ITask, task);
  ComPtr<ITaskTrigger> first;
  ASSERT_EQ(task->GetTrigger(0, first.put()), S_OK);
  TASK_TRIGGER read = Poisoned();
  read.cbTriggerSize = sizeof(TASK_TRIGGER);
  ASSERT_EQ(first->GetTrigger(&read), S_OK);
  TASK_TRIGGER expected = WithoutReserved(foreign);
  expected.cbTriggerSize = sizeof(TASK_TRIGGER);
  EXPECT_TRUE(SameBytes(read, expected));
  ASSERT_EQ(first->SetTrigger(&read), S_OK);

  WORD index = 0;
  ComPtr<ITaskTrigger> added;
  ASSERT_EQ(task->CreateTrigger(&index, added.put()), S_OK);
  EXPECT_EQ(index, 1);
  TASK_TRIGGER once = Daily();
  once.TriggerType = TASK_TIME_TRIGGER_ONCE;
  ASSERT_EQ(added->SetTrigger(&once), S_OK);
  ComPtr<IPersistFile> file;
  task.As(IID_IPersistFile, file);
  ASSERT_EQ(file->Save(nullptr, FALSE), S_OK);

  auto saved = ParseTaskFile(TaskFile("Other.job"));
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->triggers.size(), 2u);
  EXPECT_TRUE(SameBytes(TriggerFromBytes(saved->triggers[0]), expected));
  EXPECT_TRUE(SameBytes(TriggerFromBytes(saved->triggers[1]), once));
}

INSTANTIATE_TEST_SUITE_P(Families, TaskTriggerTest, ::testing::Values(platform::OsKind::WinXP, platform::OsKind::Win98),
                         FamilyName);

}  // namespace
}  // namespace tessaly::testing
