#include "gui/gui.h"

#include <QApplication>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "gui/display.h"
#include "gui/renderer.h"
#include "platform/forms/event_loop.h"

namespace tessaly::gui {

namespace {

// Without XDG_RUNTIME_DIR Qt picks /tmp/runtime-<user> itself and warns on
// standard error; a windowed run is to write nothing there, so the same
// folder is named for it beforehand.
void NameRuntimeFolder() {
  const char* set = std::getenv("XDG_RUNTIME_DIR");
  if (set && *set) return;
  const passwd* user = getpwuid(getuid());
  std::string folder = std::string("/tmp/runtime-") + (user ? user->pw_name : std::to_string(getuid()));
  struct stat info {};
  if (mkdir(folder.c_str(), 0700) != 0 &&
      (stat(folder.c_str(), &info) != 0 || info.st_uid != getuid() || (info.st_mode & 0077) != 0))
    return;  // not ours alone: Qt says so itself
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

// A value of a D-Bus address: bytes other than these are written %XX.
std::string AddressValue(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string value;
  for (unsigned char c : text) {
    if (std::isalnum(c) || std::strchr("-_/.*", c)) {
      value += static_cast<char>(c);
    } else {
      value += '%';
      value += kHex[c >> 4];
      value += kHex[c & 0xF];
    }
  }
  return value;
}

// Qt asks for the session bus (its accessibility bridge, the tray). With
// none to reach, the bus library would start one of its own (dbus-launch
// --autolaunch) that outlives the program. So the address the library
// tries first is named outright: the user's bus in the runtime folder,
// when it is there; when it is not, the connection fails and nothing is
// started.
void NameSessionBus() {
  const char* set = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (set && *set) return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string bus = runtime && *runtime ? std::string(runtime) + "/bus" : "/dev/null";
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + AddressValue(bus)).c_str(), 1);
}

}  // namespace

void RunWithRenderer(const std::function<void()>& start) {
  NameRuntimeFolder();
  NameSessionBus();
  static int argc = 1;
  static char name[] = "tsyT";
  static char* argv[] = {name, nullptr};
  std::unique_ptr<QApplication> own;
  if (!QCoreApplication::instance()) own = std::make_unique<QApplication>(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // forms end the program, not windows
  Renderer renderer;
  start();
  renderer.Run();
}

void RunForms(const std::function<void()>& start) {
  if (RendererWanted()) return RunWithRenderer(start);
  start();
  platform::forms::RunMessageLoop();
}

}  // namespace tessaly::gui
