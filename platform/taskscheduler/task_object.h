/*
 * Holds one task as a COM object that answers for ITask and IPersistFile, with its plain fields in
 * a TaskRecord and its triggers kept apart as shared byte slots. Trigger objects the task hands
 * out work through those slots, and call Holds and MarkDirty on the task. The dirty flag comes
 * from the constructor or MarkDirty. Property-sheet edits come back through TakeSheet. Loading and
 * saving go through the IPersistFile methods against the task's own file in the Tasks folder.
 */
#pragma once
// A task of the service: the object behind ITask, IScheduledWorkItem and
// IPersistFile, and the trigger objects it hands out.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/taskscheduler/mstask.h"
#include "platform/taskscheduler/task_record.h"

namespace platform::taskscheduler {

// Only named by reference in TakeSheet, so a forward declaration is enough here.
class TaskSheet;

// One reference-counted object serves both ITask (with the IScheduledWorkItem methods it inherits)
// and IPersistFile; QueryInterface picks the interface.
class Task final : public com::ComObject<ITask, IPersistFile> {
 public:
  // `fileName` is "<name>.job"; the task's own file is in the Tasks folder.
  Task(std::string fileName, TaskRecord record, bool dirty);

  HRESULT QueryInterface(REFIID iid, void** object) override;

  // IScheduledWorkItem
  HRESULT CreateTrigger(WORD* newIndex, ITaskTrigger** trigger) override;
  HRESULT DeleteTrigger(WORD index) override;
  HRESULT GetTriggerCount(WORD* count) override;
  HRESULT GetTrigger(WORD index, ITaskTrigger** trigger) override;
  HRESULT GetTriggerString(WORD index, LPWSTR* text) override;
  HRESULT GetNextRunTime(SYSTEMTIME* time) override;
  HRESULT SetIdleWait(WORD idleMinutes, WORD deadlineMinutes) override;
  HRESULT GetIdleWait(WORD* idleMinutes, WORD* deadlineMinutes) override;
  HRESULT Run() override;
  HRESULT Terminate() override;
  HRESULT EditWorkItem(HWND parent, DWORD reserved) override;
  HRESULT GetMostRecentRunTime(SYSTEMTIME* time) override;
  HRESULT GetStatus(HRESULT* status) override;
  HRESULT GetExitCode(DWORD* exitCode) override;
  HRESULT SetComment(LPCWSTR comment) override;
  HRESULT GetComment(LPWSTR* comment) override;
  HRESULT SetCreator(LPCWSTR creator) override;
  HRESULT GetCreator(LPWSTR* creator) override;
  HRESULT SetErrorRetryCount(WORD count) override;
  HRESULT GetErrorRetryCount(WORD* count) override;
  HRESULT SetErrorRetryInterval(WORD minutes) override;
  HRESULT GetErrorRetryInterval(WORD* minutes) override;
  HRESULT SetFlags(DWORD flags) override;
  HRESULT GetFlags(DWORD* flags) override;
  HRESULT SetAccountInformation(LPCWSTR account, LPCWSTR password) override;
  HRESULT GetAccountInformation(LPWSTR* account) override;

  // ITask
  HRESULT SetApplicationName(LPCWSTR name) override;
  HRESULT GetApplicationName(LPWSTR* name) override;
  HRESULT SetParameters(LPCWSTR parameters) override;
  HRESULT GetParameters(LPWSTR* parameters) override;
  HRESULT SetWorkingDirectory(LPCWSTR folder) override;
  HRESULT GetWorkingDirectory(LPWSTR* folder) override;
  HRESULT SetPriority(DWORD priority) override;
  HRESULT GetPriority(DWORD* priority) override;
  HRESULT SetMaxRunTime(DWORD milliseconds) override;
  HRESULT GetMaxRunTime(DWORD* milliseconds) override;

  // IPersistFile
  HRESULT GetClassID(CLSID* clsid) override;
  HRESULT IsDirty() override;
  HRESULT Load(LPCOLESTR fileName, DWORD mode) override;
  HRESULT Save(LPCOLESTR fileName, BOOL remember) override;
  HRESULT SaveCompleted(LPCOLESTR fileName) override;
  HRESULT GetCurFile(LPOLESTR* fileName) override;

  // For the trigger objects.
  using Slot = std::shared_ptr<TriggerBytes>;
  // Takes a slot as trigger objects hold it, so the answer depends on which shared pointer is
  // passed, not on the bytes inside it.
  bool Holds(const Slot& slot) const;
  void MarkDirty() { dirty_ = true; }
  // What the property sheet's OK gives back: fields and triggers.
  void TakeSheet(const TaskSheet& sheet);

 private:
  // Takes a pointer to a string member of TaskRecord, so one body can set any of the record's text
  // fields.
  HRESULT SetText(std::string TaskRecord::*field, LPCWSTR value);
  HRESULT GetText(const std::string TaskRecord::*field, LPWSTR* value) const;
  TaskRecord Snapshot() const;
  void Adopt(TaskRecord record);
  bool HasEnabledTrigger() const;
  // Whether the task's own file exists.
  bool IsSaved() const;

  std::string fileName_;
  std::string ownPath_;
  TaskRecord record_;  // everything but the triggers
  // Kept outside record_ as shared pointers so a trigger object handed out can keep and edit its
  // own entry's bytes.
  std::vector<Slot> triggers_;
  std::optional<std::string> account_;  // none until set
  // Starts from the constructor argument and is raised by MarkDirty.
  bool dirty_;
};

}  // namespace platform::taskscheduler
