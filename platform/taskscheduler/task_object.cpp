/*
 * Implements a scheduled task as a COM object that serves ITask and IPersistFile over a
 * TaskRecord, with the task's triggers kept apart as shared byte slots. CreateTrigger and
 * GetTrigger hand out TaskTrigger objects that share a slot with the task, so writes through a
 * handle reach the task and outlast deletions of other triggers. Snapshot puts the record and its
 * triggers back together for saving and for the property sheet. Setters mark the object dirty, and
 * Load and Save clear the mark. The file at ownPath_ decides IsSaved, Run and part of
 * GetAccountInformation.
 */
#include "platform/taskscheduler/task_object.h"

#include <algorithm>

#include "platform/base/cp1252.h"
#include "platform/base/journal.h"
#include "platform/forms/answers.h"
#include "platform/machine/action_log.h"
#include "platform/machine/machine.h"
#include "platform/machine/sysinfo.h"
#include "platform/taskscheduler/task_folder.h"
#include "platform/taskscheduler/property_sheet.h"
#include "platform/taskscheduler/task_sheet.h"
#include "platform/taskscheduler/trigger_rules.h"

namespace platform::taskscheduler {
namespace {

using com::AnsiFromWide;
using com::TaskMemString;
using com::WideFromAnsi;
using com::WideOf;

// Returns null when the task-memory allocation fails; each caller maps that to E_OUTOFMEMORY.
LPWSTR TaskMemAnsi(const std::string& text) { return TaskMemString(WideFromAnsi(text)); }

LocalMinutes NowMinutes() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return MinutesOf(now);
}

// One trigger of a task, handed out by CreateTrigger and GetTrigger. It
// keeps its own trigger when others are deleted; once its own is deleted
// a write fails with E_FAIL and a read reports SCHED_E_TRIGGER_NOT_FOUND.
class TaskTrigger final : public com::ComObject<ITaskTrigger> {
 public:
  // Holds the task through a ComPtr and its slot by shared pointer, so the bytes stay reachable
  // even after the task drops the slot.
  TaskTrigger(Task& task, Task::Slot slot) : task_(com::ComPtr<Task>::Share(&task)), slot_(std::move(slot)) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_ITaskTrigger) return Give(static_cast<ITaskTrigger*>(this), object);
    return E_NOINTERFACE;
  }

  // The record must give its own size.
  HRESULT SetTrigger(const TASK_TRIGGER* trigger) override {
    if (!trigger) return E_INVALIDARG;
    // Holds compares slot identity, not content, so a deleted trigger is not found even when a
    // kept one has identical bytes. A deleted trigger gets E_FAIL before the record is checked.
    if (!task_->Holds(slot_)) return E_FAIL;
    if (trigger->cbTriggerSize != sizeof(TASK_TRIGGER) || !IsValidTrigger(*trigger)) return E_INVALIDARG;
    *slot_ = BytesFromTrigger(AsSet(*trigger));
    task_->MarkDirty();
    return S_OK;
  }

  // Whatever size the caller's copy claims.
  HRESULT GetTrigger(TASK_TRIGGER* trigger) override {
    if (!trigger) return E_INVALIDARG;
    if (!task_->Holds(slot_)) return SCHED_E_TRIGGER_NOT_FOUND;
    HandOut(TriggerFromBytes(*slot_), *trigger);
    return S_OK;
  }

  HRESULT GetTriggerString(LPWSTR* text) override {
    if (!text) return E_INVALIDARG;
    if (!task_->Holds(slot_)) return SCHED_E_TRIGGER_NOT_FOUND;
    *text = TaskMemAnsi(TriggerText(TriggerFromBytes(*slot_)));
    return *text ? S_OK : E_OUTOFMEMORY;
  }

 private:
  com::ComPtr<Task> task_;
  Task::Slot slot_;
};

}  // namespace

Task::Task(std::string fileName, TaskRecord record, bool dirty)
    : fileName_(std::move(fileName)), ownPath_(TaskFilePath(fileName_)), dirty_(dirty) {
  Adopt(std::move(record));
}

void Task::Adopt(TaskRecord record) {
  record_ = std::move(record);
  triggers_.clear();
  // Every trigger gets a fresh slot, so handles taken before a Load or a constructor call no
  // longer find their trigger.
  for (const auto& bytes : record_.triggers) triggers_.push_back(std::make_shared<TriggerBytes>(bytes));
  // Emptied so that triggers_ is the only copy; Snapshot rebuilds the list.
  record_.triggers.clear();
}

