#pragma once
// A test may script what the user does in a task's property sheet (change,
// and save, the task) before it closes. Unscripted, the sheet is a request
// to the answer provider: the real window shows it, and headless it is
// closed with the task unchanged. Sheet requests go to the shared journal.
#include <functional>

#include "platform/machine/machine.h"

struct ITask;

namespace platform::taskscheduler {

class TaskPropertySheet : public MachineArea {
 public:
  explicit TaskPropertySheet(Machine&) {}

  using Script = std::function<void(ITask& task)>;
  void setScript(Script script) { script_ = std::move(script); }
  const Script& script() const { return script_; }

 private:
  Script script_;
};

}  // namespace platform::taskscheduler
