/*
 * Decides whether the program should draw windows at all, and finds a named display that cannot be
 * opened. RendererWanted reads only environment variables. UnreachableDisplay picks X, Wayland or
 * both from QT_QPA_PLATFORM and tries each one named: X by connecting through xcb, Wayland by
 * finding its socket and Qt's Wayland plug-in.
 */
#include "gui/display.h"

#include <sys/stat.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QLibraryInfo>
#include <QString>
#include <cstdlib>
#include <string_view>

namespace tessaly::gui {
namespace {

// True only when the variable exists and is non-empty, so DISPLAY= counts as unset.
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool Equals(const char* name, std::string_view expected) {
  const char* value = std::getenv(name);
  return value && expected == value;
}

// Opened the way Qt opens it (the display's socket, its authority file),
// and closed again at once.
bool XDisplayOpens() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  bool opened = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return opened;
}

bool WaylandPluginInstalled() {
  // Folders from QT_PLUGIN_PATH are searched before Qt's own plug-in folder; one libqwayland* file
  // under any platforms folder is enough.
  QStringList folders = QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(':', Qt::SkipEmptyParts);
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
  for (const QString& folder : folders)
    if (!QDir(folder + "/platforms").entryList({"libqwayland*"}, QDir::Files).isEmpty()) return true;
  return false;
}

// The compositor's socket is there and Qt can speak to it.
bool WaylandDisplayOpens() {
  std::string socket = std::getenv("WAYLAND_DISPLAY");
  // A relative name is looked for under XDG_RUNTIME_DIR: XDG_RUNTIME_DIR=/tmp/r with
  // WAYLAND_DISPLAY=wayland-0 gives /tmp/r/wayland-0.
  if (!socket.starts_with('/')) {
    if (!Set("XDG_RUNTIME_DIR")) return false;
    socket = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/" + socket;
  }
  struct stat info {};
  return stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && WaylandPluginInstalled();
}

}  // namespace

bool RendererWanted() {
  // TESSALY_HEADLESS=1 wins over any display or platform setting.
  if (Equals("TESSALY_HEADLESS", "1")) return false;
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Equals("QT_QPA_PLATFORM", "offscreen");
}

std::optional<std::string> UnreachableDisplay() {
  bool mayUseX = !Set("QT_QPA_PLATFORM") || Equals("QT_QPA_PLATFORM", "xcb");
  bool mayUseWayland = !Set("QT_QPA_PLATFORM") || Equals("QT_QPA_PLATFORM", "wayland");
  bool x = mayUseX && Set("DISPLAY");
  bool wayland = mayUseWayland && Set("WAYLAND_DISPLAY");
  if (!x && !wayland) return std::nullopt;
  if ((x && XDisplayOpens()) || (wayland && WaylandDisplayOpens())) return std::nullopt;
  // When both are named and neither opens, the DISPLAY value is reported.
  return std::string(std::getenv(x ? "DISPLAY" : "WAYLAND_DISPLAY"));
}

}  // namespace tessaly::gui
