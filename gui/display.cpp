#include "gui/display.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace tessaly::gui {
namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool Equals(const char* name, std::string_view expected) {
  const char* value = std::getenv(name);
  return value && expected == value;
}

}  // namespace

bool RendererWanted() {
  if (Equals("TESSALY_HEADLESS", "1")) return false;
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Equals("QT_QPA_PLATFORM", "offscreen");
}

std::optional<std::string> UnreachableDisplay() {
  if (!Set("DISPLAY") || (Set("QT_QPA_PLATFORM") && !Equals("QT_QPA_PLATFORM", "xcb"))) return std::nullopt;
  // Opened the way Qt opens it (the display's socket, its authority file),
  // and closed again at once.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  bool opened = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  if (opened) return std::nullopt;
  return std::string(std::getenv("DISPLAY"));
}

}  // namespace tessaly::gui
