#include "app/machine_setup.h"

#include <cstdlib>
#include <system_error>

#include "install/installation.h"
#include "platform/base/machine_error.h"
#include "install/program_folder.h"
#include "platform/forms/instance_lock.h"
#include "platform/machine_builder.h"
#include "platform/open_machine.h"

namespace tessaly {

namespace {

// The named folder as one absolute path without a trailing separator:
// "machine/" or "." name a folder the builder can make beside itself.
std::filesystem::path Normalized(const std::filesystem::path& named) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(named, ec).lexically_normal();
  if (ec) folder = named.lexically_normal();
  if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
  return folder;
}

void RequireExistingParent(const std::filesystem::path& folder) {
  std::filesystem::path parent = folder.parent_path();
  if (parent.empty()) return;
  std::error_code ec;
  auto status = std::filesystem::status(parent, ec);
  if (std::filesystem::is_directory(status)) return;
  throw platform::MachineError("TESSALY_MACHINE names " + folder.string() + ", but its parent folder " +
                               parent.string() +
                               (std::filesystem::exists(status) ? " is not a folder" : " does not exist"));
}

}  // namespace

std::filesystem::path DefaultMachineFolder() {
  if (const char* named = std::getenv("TESSALY_MACHINE"); named && *named) {
    std::filesystem::path folder = Normalized(named);
    RequireExistingParent(folder);
    return folder;
  }
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return std::filesystem::path(data) / "tessaly" / "machine";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local" / "share" / "tessaly" / "machine";
}

std::unique_ptr<platform::Machine> OpenOrCreateMachine(const std::filesystem::path& folder, bool& created) {
  // Only a folder with nothing at all named machine.ini is new: a link or
  // anything else in its place is refused when the machine opens.
  std::error_code ec;
  created = !std::filesystem::exists(std::filesystem::symlink_status(folder / "machine.ini", ec));
  if (created) {
    platform::MachineBuilder builder(platform::OsKind::WinXP);
    install::InstallProgram(builder).Build(folder);
  }
  auto machine = platform::Machine::Open(folder, install::ProgramImage());
  // Nothing stored is read, let alone written, by a program that cannot tell
  // whether another one runs on the machine.
  machine->area<platform::forms::InstanceLock>().Require();
  platform::LoadMachineState(*machine);
  return machine;
}

}  // namespace tessaly
