#pragma once
// Program starts and shell opens: recorded, never run. Tests script the
// result of ShellExecuteA and read the recorded calls from the journal; a
// window can be told of each, to show its user what was not performed.
#include <functional>
#include <optional>
#include <string>

#include "platform/shell/shell_types.h"

namespace platform::shell {

// The next ShellExecuteA returns `result` instead of its computed value.
void ScriptShellExecuteResult(HINSTANCE result);
// Finds the program of a command line as the launch calls do: the full
// Windows path of an existing file, or nullopt.
std::optional<std::string> FindProgram(const std::string& commandLine);
// Forgets scripted results and restarts the task-id counter (a new process).
void ResetLaunches();

// A launch as its user would have seen it: the document, page or command
// line Windows would have opened or started, and whether it would have
// found it.
struct UnperformedLaunch {
  std::string target;
  bool found = true;
};
// Told of every launch as it is recorded; an empty function stops it.
void SetLaunchObserver(std::function<void(const UnperformedLaunch&)> observer);

}  // namespace platform::shell

namespace platform::forms {

// The runtime's Shell statement: records the command line and the window
// style and returns the task id; a missing program raises 53.
double Shell(const std::string& pathName, int windowStyle = 1);

}  // namespace platform::forms