HRESULT Task::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // ITask, IScheduledWorkItem and IUnknown share the ITask pointer, while IPersistFile and
  // IPersist share the other base.
  if (iid == IID_IUnknown || iid == IID_ITask || iid == IID_IScheduledWorkItem)
    return Give(static_cast<ITask*>(this), object);
  if (iid == IID_IPersistFile || iid == IID_IPersist) return Give(static_cast<IPersistFile*>(this), object);
  return E_NOINTERFACE;
}

bool Task::Holds(const Slot& slot) const {
  return std::find(triggers_.begin(), triggers_.end(), slot) != triggers_.end();
}

TaskRecord Task::Snapshot() const {
  TaskRecord copy = record_;
  for (const auto& slot : triggers_) copy.triggers.push_back(*slot);
  return copy;
}

// Triggers

HRESULT Task::CreateTrigger(WORD* newIndex, ITaskTrigger** trigger) {
  if (!newIndex || !trigger) return E_INVALIDARG;
  // Indices must fit a WORD: 0xFFFF triggers use indices 0 to 0xFFFE, and one more is refused.
  if (triggers_.size() >= 0xFFFF) return E_OUTOFMEMORY;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // A new trigger starts from DefaultTrigger for the current local time.
  triggers_.push_back(std::make_shared<TriggerBytes>(BytesFromTrigger(DefaultTrigger(now))));
  dirty_ = true;
  *newIndex = static_cast<WORD>(triggers_.size() - 1);
  *trigger = new TaskTrigger(*this, triggers_.back());
  return S_OK;
}

HRESULT Task::DeleteTrigger(WORD index) {
  if (index >= triggers_.size()) return SCHED_E_TRIGGER_NOT_FOUND;
  // Later triggers shift down: deleting index 1 of 3 makes the old index 2 into 1. Handles follow
  // their slot, not the index.
  triggers_.erase(triggers_.begin() + index);
  dirty_ = true;
  return S_OK;
}

HRESULT Task::GetTriggerCount(WORD* count) {
  if (!count) return E_INVALIDARG;
  *count = static_cast<WORD>(triggers_.size());
  return S_OK;
}

HRESULT Task::GetTrigger(WORD index, ITaskTrigger** trigger) {
  if (!trigger) return E_INVALIDARG;
  *trigger = nullptr;
  if (index >= triggers_.size()) return SCHED_E_TRIGGER_NOT_FOUND;
  *trigger = new TaskTrigger(*this, triggers_[index]);
  return S_OK;
}

HRESULT Task::GetTriggerString(WORD index, LPWSTR* text) {
  if (!text) return E_INVALIDARG;
  *text = nullptr;
  if (index >= triggers_.size()) return SCHED_E_TRIGGER_NOT_FOUND;
  *text = TaskMemAnsi(TriggerText(TriggerFromBytes(*triggers_[index])));
  return *text ? S_OK : E_OUTOFMEMORY;
}

// Run state

HRESULT Task::GetNextRunTime(SYSTEMTIME* time) {
  if (!time) return E_INVALIDARG;
  *time = SYSTEMTIME{};
  if (record_.flags & TASK_FLAG_DISABLED) return SCHED_S_TASK_DISABLED;
  LocalMinutes now = NowMinutes();
  std::optional<LocalMinutes> earliest;
  bool events = false;
  for (const auto& slot : triggers_) {
    TASK_TRIGGER t = TriggerFromBytes(*slot);
    if (IsEventTrigger(t) && !(t.rgFlags & TASK_TRIGGER_FLAG_DISABLED)) events = true;
    // Takes the earliest next start across all triggers; a trigger with no next start adds
    // nothing.
    if (auto start = NextStart(t, now); start && (!earliest || *start < *earliest)) earliest = start;
  }
  if (earliest) {
    *time = SystemTimeOf(*earliest);
    return S_OK;
  }
  // A task with only an enabled logon trigger gets SCHED_S_EVENT_TRIGGER; a task with no triggers
  // gets SCHED_S_TASK_NO_VALID_TRIGGERS.
  return events ? SCHED_S_EVENT_TRIGGER : SCHED_S_TASK_NO_VALID_TRIGGERS;
}

bool Task::HasEnabledTrigger() const {
  return std::any_of(triggers_.begin(), triggers_.end(),
                     [](const Slot& slot) { return !(TriggerFromBytes(*slot).rgFlags & TASK_TRIGGER_FLAG_DISABLED); });
}

