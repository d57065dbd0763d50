// tsyT on a desktop as a person has it: a virtual display with a window
// manager (openbox), real pointer presses through the X server (xdotool),
// and a screen reader's view through the accessibility bus (AT-SPI).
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
#include "fixtures/foreign_task.h"
#include "fixtures/temp_folder.h"
#include "fixtures/temp_machine.h"

namespace {

using namespace std::chrono_literals;
using Environment = std::map<std::string, std::string>;

std::string ReadText(const std::filesystem::path& path) {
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
std::string StartReporting(std::optional<Child>& child, const std::vector<std::string>& argv,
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
std::map<std::string, Point> MovieButtons(const std::filesystem::path& description, Point movieAt) {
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

bool Installed(const char* program) {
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

TEST_F(TsyTDesktopTest, ADragByTheSkinsTitleStripEndsWhenTheButtonIsReleased) {
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  std::string window = StartProgram();
  ASSERT_FALSE(window.empty()) << ReadText(log());
  auto buttons = Buttons();
  ASSERT_TRUE(buttons.count("IDC_FS_DRAG") && buttons.count("IDC_FS_CLOSE"));
  Point before = Position(window);
  PointerAt(window, buttons["IDC_FS_DRAG"], "mousedown 1");
  for (int step = 0; step < 5; ++step) {
    std::this_thread::sleep_for(100ms);
    Run("xdotool mousemove_relative 20 10");
  }
  std::this_thread::sleep_for(200ms);
  Run("xdotool mouseup 1");
  std::this_thread::sleep_for(500ms);
  Point moved = Position(window);
  EXPECT_EQ(moved.x - before.x, 100) << ReadText(log());
  EXPECT_EQ(moved.y - before.y, 50);

  // Released: the window no longer follows the pointer.
  Point after = AfterPointerWandersFromTheStrip(window, "");
  EXPECT_EQ(after.x, moved.x);
  EXPECT_EQ(after.y, moved.y);
  Screenshot("desktop_after_drag");

  // A click on the strip (the button up before the program sees the press)
  // starts no move that would follow the pointer afterwards.
  Point clicked = AfterPointerWandersFromTheStrip(window, "click 1");
  EXPECT_EQ(clicked.x, after.x);
  EXPECT_EQ(clicked.y, after.y);

  // The next click on X closes the program instead of moving the window.
  PointerAt(window, buttons["IDC_FS_CLOSE"], "click 1");
  EXPECT_EQ(program_->Wait(30s), std::optional<int>(0)) << ReadText(log());
}

TEST_F(TsyTDesktopTest, ACheckBoxToggledThroughTheAccessibilityBusChangesWhatTheProgramDoes) {
  ASSERT_TRUE(Installed("/usr/bin/python3"));
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  ASSERT_FALSE(StartProgram().empty()) << ReadText(log());
  // Found by its caption, as a screen reader finds it, and toggled.
  std::string report = Run("timeout 90 /usr/bin/python3 '" TESSALY_SCRIPTS_DIR "/atspi_toggle.py' 'Temp Folder' 60");
  ASSERT_TRUE(report == "before=0 after=1" || report == "before=1 after=0") << report << "\n" << ReadText(log());
  bool ticked = report.back() == '1';
  std::this_thread::sleep_for(500ms);

  // The program's own state is what the shut-down stores.
  ASSERT_EQ(kill(program_->pid(), SIGTERM), 0);
  ASSERT_EQ(program_->Wait(30s), std::optional<int>(0)) << ReadText(log());
  EXPECT_EQ(StoredSetting("SOFTWARE\\TESSALY\\SETTINGS\\WINDOWS", "2"), ticked ? "1" : "0");
}

// A stored skin that cannot be drawn (Skin2 without its files, a name no
// skin has) is drawn as Skin1 at the next start: the navigation shows, the
// options page opens by a pointer click on it, and its controls are in
// reach of the pointer.
TEST_F(TsyTDesktopTest, AStoredSkinThatCannotBeDrawnLeavesTheNavigationAndTheOptionsInReach) {
  ASSERT_TRUE(Installed("/usr/bin/python3"));
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  const std::string find = "timeout 60 /usr/bin/python3 '" TESSALY_SCRIPTS_DIR "/atspi_find.py' 'Show Popup Messages' ";
  for (const char* skin : {"Skin2", "Velvet"}) {
    SCOPED_TRACE(skin);
    StoreSkin(skin);
    bool wasTicked = StoredSetting("SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS", "SkipMessages") == "1";
    std::string window = StartProgram();
    ASSERT_FALSE(window.empty()) << ReadText(log());
    EXPECT_EQ(Run(find + "2"), "hidden");  // the program opens on the Windows page
    PointerAt(window, Buttons()["IDC_FS_OPTIONS"], "click 1");
    std::string shown = Run(find + "20");
    int x = 0, y = 0, checked = 0;
    ASSERT_EQ(std::sscanf(shown.c_str(), "showing %d %d checked=%d", &x, &y, &checked), 3) << shown << "\n"
                                                                                           << ReadText(log());
    EXPECT_EQ(checked, wasTicked ? 1 : 0);  // the page shows the stored option
    Screenshot(std::string("skin_drawn_as_skin1_for_") + skin);
    Run("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    // The click has reached the box once the bus shows it flipped.
    const std::string flipped =
        "showing " + std::to_string(x) + " " + std::to_string(y) + " checked=" + std::to_string(1 - checked);
    auto until = std::chrono::steady_clock::now() + 30s;
    while (Run(find + "2") != flipped && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(200ms);
    ASSERT_EQ(Run(find + "2"), flipped) << ReadText(log());
    ASSERT_EQ(kill(program_->pid(), SIGTERM), 0);
    ASSERT_EQ(program_->Wait(30s), std::optional<int>(0)) << ReadText(log());
    EXPECT_EQ(StoredSetting("SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS", "SkipMessages"), wasTicked ? "0" : "1");
    EXPECT_EQ(StoredSkin(), skin);
  }
}

// The program driven through the accessibility bus alone: text set through
// the editable text interface, a list row ticked by its action and option
// buttons told as radio buttons are what the program uses, and a run over
// 20,000 files is told as it goes (the bars' values, the log's text).
TEST_F(TsyTDesktopTest, AScreenReaderDrivesARunThroughTheAccessibilityBus) {
  ASSERT_TRUE(Installed("/usr/bin/python3"));
  constexpr int kFiles = 20000;
  {
    // Room for the files beside the installed program.
    auto builder = tessaly::testing::TestMachine();
    builder.systemDriveCapacity(1ull << 30);
    std::filesystem::remove_all(machine());
    builder.Build(machine());
  }
  std::filesystem::path drive = machine() / "drives" / "C";
  std::filesystem::path temp = drive / "Documents and Settings" / "User" / "Local Settings" / "Temp";
  std::filesystem::create_directories(temp);
  for (int i = 0; i < kFiles; ++i) std::ofstream(temp / ("bulk" + std::to_string(i) + ".tmp")) << "x";
  std::filesystem::create_directories(drive / "Bulk");
  for (const char* name : {"a.xyz", "b.xyz", "keep.tmp"}) std::ofstream(drive / "Bulk" / name) << "x";
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  ASSERT_FALSE(StartProgram().empty()) << ReadText(log());
  // The first built-in plug-in row, whatever its tick was.
  std::string report = Run("timeout 1500 /usr/bin/python3 '" TESSALY_SCRIPTS_DIR "/atspi_run.py' 'ACDSee' 60");
  std::map<std::string, std::string> told;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);)
    if (auto at = line.find('='); at != std::string::npos) told[line.substr(0, at)] = line.substr(at + 1);
  // What the bus told, kept in the test output for whoever reads a run.
  std::cout << report << "\n";
  ASSERT_FALSE(told.count("failed")) << report << "\n" << ReadText(log());

  for (const char* option : {"Name", "Name + Version", "Name + Version + Size"})
    EXPECT_NE(("|" + told["radio"] + "|").find(std::string("|") + option + "|"), std::string::npos)
        << option << " is not a radio button: " << told["radio"];
  // The bars stood between 0 and 100 during the run, read and told by
  // events; the log told its new lines; read through the bus it names
  // every file it deleted.
  auto between = [](const std::string& values) {
    std::istringstream list(values);
    for (std::string value; std::getline(list, value, ',');)
      if (!value.empty() && std::stoi(value) > 0 && std::stoi(value) < 100) return true;
    return false;
  };
  EXPECT_TRUE(between(told["polled_values"])) << report;
  EXPECT_TRUE(between(told["bar_values"])) << report;
  EXPECT_GT(std::stoi(told["log_inserts"]), 0) << report;
  EXPECT_EQ(std::stoi(told["log_bulk_lines"]), kFiles) << report;

  // The run used the fields' texts set through the bus: the custom folder
  // and pattern, not the ones they showed before.
  EXPECT_TRUE(std::filesystem::is_empty(temp));
  EXPECT_FALSE(std::filesystem::exists(drive / "Bulk" / "a.xyz"));
  EXPECT_FALSE(std::filesystem::exists(drive / "Bulk" / "b.xyz"));
  EXPECT_TRUE(std::filesystem::exists(drive / "Bulk" / "keep.tmp"));

  // The row's tick as the bus told it is the program's own, which the
  // shut-down stores.
  ASSERT_EQ(kill(program_->pid(), SIGTERM), 0);
  ASSERT_EQ(program_->Wait(60s), std::optional<int>(0)) << ReadText(log());
  EXPECT_EQ(StoredSetting("SOFTWARE\\TESSALY\\SETTINGS\\BUILTIN", "0"), told["row_checked"] == "1" ? "True" : "False");
}

// The task "TSY" as another scheduler tool left it: a daily trigger with
// the end-date flag, its end before its begin and a reserved field set.
// Add of a one-time trigger, pressed with the pointer, shows no message and
// the task file then holds both triggers; Remove of the new row leaves the
// other as it was.
TEST_F(TsyTDesktopTest, AddAndRemoveWorkBesideATriggerAnotherToolWrote) {
  ASSERT_TRUE(Installed("/usr/bin/python3"));
  std::filesystem::create_directories(TaskFile().parent_path());
  std::ofstream(TaskFile(), std::ios::binary) << tessaly::testing::ForeignTriggerTaskFile();
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  std::string window = StartProgram();
  ASSERT_FALSE(window.empty()) << ReadText(log());
  PointerAt(window, Buttons()["IDC_FS_SCHEDULE"], "click 1");
  const std::string where = "timeout 60 /usr/bin/python3 '" TESSALY_SCRIPTS_DIR "/atspi_where.py' ";
  const std::string foreignRow = where + "'" + tessaly::testing::kForeignTriggerText + "' 20";
  ASSERT_NE(Run(foreignRow), "missing") << ReadText(log());
  const std::string foreign = TriggerLinesOnceThere(1).at(0);

  // The date and time boxes hold now: the new trigger is for now.
  ASSERT_TRUE(ClickAtReported(Run(where + "Add 20"))) << ReadText(log());
  auto lines = TriggerLinesOnceThere(2);
  Screenshot("schedule_added_beside_a_foreign_trigger");
  EXPECT_EQ(Run("xdotool search --onlyvisible --name '^TSY Scheduler$'"), "") << "a message was shown";
  ASSERT_EQ(lines.size(), 2u) << ReadText(log());
  // Its schedule as it was; it now says its own size, its reserved fields
  // and random delay read 0.
  const std::string kept = tessaly::testing::WrittenBack(foreign);
  EXPECT_EQ(lines[0], kept);

  // The new row, just below the other.
  ASSERT_TRUE(ClickAtReported(Run(foreignRow + " 1"))) << ReadText(log());
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(ClickAtReported(Run(where + "Remove 20"))) << ReadText(log());
  EXPECT_EQ(TriggerLinesOnceThere(1), (std::vector<std::string>{lines[0]}));
  EXPECT_EQ(Run("xdotool search --onlyvisible --name '^TSY Scheduler$'"), "") << "a message was shown";
  Screenshot("schedule_removed_beside_a_foreign_trigger");

  ASSERT_EQ(kill(program_->pid(), SIGTERM), 0);
  ASSERT_EQ(program_->Wait(30s), std::optional<int>(0)) << ReadText(log());
}

// The skinned windows draw their own frames, so the window manager is asked
// for none and cannot stretch them; Enter presses the focused button; the
// suite shows one page at a time; a screen reader hears one focused object
// and a name for every field.
TEST_F(TsyTDesktopTest, SkinnedWindowsOnADesktopHaveOneFrameAnswerEnterAndTellAScreenReaderTheTruth) {
  ASSERT_TRUE(Installed("/usr/bin/python3") && Installed("xprop"));
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  std::string window = StartProgram();
  ASSERT_FALSE(window.empty()) << ReadText(log());
  EXPECT_EQ(Decorations(window), 0);
  EXPECT_TRUE(FixedSize(window));
  Screenshot("i43_main_window");

  // The options button, focused by a press whose release lands elsewhere,
  // is pressed by Enter.
  auto buttons = Buttons();
  PointerAt(window, buttons["IDC_FS_OPTIONS"], "mousedown 1 mousemove_relative 0 200 mouseup 1");
  EXPECT_EQ(Run("timeout 60 /usr/bin/python3 '" TESSALY_SCRIPTS_DIR "/atspi_find.py' 'Show Popup Messages' 2"),
            "hidden");
  Run("xdotool key Return");
  EXPECT_TRUE(Run("timeout 60 /usr/bin/python3 '" TESSALY_SCRIPTS_DIR "/atspi_find.py' 'Show Popup Messages' 20")
                  .starts_with("showing"))
      << ReadText(log());

  // Every field of the main pages has a name.
  auto pages = Audit(
      "pages 60 System 'Hard Disk' Office Browsers IE NetScape Opera AOL FireFox Messengers MSN ICQ Yahoo "
      "Plug-ins Built-In Extra Optimization Programs Start-Up Optimization Programs UnInstall Optimization Shredder "
      "Optimization DLLs Options Schedule About");
  ASSERT_FALSE(pages.count("failed")) << pages["report"];
  EXPECT_EQ(pages["unnamed"], "") << pages["report"];
  EXPECT_LE(Count(pages, "focused"), 1);

  // The suite, by the pointer.
  std::optional<Point> velotune = Where("push_button", "Velotune");
  ASSERT_TRUE(velotune) << ReadText(log());
  ClickAt(*velotune);
  std::string suite = WindowNamed("Velotune");
  ASSERT_FALSE(suite.empty()) << ReadText(log());
  EXPECT_EQ(Decorations(suite), 0);
  EXPECT_TRUE(FixedSize(suite));
  for (const char* caption : {"Ping Settings", "Main Settings"}) {
    std::optional<Point> at = Where("push_button", caption);
    ASSERT_TRUE(at) << caption;
    ClickAt(*at);
    std::this_thread::sleep_for(500ms);
  }
  Screenshot("i43_suite_after_page_switch");
  const std::vector<std::string> pingPage = {"Ping Now", "Enable Pinger", "Automatic Mode", "Manual Mode",
                                             "Play Sound at Ping"};
  auto told = Audit("audit 30");
  EXPECT_LE(Count(told, "focused"), 1) << told["report"];
  EXPECT_EQ(told["unnamed"], "") << told["report"];
  for (const std::string& control : pingPage)
    EXPECT_EQ(("|" + told["shown_names"] + "|").find("|" + control + "|"), std::string::npos)
        << control << " is still shown: " << told["shown_names"];
  // Tab goes round the suite's controls without reaching the ping page's.
  auto tabs = Audit("tabs 30 24");
  EXPECT_LE(Count(tabs, "focused"), 1) << tabs["report"];
  EXPECT_NE(tabs["focus_names"].find("Main Settings"), std::string::npos) << tabs["report"];
  for (const std::string& control : pingPage)
    EXPECT_EQ(tabs["focus_names"].find(control), std::string::npos) << control << ": " << tabs["focus_names"];

  // Every field of the suite's pages has a name.
  auto suitePages = Audit(
      "pages 60 'Wizard Mode111' 'Advanced Mode' Backup 'System Status' 'Ram Configuration' 'Ping Settings' "
      "'Main Settings'");
  ASSERT_FALSE(suitePages.count("failed")) << suitePages["report"];
  EXPECT_EQ(suitePages["unnamed"], "") << suitePages["report"];
  EXPECT_LE(Count(suitePages, "focused"), 1);
}

// Files of a folder tree read since their access time was set back: the
// host records a read as a later access time.
int FilesReadSince(const std::filesystem::path& root, std::filesystem::file_time_type setBack) {
  int read = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    struct stat status {};
    if (!entry.is_regular_file() || stat(entry.path().c_str(), &status) != 0) continue;
    read += status.st_atime > std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(setBack));
  }
  return read;
}

// A DLL search over a drive of many folders, each holding a copy of a
// system DLL, is stopped by a real pointer click on "Stop Search" while it
// runs: the search reads few of the copies, not all. The program runs off
// the accessibility bus, as on a plain desktop; a first run on the bus
// tells where the page's buttons are.
TEST_F(TsyTDesktopTest, APointerClickOnStopSearchEndsARunningDllSearch) {
  ASSERT_TRUE(Installed("/usr/bin/python3"));
  constexpr int kFolders = 300, kFilesPerFolder = 100;
  {
    auto builder = tessaly::testing::TestMachine();
    builder.systemDriveCapacity(1ull << 30);
    std::filesystem::remove_all(machine());
    builder.Build(machine());
  }
  std::filesystem::path drive = machine() / "drives" / "C";
  std::ofstream(drive / "WINDOWS" / "system32" / "stopclick.dll") << "x";
  for (int folder = 0; folder < kFolders; ++folder) {
    std::filesystem::path here = drive / "Bulk" / ("set" + std::to_string(folder));
    std::filesystem::create_directories(here);
    std::ofstream(here / "stopclick.dll") << "x";
    for (int i = 0; i < kFilesPerFolder; ++i) std::ofstream(here / ("lib" + std::to_string(i) + ".dll")) << "x";
  }
  // Every copy's last access set back a day: a read shows as a later one.
  auto setBack = std::filesystem::file_time_type::clock::now() - 24h;
  auto setAccessBack = [&] {
    timespec times[2] = {{std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(setBack)), 0},
                         {0, UTIME_OMIT}};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(drive / "Bulk"))
      if (entry.is_regular_file()) utimensat(AT_FDCWD, entry.path().c_str(), times, 0);
  };
  setAccessBack();
  {
    std::filesystem::path probe = drive / "Bulk" / "set0" / "lib0.dll";
    ReadText(probe);
    if (FilesReadSince(drive / "Bulk", setBack) == 0) GTEST_SKIP() << "this host records no reads (noatime)";
    setAccessBack();
  }
  {
    // Drive C ticked for the search.
    auto opened = platform::OpenMachine(machine());
    platform::MachineBinding binding(*opened);
    CRegister().REGSaveSetting(static_cast<std::int32_t>(HKEY_LOCAL_MACHINE),
                               "SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS\\DLLDrives", "1", "True");
    opened->Flush();
  }
  ASSERT_NO_FATAL_FAILURE(StartDesktop());

  // Where the page's buttons are, inside the window.
  std::string window = StartProgram();
  ASSERT_FALSE(window.empty()) << ReadText(log());
  PointerAt(window, Buttons()["IDC_FS_OPTIMIZATION"], "click 1");
  Point origin = Position(window);
  std::optional<Point> dlls = Where("push_button", "DLLs");
  ASSERT_TRUE(dlls) << ReadText(log());
  ClickAt(*dlls);
  std::optional<Point> start = Where("push_button", "Start Search");
  ASSERT_TRUE(start) << ReadText(log());
  Point dllsAt{dlls->x - origin.x, dlls->y - origin.y}, startAt{start->x - origin.x, start->y - origin.y};
  ASSERT_EQ(kill(program_->pid(), SIGTERM), 0);
  ASSERT_EQ(program_->Wait(60s), std::optional<int>(0)) << ReadText(log());

  window = StartProgram(false);
  ASSERT_FALSE(window.empty()) << ReadText(log());
  PointerAt(window, Buttons()["IDC_FS_OPTIMIZATION"], "click 1");
  std::this_thread::sleep_for(1s);
  PointerAt(window, dllsAt, "click 1");
  std::this_thread::sleep_for(1s);
  PointerAt(window, startAt, "click 1");
  // Running: the walk over the copies has begun.
  for (auto until = std::chrono::steady_clock::now() + 120s;
       FilesReadSince(drive / "Bulk", setBack) == 0 && std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(100ms)) {
  }
  ASSERT_GT(FilesReadSince(drive / "Bulk", setBack), 0) << "the search did not start\n" << ReadText(log());
  Screenshot("dll_search_running");
  PointerAt(window, startAt, "click 1");

  // The walk goes no further once three looks a second apart find no new
  // read (a walk that goes on reads hundreds of files a second).
  int read = FilesReadSince(drive / "Bulk", setBack), quiet = 0;
  constexpr int kFiles = kFolders * (kFilesPerFolder + 1);
  while (quiet < 3 && read < kFiles) {
    std::this_thread::sleep_for(1s);
    int now = FilesReadSince(drive / "Bulk", setBack);
    quiet = now == read ? quiet + 1 : 0;
    read = now;
  }
  Screenshot("dll_search_stopped_by_the_pointer");
  EXPECT_LT(read, kFiles / 2) << "the search read " << read << " of " << kFiles << " files";

  ASSERT_EQ(kill(program_->pid(), SIGTERM), 0);
  program_->Wait(60s);
}

// Process figures of /proc/<pid>/status, in KB.
long ProcessFigure(pid_t pid, const std::string& name) {
  std::istringstream status(ReadText("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(name + ":")) return std::stol(line.substr(name.size() + 1));
  return -1;
}

// "Optimize Now" clicked with the amount at 150 MB makes that much memory
// resident for a moment (twice the amount in bytes, as the blank string it
// stands for), then lets it go.
TEST_F(TsyTDesktopTest, OptimizeNowClickedByThePointerMakesTheAmountResidentForAMoment) {
  ASSERT_TRUE(Installed("/usr/bin/python3"));
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  ASSERT_FALSE(StartProgram().empty()) << ReadText(log());
  ASSERT_NO_FATAL_FAILURE(OpenSystemStatus());
  ASSERT_EQ(Audit("value 30 'MB to free' 150")["value"], "150") << ReadText(log());
  std::optional<Point> optimize = Where("push_button", "Optimize Now");
  ASSERT_TRUE(optimize);
  std::this_thread::sleep_for(500ms);
  long before = ProcessFigure(program_->pid(), "VmHWM");
  long resident = ProcessFigure(program_->pid(), "VmRSS");
  ASSERT_GT(before, 0);
  ClickAt(*optimize);
  long after = before;
  for (auto until = std::chrono::steady_clock::now() + 60s;
       after - before < 240 * 1024 && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(200ms))
    after = ProcessFigure(program_->pid(), "VmHWM");
  // The peak is measured from what was resident before the click, so an
  // earlier peak of the process cannot hide a block that never came.
  EXPECT_GE(after - std::max(before, resident), 240 * 1024)
      << "peak before " << before << " KB, resident " << resident << " KB, peak after " << after << " KB";
  Screenshot("i43_optimize_now");
}

// A cleaning run that shreds 6,000 files of 16 KB keeps the window alive:
// the suite's graphs go on moving on the screen, sampled every 0.3 s while
// the run goes, and a screen reader's question is answered within a second.
TEST_F(TsyTDesktopTest, AShreddingRunKeepsTheWindowsPaintingAndTheBusAnswering) {
  ASSERT_TRUE(Installed("/usr/bin/python3") && Installed("import"));
  constexpr int kFiles = 6000;
  {
    auto builder = tessaly::testing::TestMachine();
    builder.systemDriveCapacity(1ull << 30);
    std::filesystem::remove_all(machine());
    builder.Build(machine());
  }
  std::filesystem::path temp =
      machine() / "drives" / "C" / "Documents and Settings" / "User" / "Local Settings" / "Temp";
  std::filesystem::create_directories(temp);
  const std::string block(16 * 1024, 'x');
  for (int i = 0; i < kFiles; ++i) std::ofstream(temp / ("shred" + std::to_string(i) + ".tmp")) << block;
  {
    // "Use shredder" with one pass, and the Temp folder ticked.
    auto opened = platform::OpenMachine(machine());
    platform::MachineBinding binding(*opened);
    auto hklm = static_cast<std::int32_t>(HKEY_LOCAL_MACHINE);
    CRegister().REGSaveSetting(hklm, "SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS", "UseShredding", "1");
    CRegister().REGSaveSetting(hklm, "SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS", "UseShreddingNom", "0");
    CRegister().REGSaveSetting(hklm, "SOFTWARE\\TESSALY\\SETTINGS\\WINDOWS", "2", "1");
    opened->Flush();
  }
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  ASSERT_FALSE(StartProgram().empty()) << ReadText(log());
  ASSERT_NO_FATAL_FAILURE(OpenSystemStatus());
  // The fastest graphs: a tick every 300 ms.
  ASSERT_EQ(Audit("value 30 Speed 1000")["value"], "1000");
  PointerAt(WindowNamed("Tessaly"), Buttons()["IDC_FS_SYSTEM"], "click 1");
  Audit("pages 30 System");
  auto filesLeft = [&] { return std::distance(std::filesystem::directory_iterator(temp), {}); };
  Audit("press 30 START");
  for (auto until = std::chrono::steady_clock::now() + 60s;
       filesLeft() == kFiles && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(50ms)) {
  }
  ASSERT_LT(filesLeft(), kFiles) << "the run did not start\n" << ReadText(log());

  // Samples taken while files remain before and after them belong to the run.
  std::filesystem::path shots = temp_.path() / "samples";
  std::filesystem::create_directories(shots);
  std::vector<std::string> samples;
  std::vector<long> answers;
  for (int i = 0; i < 40 && filesLeft() > 0; ++i) {
    auto taken = std::chrono::steady_clock::now();
    std::string shot = (shots / (std::to_string(i) + ".png")).string();
    Run("import -window root '" + shot + "'");
    if (filesLeft() == 0) break;
    samples.push_back(ReadText(shot));
    if (i % 4 == 0) {
      std::string ms = Audit("ping 5")["ms"];
      answers.push_back(ms.empty() ? 99999 : std::stol(ms));
    }
    std::this_thread::sleep_until(taken + 300ms);
  }
  RecordProperty("slowest_answer_ms",
                 static_cast<int>(answers.empty() ? -1 : *std::max_element(answers.begin(), answers.end())));
  // Judged by the typical answer: one question may meet a host busy with
  // other work; a starved loop keeps every question waiting for seconds.
  ASSERT_FALSE(answers.empty());
  std::vector<long> sorted = answers;
  std::sort(sorted.begin(), sorted.end());
  long median = sorted[sorted.size() / 2];
  EXPECT_LT(median, 1000) << "the bus waited " << median << " ms in the middle of " << answers.size()
                          << " questions (slowest " << sorted.back() << " ms)";
  ASSERT_GE(samples.size(), 6u) << "the run ended before the screen could be watched";
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) changes += samples[i] != samples[i - 1];
  RecordProperty("samples", static_cast<int>(samples.size()));
  RecordProperty("changes", changes);
  EXPECT_GE(changes * 2, static_cast<int>(samples.size() - 1))
      << changes << " changes in " << samples.size() << " samples";
  Screenshot("i43_shredding_run");
}

// "?" on the movie opens the help file on Windows; this machine opens
// nothing, and says so where the user looks: a notice naming the help
// file, read by a screen reader too, that leaves the keyboard with the
// main window and goes on a click.
TEST_F(TsyTDesktopTest, TheHelpButtonShowsANoticeNamingTheHelpFile) {
  ASSERT_TRUE(Installed("/usr/bin/python3"));
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  std::string window = StartProgram();
  ASSERT_FALSE(window.empty()) << ReadText(log());
  Run("xdotool windowactivate --sync " + window);
  PointerAt(window, Buttons()["IDC_FS_HELP"], "click 1");
  ASSERT_FALSE(WindowNamed("Not performed").empty()) << ReadText(log());
  std::optional<Point> notice =
      Where("label", "Windows would open C:\\Program Files\\Tessaly\\tsy.chm; this machine runs no programs");
  ASSERT_TRUE(notice) << ReadText(log());
  EXPECT_EQ(Run("xdotool getactivewindow"), window);
  Screenshot("launch_notice_of_the_help_file");
  ClickAt(*notice);
  auto until = std::chrono::steady_clock::now() + 10s;
  while (!Run("xdotool search --onlyvisible --name '^Not performed$'").empty() &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(100ms);
  EXPECT_EQ(Run("xdotool search --onlyvisible --name '^Not performed$'"), "");
  ASSERT_EQ(kill(program_->pid(), SIGTERM), 0);
  EXPECT_EQ(program_->Wait(30s), std::optional<int>(0)) << ReadText(log());
}

}  // namespace
