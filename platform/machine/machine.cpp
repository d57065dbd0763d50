/*
 * Implements Machine. It opens a machine folder from its machine.ini and keeps lazily created
 * areas that are flushed and restarted in creation order and destroyed in reverse. Pending changes
 * are written at idle times measured on the machine's clock. A process-wide pointer, set and
 * restored by MachineBinding, names the machine the free functions act on. Write failures from
 * WritePending go to a replaceable reporter, and each distinct message is reported once in a row.
 */
#include "platform/machine/machine.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>

#include "platform/base/cp1252.h"
#include "platform/base/windows_path.h"

namespace platform {
namespace {
Machine* g_current = nullptr;

std::function<void(const std::string&)>& Reporter() {
  // Allocated once and never destroyed, so it stays usable during static destruction. An empty
  // function, as set by SetWriteFailureReporter with an empty argument, is replaced by the
  // standard-error printer on the next use.
  static auto* reporter = new std::function<void(const std::string&)>;
  if (!*reporter) *reporter = [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); };
  return *reporter;
}

int HostOffsetMinutes() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is seconds east of UTC, so UTC+1 gives 3600 / 60 = 60 minutes.
  return static_cast<int>(local.tm_gmtoff / 60);
}
}  // namespace

Machine::Machine(std::filesystem::path folder, MachineDescription description, std::string programImage)
    : folder_(std::move(folder)),
      description_(std::move(description)),
      programImage_(std::move(programImage)),
      clock_(std::make_shared<HostClock>()) {}

std::unique_ptr<Machine> Machine::Open(const std::filesystem::path& folder, std::string programImage) {
  auto description = LoadMachineDescription(folder / "machine.ini");
  // Uses new rather than make_unique because the constructor is private; the stored folder is made
  // absolute.
  std::unique_ptr<Machine> machine(
      new Machine(std::filesystem::absolute(folder), std::move(description), std::move(programImage)));
  return machine;
}

Machine::~Machine() {
  // Unbinds itself, so CurrentMachine does not go on naming this machine once it is destroyed.
  if (g_current == this) g_current = nullptr;
  try {
    Flush();
  } catch (...) {
    // A failed final write leaves the previous state files in place.
  }
  // Areas go in reverse order of creation: later ones may use earlier ones.
  for (auto it = areaOrder_.rbegin(); it != areaOrder_.rend(); ++it) {
    // areas_ is unordered, so each area is found by pointer and erased one at a time to control
    // the order of destruction.
    for (auto entry = areas_.begin(); entry != areas_.end(); ++entry) {
      if (entry->second.get() == *it) {
        areas_.erase(entry);
        break;
      }
    }
  }
}

bool Machine::ChangeDrive(char letter, bool mediaPresent, bool readOnly) {
  for (DriveDescription& drive : description_.drives)
    if (drive.letter == UpperChar(letter)) {
      drive.mediaPresent = mediaPresent;
      drive.readOnly = readOnly;
      return true;
    }
  return false;
}

std::filesystem::path Machine::driveFolder(char letter) const {
  return folder_ / "drives" / std::string(1, UpperChar(letter));
}

StandardFolders Machine::folders() const { return DefaultFolders(description_.os, description_.userName); }

std::string Machine::programFolder() const {
  // "C:\tsy.exe" lies in "C:\", the one folder that keeps its backslash.
  return windows_path::ParentKeepingDriveRoot(programImage_);
}

int Machine::localOffsetMinutes() const {
  // machine.ini keeps Windows' bias (UTC = local + bias).
  return description_.timeZoneBias ? -*description_.timeZoneBias : HostOffsetMinutes();
}

void Machine::Flush() {
  std::exception_ptr first;
  for (MachineArea* area : areaOrder_) {
    try {
      area->Flush();
    } catch (...) {
      // Later failures are dropped; only the first is rethrown, after every area has had its turn.
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

bool Machine::HasPendingWrites() const {
  return std::any_of(areaOrder_.begin(), areaOrder_.end(),
                     [](const MachineArea* area) { return area->HasPendingWrites(); });
}

bool Machine::WritePending() {
  // Stamped before flushing, so after a failed write the idle loop also waits a full interval
  // before retrying.
  lastWriteTick_ = clock_->TickMs();
  try {
    Flush();
    // Clearing lets the same message be reported again if it recurs after a success.
    lastReportedFailure_.clear();
  } catch (const std::exception& error) {
    // A failure that goes on is reported once, not at every retry.
    if (error.what() != lastReportedFailure_) Reporter()(error.what());
    lastReportedFailure_ = error.what();
  }
  return !HasPendingWrites();
}

std::optional<std::uint64_t> Machine::NextIdleWrite() {
  if (!HasPendingWrites()) return std::nullopt;
  std::uint64_t now = clock_->TickMs();
  // A clock set back (a new clock bound) does not hold writes back.
  if (!lastWriteTick_ || *lastWriteTick_ > now) return now;
  // With the last write at 1000 ms, at 1500 the next write is due at 3000, and at 3500 it is due
  // at 3500, which WriteWhenIdle treats as due now.
  return std::max(now, *lastWriteTick_ + kIdleWriteIntervalMs);
}

void Machine::WriteWhenIdle() {
  auto due = NextIdleWrite();
  if (due && *due <= clock_->TickMs()) WritePending();
}

void Machine::Restart() {
  // Indexing keeps the loop valid if OnRestart creates an area, which area<T>() appends to
  // areaOrder_; that new area also gets OnRestart.
  for (std::size_t i = 0; i < areaOrder_.size(); ++i) areaOrder_[i]->OnRestart();
  // Any flush failure propagates to the caller.
  Flush();
}

Machine* CurrentMachine() { return g_current; }

void SetWriteFailureReporter(std::function<void(const std::string& message)> reporter) {
  Reporter() = std::move(reporter);
}

void WritePendingMachineChanges() {
  if (g_current) g_current->WritePending();
}

// Saves the prior binding, so nested bindings restore it when they are destroyed in reverse order.
MachineBinding::MachineBinding(Machine& machine) : previous_(g_current) { g_current = &machine; }
MachineBinding::~MachineBinding() { g_current = previous_; }

}  // namespace platform
