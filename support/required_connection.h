#pragma once
// The program's parts are connected once, at start-up, by the composition
// root (tests connect their own). A part used before its connection is a
// fault in that wiring, never in the user's data: it stops the program with
// the missing part's name instead of carrying on with nothing behind it.
#include <cstdio>
#include <cstdlib>
#include <memory>

template <typename Part>
const std::shared_ptr<Part>& RequireConnected(const std::shared_ptr<Part>& part, const char* missing) {
  if (!part) {
    std::fprintf(stderr, "%s is not connected: the program connects it at start-up, a test its own\n", missing);
    std::fflush(stderr);
    std::abort();
  }
  return part;
}
