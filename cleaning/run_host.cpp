/*
 * Keeps the single connected host in a function-local static; TheRunHost hands out that host
 * through RequireConnected.
 */
#include "cleaning/run_host.h"

#include "support/required_connection.h"

namespace {

std::shared_ptr<RunHost>& Connected() {
  static std::shared_ptr<RunHost> host;
  return host;
}

}  // namespace

void ConnectRunHost(std::shared_ptr<RunHost> host) { Connected() = std::move(host); }

RunHost& TheRunHost() { return *RequireConnected(Connected(), "The cleaning engine's run host"); }
