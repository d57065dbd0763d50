#pragma once
// tsyT on a desktop as a person has it: a virtual display with a window
// manager (openbox), real pointer presses through the X server (xdotool),
// and a screen reader's view through the accessibility bus (AT-SPI). The
// processes it starts are ended by their ids when the test is done.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/open_machine.h"
#include "platform/registry/advapi32.h"
#include "support/CRegister.h"
#include "fixtures/temp_folder.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing::desktop {

using namespace std::chrono_literals;
using Environment = std::map<std::string, std::string>;

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A process the test started, ended by its id when the test is done.
class Child {
 public:
  // `reportFd`, when given, is the write end of a pipe the child keeps open
  // as descriptor 3 (where Xvfb and dbus-daemon report how to reach them).
  Child(const std::vector<std::string>& argv, const Environment& environment, const std::filesystem::path& log,
        int reportFd = -1) {
    pid_ = fork();
    if (pid_ != 0) return;
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    FILE* out = std::freopen(log.c_str(), "a", stdout);
    if (!out || dup2(fileno(stdout), 2) < 0) _exit(126);
    if (reportFd >= 0 && dup2(reportFd, 3) < 0) _exit(126);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  ~Child() {
    if (pid_ <= 0 || exited_) return;
    kill(pid_, SIGTERM);
    if (!Wait(5s)) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  // The exit code once the process ended within `limit`.
  std::optional<int> Wait(std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
};

// Starts a program that reports one line on descriptor 3 and returns it.
inline std::string StartReporting(std::optional<Child>& child, const std::vector<std::string>& argv,
                                  const Environment& environment, const std::filesystem::path& log) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  child.emplace(argv, environment, log, fds[1]);
  close(fds[1]);
  std::string line;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') line += c;
  close(fds[0]);
  return line;
}

struct Point {
  int x = 0, y = 0;
};

// Centres of the movie's buttons by command, in pixels of the window: the
// navigation description's rectangles, moved by where the form puts it.
inline std::map<std::string, Point> MovieButtons(const std::filesystem::path& description, Point movieAt) {
  std::map<std::string, Point> centres;
  std::istringstream lines(ReadText(description));
  Point centre;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    int left = 0, top = 0, right = 0, bottom = 0;
    if (std::sscanf(line.c_str(), "Rect=%d,%d,%d,%d", &left, &top, &right, &bottom) == 4)
      centre = {movieAt.x + (left + right) / 2, movieAt.y + (top + bottom) / 2};
    if (line.starts_with("Command=")) centres[line.substr(8)] = centre;
  }
  return centres;
}

inline bool Installed(const char* program) {
  std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

class TsyTDesktopTest : public ::testing::Test {
 protected:
  TsyTDesktopTest() { tessaly::testing::TestMachine().Build(machine()); }

  std::filesystem::path machine() const { return temp_.path() / "machine"; }
  std::filesystem::path log() const { return temp_.path() / "desktop.log"; }

  // A virtual display, a session bus and openbox managing the display.
  void StartDesktop() {
    for (const char* program : {"Xvfb", "openbox", "xdotool", "dbus-daemon"})
      ASSERT_TRUE(Installed(program)) << program << " is not installed (see scripts/setup.sh)";
    std::filesystem::path runtime = temp_.path() / "runtime";
    std::filesystem::create_directories(runtime);
    chmod(runtime.c_str(), 0700);
    environment_ = {{"HOME", temp_.path().string()}, {"XDG_RUNTIME_DIR", runtime.string()}};
    std::string display = StartReporting(
        xvfb_, {"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, environment_, log());
    ASSERT_FALSE(display.empty()) << ReadText(log());
    environment_["DISPLAY"] = ":" + display;
    std::string bus =
        StartReporting(dbus_, {"dbus-daemon", "--session", "--nofork", "--print-address=3"}, environment_, log());
    ASSERT_FALSE(bus.empty()) << ReadText(log());
    environment_["DBUS_SESSION_BUS_ADDRESS"] = bus;
    openbox_.emplace(std::vector<std::string>{"openbox", "--sm-disable"}, environment_, log());
    // The window manager is up once it names the current desktop.
    auto until = std::chrono::steady_clock::now() + 30s;
    while (Run("xdotool get_desktop").empty() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(100ms);
    ASSERT_FALSE(Run("xdotool get_desktop").empty()) << "openbox did not start:\n" << ReadText(log());
  }

  // tsyT on that desktop; returns its main window's X id. Off the bus, it
  // runs as on a desktop without a screen reader: no session bus to reach.
  std::string StartProgram(bool onTheBus = true) {
    Environment environment = environment_;
    environment["TESSALY_MACHINE"] = machine().string();
    environment["QT_QPA_PLATFORM"] = "xcb";
    environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = onTheBus ? "1" : "0";
    if (!onTheBus) environment["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + (temp_.path() / "no-bus").string();
    environment["LSAN_OPTIONS"] = "print_suppressions=0";
    unsetenv("TESSALY_HEADLESS");
    program_.emplace(std::vector<std::string>{TESSALY_TSYT_PATH}, environment, log());
    // Searched again until found: a window that goes while xdotool walks
    // the tree (the splash closing) ends that search with an X error.
    std::string window;
    for (auto until = std::chrono::steady_clock::now() + 60s;
         window.empty() && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(200ms))
      window = Run("xdotool search --onlyvisible --name '^Tessaly$' | head -n 1");
    // Drawn, the splash shown and gone.
    std::this_thread::sleep_for(2500ms);
    return window;
  }

  // A command's output, run on the desktop.
  std::string Run(const std::string& command) const {
    std::string line;
    for (const auto& [name, value] : environment_) line += name + "='" + value + "' ";
    line += command + " 2>>'" + log().string() + "'";
    std::string output;
    if (FILE* pipe = popen(line.c_str(), "r")) {
      std::array<char, 256> buffer;
      while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
      pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
    return output;
  }

  // Where the window's inside is on the screen: the pointer put at its
  // origin tells (the geometry query counts a reparenting manager's frame
  // in twice).
  Point Position(const std::string& window) const {
    std::istringstream shell(Run("xdotool mousemove --sync --window " + window + " 0 0 getmouselocation --shell"));
    Point at;
    for (std::string line; std::getline(shell, line);) {
      if (line.starts_with("X=")) at.x = std::stoi(line.substr(2));
      if (line.starts_with("Y=")) at.y = std::stoi(line.substr(2));
    }
    return at;
  }

  // The pointer to a point of the window, then the xdotool actions given.
  void PointerAt(const std::string& window, Point at, const std::string& then) const {
    Run("xdotool mousemove --sync --window " + window + " " + std::to_string(at.x) + " " + std::to_string(at.y) + " " +
        then);
  }

  // Where the window is after the pointer, at the title strip (doing
  // `there`), moves on with no button held.
  Point AfterPointerWandersFromTheStrip(const std::string& window, const std::string& there) {
    PointerAt(window, Buttons()["IDC_FS_DRAG"], there);
    std::this_thread::sleep_for(500ms);
    Run("xdotool mousemove_relative 60 40");
    std::this_thread::sleep_for(200ms);
    Run("xdotool mousemove_relative 30 20");
    std::this_thread::sleep_for(500ms);
    return Position(window);
  }

  std::map<std::string, Point> Buttons() const {
    // The form puts its movie at -45 twips on both axes: 3 pixels up and left.
    return MovieButtons(machine() / "drives" / "C" / "Program Files" / "Tessaly" / "Skin" / "TSY.swf", {-3, -3});
  }

  void Screenshot(const std::string& name) const {
    std::filesystem::create_directories(TESSALY_SCREENSHOT_DIR);
    Run("import -window root '" TESSALY_SCREENSHOT_DIR "/" + name + ".png'");
  }

  // The per-user skin setting, stored before the program starts.
  void StoreSkin(const std::string& skin) const {
    auto opened = platform::OpenMachine(machine());
    platform::MachineBinding binding(*opened);
    CRegister().REGSaveSetting(static_cast<std::int32_t>(HKEY_CURRENT_USER), kSkinSetting, "skin", skin);
    opened->Flush();
  }
  std::string StoredSkin() const {
    auto opened = platform::OpenMachine(machine());
    platform::MachineBinding binding(*opened);
    return CRegister().REGGetSetting(static_cast<std::int32_t>(HKEY_CURRENT_USER), kSkinSetting, "skin", "absent");
  }
  static constexpr const char* kSkinSetting = "Software\\VB and VBA Program Settings\\tsy\\skin";

  // Drive C ticked for the DLL search, as a user leaves it.
  void TickDriveCForTheDllSearch() const {
    auto opened = platform::OpenMachine(machine());
    platform::MachineBinding binding(*opened);
    CRegister().REGSaveSetting(static_cast<std::int32_t>(HKEY_LOCAL_MACHINE),
                               "SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS\\DLLDrives", "1", "True");
    opened->Flush();
  }

  // A stored option, read after the program ended.
  std::string StoredSetting(const std::string& key, const std::string& value) const {
    auto opened = platform::OpenMachine(machine());
    platform::MachineBinding binding(*opened);
    return CRegister().REGGetSetting(static_cast<std::int32_t>(HKEY_LOCAL_MACHINE), key, value, "absent");
  }

  // A real pointer press at "X Y" of the screen, as a script reported it.
  bool ClickAtReported(const std::string& reported) const {
    int x = 0, y = 0;
    if (std::sscanf(reported.c_str(), "%d %d", &x, &y) != 2) return false;
    Run("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    return true;
  }

  std::filesystem::path TaskFile() const { return machine() / "drives" / "C" / "WINDOWS" / "Tasks" / "TSY.job"; }
  // The trigger lines of the task file once it holds `count` of them, or
  // whatever it holds when the time is up.
  std::vector<std::string> TriggerLinesOnceThere(std::size_t count) const {
    std::vector<std::string> lines;
    for (auto until = std::chrono::steady_clock::now() + 30s;; std::this_thread::sleep_for(200ms)) {
      lines.clear();
      std::istringstream text(ReadText(TaskFile()));
      for (std::string line; std::getline(text, line);)
        if (line.starts_with("Trigger")) lines.push_back(line.substr(0, line.find('\r')));
      if (lines.size() == count || std::chrono::steady_clock::now() > until) return lines;
    }
  }

  // What the bus tells (atspi_audit.py), as key=value pairs.
  std::map<std::string, std::string> Audit(const std::string& arguments) const {
    std::string report = Run("timeout 600 /usr/bin/python3 '" TESSALY_SCRIPTS_DIR "/atspi_audit.py' " + arguments);
    std::map<std::string, std::string> told;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
      if (auto at = line.find('='); at != std::string::npos) told[line.substr(0, at)] = line.substr(at + 1);
    told["report"] = report;
    return told;
  }
  static int Count(std::map<std::string, std::string>& told, const std::string& key) {
    const std::string& value = told[key];
    return value.empty() || !std::isdigit(static_cast<unsigned char>(value[0])) ? 999 : std::stoi(value);
  }
  // The centre of the showing object of that role and caption, on the screen.
  std::optional<Point> Where(const std::string& role, const std::string& name) const {
    Point at;
    std::string where = Audit("where 30 " + role + " '" + name + "'")["at"];
    if (std::sscanf(where.c_str(), "%d %d", &at.x, &at.y) != 2) return std::nullopt;
    return at;
  }
  void ClickAt(Point at) const {
    Run("xdotool mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1");
  }
  // The window's hints to the window manager: the decorations it asks for
  // (_MOTIF_WM_HINTS, -1 when it asks nothing of them) and whether its
  // smallest and largest sizes are the same.
  int Decorations(const std::string& window) const {
    unsigned flags = 0, functions = 0, decorations = 0;
    std::string hints = Run("xprop -id " + window + " _MOTIF_WM_HINTS");
    auto equals = hints.find('=');
    if (equals == std::string::npos ||
        std::sscanf(hints.c_str() + equals + 1, " %x, %x, %x", &flags, &functions, &decorations) != 3)
      return -1;
    return flags & 2 ? static_cast<int>(decorations) : -1;
  }
  bool FixedSize(const std::string& window) const {
    std::istringstream hints(Run("xprop -id " + window + " WM_NORMAL_HINTS"));
    std::string minimum, maximum;
    for (std::string line; std::getline(hints, line);) {
      if (auto at = line.find("minimum size:"); at != std::string::npos) minimum = line.substr(at + 13);
      if (auto at = line.find("maximum size:"); at != std::string::npos) maximum = line.substr(at + 13);
    }
    return !minimum.empty() && minimum == maximum;
  }
  std::string WindowNamed(const std::string& title) const {
    std::string window;
    for (auto until = std::chrono::steady_clock::now() + 30s;
         window.empty() && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(200ms))
      window = Run("xdotool search --onlyvisible --name '^" + title + "$' | head -n 1");
    return window;
  }

  // The suite's status page, opened by the pointer; the suite's window
  // stands beside the main window.
  void OpenSystemStatus() {
    PointerAt(WindowNamed("Tessaly"), Buttons()["IDC_FS_ABOUT"], "click 1");
    std::optional<Point> velotune = Where("push_button", "Velotune");
    ASSERT_TRUE(velotune) << ReadText(log());
    ClickAt(*velotune);
    std::string suite = WindowNamed("Velotune");
    ASSERT_FALSE(suite.empty()) << ReadText(log());
    Run("xdotool windowmove --sync " + suite + " 420 0");
    // Pressed until its page shows (the window may still be settling).
    for (auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;) {
      std::optional<Point> status = Where("push_button", "System Status");
      ASSERT_TRUE(status) << ReadText(log());
      ClickAt(*status);
      if (Audit("value 5 'MB to free' 0")["value"] == "0") return;
    }
    FAIL() << "the status page did not show\n" << ReadText(log());
  }

  tessaly::testing::TempFolder temp_;
  Environment environment_;
  std::optional<Child> xvfb_, dbus_, openbox_, program_;
};

}  // namespace tessaly::testing::desktop
