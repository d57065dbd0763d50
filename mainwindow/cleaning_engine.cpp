/*
 * Holds the installed engine in one function-local static that install replaces and every lookup
 * reads.
 */
#include "mainwindow/cleaning_engine.h"

#include "support/required_connection.h"

namespace {

std::shared_ptr<CleaningEngine>& Installed() {
  static std::shared_ptr<CleaningEngine> engine;
  return engine;
}

}  // namespace

// A later install replaces the earlier engine.
void InstallCleaningEngine(std::shared_ptr<CleaningEngine> engine) { Installed() = std::move(engine); }

const std::shared_ptr<CleaningEngine>& InstalledCleaningEngine() {
  return RequireConnected(Installed(), "The cleaning engine");
}
