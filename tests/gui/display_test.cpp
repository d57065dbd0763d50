// Which display the program would fail to open: asked before Qt is, for
// the platforms Qt would try.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "gui/display.h"

namespace {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// An X display number no server listens on.
std::string UnusedDisplay() {
  std::ifstream in("/proc/net/unix");
  std::string sockets((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (int number = 33000 + getpid() % 1000;; ++number) {
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    if (!std::filesystem::exists(socket) && sockets.find(socket + "\n") == std::string::npos)
      return ":" + std::to_string(number);
  }
}

TEST(UnreachableDisplay, NamesTheDisplayQtWouldFailOnAndNoneItWouldNotTry) {
  const std::string x = UnusedDisplay();
  struct Case {
    std::optional<std::string> display, wayland, platform;
    std::optional<std::string> unreachable;
  };
  const Case cases[] = {
      {x, std::nullopt, std::nullopt, x},
      {x, std::nullopt, "xcb", x},
      {x, "wayland-nobody", std::nullopt, x},  // neither opens: the X one is named
      {std::nullopt, "wayland-nobody", std::nullopt, "wayland-nobody"},
      {std::nullopt, "wayland-nobody", "wayland", "wayland-nobody"},
      {x, std::nullopt, "offscreen", std::nullopt},  // draws on no display
      {x, std::nullopt, "wayland", std::nullopt},    // X is not tried
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  ScopedEnv runtime("XDG_RUNTIME_DIR", std::filesystem::temp_directory_path().string());
  for (const Case& c : cases) {
    ScopedEnv display("DISPLAY", c.display), wayland("WAYLAND_DISPLAY", c.wayland),
        platform("QT_QPA_PLATFORM", c.platform);
    EXPECT_EQ(tessaly::gui::UnreachableDisplay(), c.unreachable)
        << c.display.value_or("-") << " " << c.wayland.value_or("-") << " " << c.platform.value_or("-");
  }
}

}  // namespace
