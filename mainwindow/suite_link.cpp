/*
 * Keeps one process-wide suite connection: InstallSuiteWindows replaces it, and
 * InstalledSuiteWindows hands it out through RequireConnected.
 */
#include "mainwindow/suite_link.h"

#include "support/required_connection.h"

namespace {
std::shared_ptr<SuiteWindows>& Installed() {
  // The holder is allocated on the heap and never deleted, so it stays usable during static
  // destruction.
  static auto* suite = new std::shared_ptr<SuiteWindows>();
  return *suite;
}
}  // namespace

void InstallSuiteWindows(std::shared_ptr<SuiteWindows> suite) { Installed() = std::move(suite); }

SuiteWindows& InstalledSuiteWindows() { return *RequireConnected(Installed(), "The Velotune suite"); }