// Checks the task file on disk, not the dirty flag.
bool Task::IsSaved() const { return TaskFileExists(ownPath_); }

HRESULT Task::GetStatus(HRESULT* status) {
  if (!status) return E_INVALIDARG;
  // Checked in this order: disabled, no enabled trigger, no next start, never run, ready. An
  // enabled event-only task passes the no-next-start check, because GetNextRunTime reports
  // SCHED_S_EVENT_TRIGGER for it.
  if (record_.flags & TASK_FLAG_DISABLED) {
    *status = SCHED_S_TASK_DISABLED;
  } else if (!HasEnabledTrigger()) {
    *status = SCHED_S_TASK_NOT_SCHEDULED;
  } else {
    SYSTEMTIME next;
    HRESULT hr = GetNextRunTime(&next);
    if (hr == SCHED_S_TASK_NO_VALID_TRIGGERS)
      *status = SCHED_S_TASK_NO_MORE_RUNS;
    else if (!record_.lastRun)
      *status = SCHED_S_TASK_HAS_NOT_RUN;
    else
      *status = SCHED_S_TASK_READY;
  }
  return S_OK;
}

HRESULT Task::GetMostRecentRunTime(SYSTEMTIME* time) {
  if (!time) return E_INVALIDARG;
  // SCHED_S_TASK_HAS_NOT_RUN is a success code, returned with a zeroed time.
  if (!record_.lastRun) {
    *time = SYSTEMTIME{};
    return SCHED_S_TASK_HAS_NOT_RUN;
  }
  *time = *record_.lastRun;
  return S_OK;
}

HRESULT Task::GetExitCode(DWORD* exitCode) {
  if (!exitCode) return E_INVALIDARG;
  *exitCode = record_.lastRun ? record_.exitCode : 0;
  return record_.lastRun ? S_OK : SCHED_S_TASK_HAS_NOT_RUN;
}

// The service runs a task from its file: one never saved cannot run. The
// run is noted in the file; this object, the caller's copy, shows it once
// the task is activated again.
HRESULT Task::Run() {
  if (!CurrentMachine()) return SCHED_E_SERVICE_NOT_RUNNING;
  if (!IsSaved()) return SCHED_E_TASK_NOT_READY;
  TheJournal().Record("Task.Run", {fileName_});
  RecordAction("Ran the scheduled task " + fileName_);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  now.wMilliseconds = 0;
  std::string content;
  // When the file cannot be read or parsed, Run still returns S_OK and notes nothing.
  if (ReadTaskFile(ownPath_, content) == ERROR_SUCCESS) {
    if (auto stored = ParseTaskFile(content)) {
      stored->lastRun = now;
      stored->exitCode = 0;
      WriteTaskFile(ownPath_, FormatTaskFile(*stored));
    }
  }
  return S_OK;
}

// Run only notes a run, so no task is ever running to stop.
HRESULT Task::Terminate() { return SCHED_E_TASK_NOT_RUNNING; }

HRESULT Task::EditWorkItem(HWND, DWORD) {
  Machine* machine = CurrentMachine();
  if (!machine) return SCHED_E_SERVICE_NOT_RUNNING;
  TheJournal().Record("Task.EditWorkItem", {fileName_});
  // A script takes precedence over the dialog and returns S_OK whatever it did; nothing is saved
  // unless the script saves.
  if (const auto& script = machine->area<TaskPropertySheet>().script()) {
    script(*this);
    return S_OK;
  }
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // Drops the last four characters of the file name, or all of them when it is shorter: a
  // ten-character name keeps its first six.
  std::string name = fileName_.substr(0, fileName_.size() - std::min<std::size_t>(fileName_.size(), 4));
  // The sheet works on a copy, so a cancelled sheet leaves the task untouched.
  auto sheet = std::make_shared<TaskSheet>(name, Snapshot(), now);
  forms::AskRequest request;
  request.kind = forms::AskKind::PropertySheet;
  request.title = name;
  request.prompt = name;
  request.choices = {"OK", "Cancel"};
  // Index 1 is "Cancel", so a provider that answers with the default leaves the task unchanged.
  request.defaultChoice = 1;
  request.model = sheet;
  if (forms::Answers().Ask(request).choice != "OK") return S_OK;
  // The sheet itself lets no refused trigger through; a backend that did
  // must not have it stored.
  if (!sheet->Problem().empty()) return E_INVALIDARG;
  TakeSheet(*sheet);
  // The sheet saves what it changed; a save that fails is the caller's to
  // hear of.
  return Save(nullptr, FALSE);
}

