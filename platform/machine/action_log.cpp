#include "platform/machine/action_log.h"

#include <cstdio>
#include <fstream>

#include "platform/machine/machine.h"
#include "platform/machine/sysinfo.h"

namespace platform {
namespace {

std::function<void(const std::string&)>& Observer() {
  static auto* observer = new std::function<void(const std::string&)>;
  return *observer;
}

std::string LocalTimeText() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char text[48];  // room for any WORD in each field
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  return text;
}

}  // namespace

void RecordAction(const std::string& what) {
  if (Machine* machine = CurrentMachine()) {
    // Appended, never rewritten: a crash costs at most the line being written.
    std::ofstream log(machine->stateFolder() / "actions.log", std::ios::app | std::ios::binary);
    log << LocalTimeText() << "  " << what << "\r\n";
  }
  if (Observer()) Observer()(what);
}

void SetActionObserver(std::function<void(const std::string&)> observer) { Observer() = std::move(observer); }

}  // namespace platform
