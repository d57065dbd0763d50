/*
 * Keeps one process-wide factory that InstallSystemTools replaces and MakeSystemTools calls for
 * each new tools object.
 */
#include "mainwindow/system_tools.h"

#include "support/required_connection.h"

namespace {
SystemToolsFactory& Installed() {
  static SystemToolsFactory factory;
  return factory;
}
}  // namespace

void InstallSystemTools(SystemToolsFactory factory) { Installed() = std::move(factory); }

std::shared_ptr<SystemTools> MakeSystemTools() {
  // An empty factory gives nullptr, the same outcome RequireConnected gets from a factory that
  // returns null.
  return RequireConnected(Installed() ? Installed()() : nullptr, "The system tools");
}