void Task::TakeSheet(const TaskSheet& sheet) {
  sheet.ApplyFields(record_);
  std::vector<Slot> kept;
  for (const TaskSheet::Entry& entry : sheet.entries()) {
    // A trigger the task had keeps its own slot, so the handles given out
    // for it stay bound to it; a deleted one's handles find nothing.
    Slot slot =
        entry.origin && *entry.origin < triggers_.size() ? triggers_[*entry.origin] : std::make_shared<TriggerBytes>();
    // A kept, unchanged trigger keeps its stored bytes; a new or changed one is written from the
    // sheet's record.
    if (entry.changed || !entry.origin) *slot = BytesFromTrigger(WithoutReserved(entry.record));
    kept.push_back(std::move(slot));
  }
  // Triggers dropped in the sheet are not in `kept`, so Holds is false for their handles from now
  // on.
  triggers_ = std::move(kept);
  dirty_ = true;
}

// Settings

HRESULT Task::SetText(std::string TaskRecord::*field, LPCWSTR value) {
  // Marks the task dirty even when the value is the same.
  record_.*field = AnsiFromWide(WideOf(value));
  dirty_ = true;
  return S_OK;
}

HRESULT Task::GetText(const std::string TaskRecord::*field, LPWSTR* value) const {
  if (!value) return E_INVALIDARG;
  *value = TaskMemAnsi(record_.*field);
  return *value ? S_OK : E_OUTOFMEMORY;
}

HRESULT Task::SetComment(LPCWSTR v) { return SetText(&TaskRecord::comment, v); }
HRESULT Task::GetComment(LPWSTR* v) { return GetText(&TaskRecord::comment, v); }
HRESULT Task::SetCreator(LPCWSTR v) { return SetText(&TaskRecord::creator, v); }
HRESULT Task::GetCreator(LPWSTR* v) { return GetText(&TaskRecord::creator, v); }
HRESULT Task::SetApplicationName(LPCWSTR v) { return SetText(&TaskRecord::applicationName, v); }
HRESULT Task::GetApplicationName(LPWSTR* v) { return GetText(&TaskRecord::applicationName, v); }
HRESULT Task::SetParameters(LPCWSTR v) { return SetText(&TaskRecord::parameters, v); }
HRESULT Task::GetParameters(LPWSTR* v) { return GetText(&TaskRecord::parameters, v); }
HRESULT Task::SetWorkingDirectory(LPCWSTR v) { return SetText(&TaskRecord::workingDirectory, v); }
HRESULT Task::GetWorkingDirectory(LPWSTR* v) { return GetText(&TaskRecord::workingDirectory, v); }

HRESULT Task::SetIdleWait(WORD idleMinutes, WORD deadlineMinutes) {
  record_.idleMinutes = idleMinutes;
  record_.deadlineMinutes = deadlineMinutes;
  dirty_ = true;
  return S_OK;
}

HRESULT Task::GetIdleWait(WORD* idleMinutes, WORD* deadlineMinutes) {
  if (!idleMinutes || !deadlineMinutes) return E_INVALIDARG;
  *idleMinutes = record_.idleMinutes;
  *deadlineMinutes = record_.deadlineMinutes;
  return S_OK;
}

// Retry settings are not supported; all four calls return E_NOTIMPL.
HRESULT Task::SetErrorRetryCount(WORD) { return E_NOTIMPL; }
HRESULT Task::GetErrorRetryCount(WORD*) { return E_NOTIMPL; }
HRESULT Task::SetErrorRetryInterval(WORD) { return E_NOTIMPL; }
HRESULT Task::GetErrorRetryInterval(WORD*) { return E_NOTIMPL; }

HRESULT Task::SetFlags(DWORD flags) {
  // Any bits are stored without being checked.
  record_.flags = flags;
  dirty_ = true;
  return S_OK;
}

HRESULT Task::GetFlags(DWORD* flags) {
  if (!flags) return E_INVALIDARG;
  *flags = record_.flags;
  return S_OK;
}

