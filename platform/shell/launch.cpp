/*
 * Stands in for ShellExecuteA, WinExec, CreateProcessA and the runtime's Shell without starting
 * anything. Each call resolves its target, writes a journal entry and an action-log line, and
 * tells the registered observer. FindProgram resolves the first token of a command line either as
 * a path or by walking SearchFolders in order. ShellExecuteA first uses up results queued by
 * ScriptShellExecuteResult, oldest first, and only then computes one from file and folder
 * existence. WinExec, CreateProcessA and Shell share one task-id counter, which starts at
 * kFirstTaskId and is restarted by ResetLaunches.
 */
#include "platform/shell/launch.h"

#include <cstring>
#include <deque>
#include <vector>

#include "platform/base/cp1252.h"
#include "platform/base/journal.h"
#include "platform/base/last_error.h"
#include "platform/base/runtime_error.h"
#include "platform/base/windows_path.h"
#include "platform/files/existing_paths.h"
#include "platform/files/kernel32_files.h"
#include "platform/forms/window_messages.h"
#include "platform/machine/action_log.h"
#include "platform/machine/environment.h"
#include "platform/machine/machine.h"
#include "platform/machine/sysinfo.h"
#include "platform/shell/shell32.h"

namespace platform::shell {
namespace {

// Written to the journal and the action log in place of a null string argument.
constexpr const char* kNull = "(null)";
// Anything above 32 is success for ShellExecute, and RecordShellExecute tests for exactly that.
constexpr HINSTANCE kShellExecuteSuccess = 42;
// The first start gets 0x1F4 (500), the next 501, and so on until ResetLaunches.
constexpr DWORD kFirstTaskId = 0x1F4;

struct LaunchState {
  std::deque<HINSTANCE> scriptedResults;
  DWORD nextTaskId = kFirstTaskId;
};

// Heap-allocated and never deleted, so it stays usable during static destruction.
LaunchState& State() {
  static LaunchState* state = new LaunchState;
  return *state;
}

// Empty until SetLaunchObserver sets it, so Tell does nothing by default.
std::function<void(const UnperformedLaunch&)>& Observer() {
  static auto* observer = new std::function<void(const UnperformedLaunch&)>;
  return *observer;
}

void Tell(const std::string& target, bool found) {
  if (Observer()) Observer()({target, found});
}

std::string Text(LPCSTR text) { return text ? text : kNull; }

bool IsUrl(const std::string& text) {
  for (const char* scheme : {"http:", "https:", "ftp:", "mailto:"})
    if (text.size() >= std::strlen(scheme) && EqualsNoCase(text.substr(0, std::strlen(scheme)), scheme)) return true;
  return false;
}

// The first token: quoted, or up to the first blank.
std::string FirstToken(const std::string& commandLine) {
  // An empty or all-blank line gives an empty token, which FindProgram treats as not found.
  std::size_t start = commandLine.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  // `"C:\My App\a.exe" /x` gives `C:\My App\a.exe`. Without a closing quote, the rest of the line
  // is taken.
  if (commandLine[start] == '"') {
    std::size_t close = commandLine.find('"', start + 1);
    return commandLine.substr(start + 1, close == std::string::npos ? std::string::npos : close - start - 1);
  }
  // With no blank, find returns npos, so substr takes the rest: "notepad a.txt" gives "notepad",
  // and "notepad" stays "notepad".
  return commandLine.substr(start, commandLine.find(' ', start) - start);
}

// `call` returns the copied length, or the size it needs when the buffer is too small. A result of
// 0 or of MAX_PATH or more gives "", which FindProgram skips.
std::string FolderFrom(UINT (*call)(LPSTR, UINT)) {
  char buffer[MAX_PATH] = {};
  UINT length = call(buffer, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::string(buffer, length) : std::string();
}

// Program folder, current directory, system folder, Windows folder, PATH.
std::vector<std::string> SearchFolders() {
  std::vector<std::string> folders;
  if (Machine* machine = CurrentMachine()) folders.push_back(machine->programFolder());
  char current[MAX_PATH] = {};
  DWORD length = GetCurrentDirectoryA(MAX_PATH, current);
  if (length > 0 && length < MAX_PATH) folders.emplace_back(current, length);
  folders.push_back(FolderFrom(GetSystemDirectoryA));
  folders.push_back(FolderFrom(GetWindowsDirectoryA));
  std::string path = EnvironmentValue("PATH").value_or("");
  std::size_t start = 0;
  // Empty entries are skipped: "C:\A;;C:\B;" yields "C:\A" and "C:\B". An unset PATH adds nothing.
  while (start < path.size()) {
    std::size_t semicolon = path.find(';', start);
    if (semicolon == std::string::npos) semicolon = path.size();
    if (semicolon > start) folders.push_back(path.substr(start, semicolon - start));
    start = semicolon + 1;
  }
  return folders;
}

// Records a start and hands out its task id.
DWORD RecordStart(const char* call, const std::string& commandLine, const std::string& program, UINT show) {
  // Post-increment: this start gets the current value, and the counter moves on for the next one.
  DWORD id = State().nextTaskId++;
  TheJournal().Record(call, {commandLine, std::to_string(show), program, std::to_string(id)});
  RecordAction("Started " + commandLine);
  Tell(commandLine, true);
  return id;
}

// A program started, or a document or page opened, by ShellExecute; one
// that was not found is noted too (the user pressed a button for it).
void RecordShellExecute(LPCSTR file, LPCSTR parameters, HINSTANCE result) {
  // File "a.txt" with parameters "/p" gives "a.txt /p". Empty parameters add no blank.
  std::string target = Text(file) + (parameters && *parameters ? std::string(" ") + parameters : "");
  // Values of 32 and below are ShellExecute errors, whether computed (SE_ERR_FNF, SE_ERR_PNF) or
  // scripted.
  if (result <= 32) {
    RecordAction("Not started (not found): " + target);
    return Tell(target, false);
  }
  std::string name = Text(file);
  std::string extension = windows_path::Extension(name);
  bool program = false;
  // "setup.EXE" is logged as Started, while "readme.txt" or a URL is logged as Opened.
  for (const char* kind : {".exe", ".com", ".bat", ".cmd", ".pif"}) program |= EqualsNoCase(extension, kind);
  RecordAction((program ? "Started " : "Opened ") + target);
  Tell(target, true);
}

}  // namespace

// Results are queued: each ShellExecuteA takes one from the front, even when its file is null or
// missing.
void ScriptShellExecuteResult(HINSTANCE result) { State().scriptedResults.push_back(result); }

// Replaces the whole state, emptying the queue and setting the counter back to 0x1F4. The observer
// is held apart and is kept.
void ResetLaunches() { State() = LaunchState{}; }

void SetLaunchObserver(std::function<void(const UnperformedLaunch&)> observer) { Observer() = std::move(observer); }

// ".exe" is added only when there is no extension, so "notepad" looks for "notepad.exe". A token
// holding a backslash, slash or colon is checked as given and never searched.
std::optional<std::string> FindProgram(const std::string& commandLine) {
  std::string program = FirstToken(commandLine);
  if (program.empty()) return std::nullopt;
  if (windows_path::Extension(program).empty()) program += ".exe";
  if (program.find_first_of("\\/:") != std::string::npos) {
    if (files::IsExistingFile(program)) return program;
    return std::nullopt;
  }
  for (const auto& folder : SearchFolders()) {
    if (folder.empty()) continue;
    std::string candidate = windows_path::JoinUnlessNoFolder(folder, program);
    if (files::IsExistingFile(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace platform::shell

// Checks in order: a scripted result wins; then a null or missing file gives SE_ERR_FNF, except
// for a URL; then a non-empty directory that does not exist gives SE_ERR_PNF. The verb and the
// show value are only journaled.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show) {
  using namespace platform::shell;
  HINSTANCE result;
  auto& scripted = State().scriptedResults;
  if (!scripted.empty()) {
    result = scripted.front();
    scripted.pop_front();
  } else if (!file || (!IsUrl(file) && GetFileAttributesA(file) == INVALID_FILE_ATTRIBUTES)) {
    result = SE_ERR_FNF;
  } else if (directory && *directory && !platform::files::IsExistingFolder(directory)) {
    result = SE_ERR_PNF;
  } else {
    result = kShellExecuteSuccess;
  }
  platform::TheJournal().Record(
      "ShellExecute", {platform::forms::HexText(owner), Text(verb), Text(file), Text(parameters), Text(directory),
                       std::to_string(show), std::to_string(result)});
  RecordShellExecute(file, parameters, result);
  return result;
}

UINT WinExec(LPCSTR commandLine, UINT show) {
  // Values of 31 or below mean failure for WinExec, so ERROR_FILE_NOT_FOUND (2) reports that
  // nothing started.
  if (!commandLine) return ERROR_FILE_NOT_FOUND;
  auto program = platform::shell::FindProgram(commandLine);
  if (!program) {
    // Keeps RecordStart's field order, with the program left empty and "not found" in place of the
    // task id.
    platform::TheJournal().Record("WinExec", {commandLine, std::to_string(show), "", "not found"});
    return ERROR_FILE_NOT_FOUND;
  }
  platform::shell::RecordStart("WinExec", commandLine, *program, show);
  return 33;  // above 31: started
}

// Both names null is refused before any lookup.
BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, void*, void*, BOOL, DWORD, void*, LPCSTR,
                    STARTUPINFOA* startupInfo, PROCESS_INFORMATION* processInformation) {
  if (!applicationName && !commandLine) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string line = commandLine ? commandLine : "";
  // The application name is quoted so that FirstToken keeps it whole, blanks included, e.g.
  // "C:\Program Files\x.exe".
  std::string lookup = applicationName ? "\"" + std::string(applicationName) + "\"" : line;
  auto program = platform::shell::FindProgram(lookup);
  if (!program) {
    platform::TheJournal().Record("CreateProcess", {line, "", "", "not found"});
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  UINT show = startupInfo ? startupInfo->wShowWindow : SW_SHOWNORMAL;
  // With no command line, the journal and the observer get the found program path instead of an
  // empty line.
  DWORD id = platform::shell::RecordStart("CreateProcess", line.empty() ? *program : line, *program, show);
  // No handles are given; the process and thread ids are both the task id.
  if (processInformation) *processInformation = {nullptr, nullptr, id, id};
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

namespace platform::forms {

// A program that is not found raises kFileNotFound and records nothing; otherwise the task id
// comes back as a double.
double Shell(const std::string& pathName, int windowStyle) {
  auto program = shell::FindProgram(pathName);
  if (!program) RaiseRuntimeError(kFileNotFound);
  return shell::RecordStart("Shell", pathName, *program, static_cast<UINT>(windowStyle));
}

}  // namespace platform::forms