// The account name is kept with the object, lower-cased, never in the
// task file; the password is not kept. Before one is set, 9x has no
// security service to ask and NT finds none for the task (its file
// missing, or no account in it).
HRESULT Task::SetAccountInformation(LPCWSTR account, LPCWSTR) {
  account_ = ToLower(AnsiFromWide(WideOf(account)));
  return S_OK;
}
HRESULT Task::GetAccountInformation(LPWSTR* account) {
  if (!account) return E_INVALIDARG;
  if (!account_) {
    Machine* machine = CurrentMachine();
    // A 9x machine is checked first, whether or not the task is saved.
    if (machine && !machine->isNt()) return SCHED_E_NO_SECURITY_SERVICES;
    return IsSaved() ? SCHED_E_ACCOUNT_INFORMATION_NOT_SET : HRESULT_FILE_NOT_FOUND;
  }
  *account = TaskMemAnsi(*account_);
  return *account ? S_OK : E_OUTOFMEMORY;
}

HRESULT Task::SetPriority(DWORD priority) {
  if (priority != NORMAL_PRIORITY_CLASS && priority != IDLE_PRIORITY_CLASS && priority != HIGH_PRIORITY_CLASS &&
      priority != REALTIME_PRIORITY_CLASS)
    return E_INVALIDARG;
  record_.priority = priority;
  dirty_ = true;
  return S_OK;
}

HRESULT Task::GetPriority(DWORD* priority) {
  if (!priority) return E_INVALIDARG;
  *priority = record_.priority;
  return S_OK;
}

HRESULT Task::SetMaxRunTime(DWORD milliseconds) {
  // Any value is stored, 0 included.
  record_.maxRunTime = milliseconds;
  dirty_ = true;
  return S_OK;
}

HRESULT Task::GetMaxRunTime(DWORD* milliseconds) {
  if (!milliseconds) return E_INVALIDARG;
  *milliseconds = record_.maxRunTime;
  return S_OK;
}

// Persistence

HRESULT Task::GetClassID(CLSID* clsid) {
  if (!clsid) return E_INVALIDARG;
  *clsid = CLSID_CTask;
  return S_OK;
}

HRESULT Task::IsDirty() { return dirty_ ? S_OK : S_FALSE; }

HRESULT Task::Load(LPCOLESTR fileName, DWORD) {
  // A null name reads the task's own file. A named file is loaded without changing ownPath_.
  std::string path = fileName ? AnsiFromWide(WideOf(fileName)) : ownPath_;
  std::string content;
  if (DWORD rc = ReadTaskFile(path, content); rc != ERROR_SUCCESS) return HRESULT_FROM_WIN32(rc);
  std::optional<TaskRecord> loaded = ParseTaskFile(content);
  // An unparsable file leaves the object unchanged.
  if (!loaded) return SCHED_E_UNKNOWN_OBJECT_VERSION;
  Adopt(std::move(*loaded));
  // Adopt gives every trigger a new slot, so earlier trigger handles no longer find theirs.
  dirty_ = false;
  return S_OK;
}

// NULL saves the task's own file; naming its own file while that exists
// is refused as creating a file that is there.
HRESULT Task::Save(LPCOLESTR fileName, BOOL remember) {
  // A null or empty name saves to the task's own file.
  std::string path = fileName && *fileName ? AnsiFromWide(WideOf(fileName)) : ownPath_;
  // Naming the task's own path (in any case) while its file exists gets HRESULT_FILE_EXISTS;
  // Save(nullptr) overwrites the file.
  if (fileName && *fileName && EqualsNoCase(path, ownPath_) && IsSaved()) return HRESULT_FILE_EXISTS;
  if (DWORD rc = WriteTaskFile(path, FormatTaskFile(Snapshot())); rc != ERROR_SUCCESS) return HRESULT_FROM_WIN32(rc);
  // The dirty mark clears only when the own file was written or `remember` adopts the new path. A
  // copy saved elsewhere without `remember` leaves the task dirty and its path unchanged.
  if (path == ownPath_)
    dirty_ = false;
  else if (remember) {
    ownPath_ = path;
    dirty_ = false;
  }
  return S_OK;
}

// Save does all the work, so there is nothing to complete.
HRESULT Task::SaveCompleted(LPCOLESTR) { return S_OK; }

HRESULT Task::GetCurFile(LPOLESTR* fileName) {
  if (!fileName) return E_INVALIDARG;
  *fileName = TaskMemAnsi(ownPath_);
  return *fileName ? S_OK : E_OUTOFMEMORY;
}

}  // namespace platform::taskscheduler
