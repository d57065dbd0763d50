// tsyT's start as a host program: its usage text, the options it refuses,
// a display it cannot open and a machine folder it will not make.
#include <sys/stat.h>

#include "app/host_options.h"
#include "tsyT_process_fixture.h"

namespace tessaly::testing {
namespace {

using namespace std::chrono_literals;

// An X display number no server listens on, neither on a socket file nor
// on an abstract socket.
std::string UnusedDisplay() {
  std::string sockets = ReadHostFile("/proc/net/unix");
  for (int number = 32000 + getpid() % 1000;; ++number) {
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    if (!std::filesystem::exists(socket) && sockets.find(socket + "\n") == std::string::npos)
      return ":" + std::to_string(number);
  }
}

class TsyTHostStartTest : public TsyTProcessTest {
 protected:
  std::filesystem::path output() const { return temp_.path() / "out.txt"; }
  std::filesystem::path errors() const { return temp_.path() / "err.txt"; }

  // Runs tsyT with the arguments on a machine folder that is not there;
  // the exit code.
  int RunWithoutMachine(const std::vector<std::string>& args) {
    SetEnvironment("TESSALY_MACHINE", (temp_.path() / "unmade").string());
    return Wait(Start(args, nullptr, output().c_str(), errors().c_str()), 60s);
  }
  // Waits until standard output holds `text`; false when the program ends
  // first (left for Wait to collect).
  bool OutputShows(const std::string& text, pid_t pid) const {
    for (auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(50ms)) {
      if (TextOf(output()).find(text) != std::string::npos) return true;
      siginfo_t ended{};
      if (waitid(P_PID, pid, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == pid) return false;
    }
    return false;
  }
};

TEST_F(TsyTHostStartTest, AHelpRequestAloneOnTheLinePrintsTheUsageAndTouchesNoMachine) {
  for (const char* request : {"--help", "-h", "/?"}) {
    EXPECT_EQ(RunWithoutMachine({request}), 0) << request;
    std::string usage = TextOf(output());
    EXPECT_EQ(usage, UsageText()) << request;
    EXPECT_EQ(TextOf(errors()), "") << request;
    EXPECT_FALSE(std::filesystem::exists(temp_.path() / "unmade")) << request;
  }
  // What a newcomer needs from it.
  for (const char* told : {"/STARTRUN", "/SCHEDULER", "/STARTUP", "any case", "TESSALY_MACHINE", "TESSALY_HEADLESS",
                           "TESSALY_ANSWERS", "~/.local/share/tessaly/machine", "Exit codes", "  2  "})
    EXPECT_NE(UsageText().find(told), std::string::npos) << told;
}

TEST_F(TsyTHostStartTest, AnOptionItDoesNotHaveIsRefusedWithTheUsageOnStandardError) {
  struct Case {
    std::vector<std::string> args;
    const char* said;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"/SCHEDULER", "-x"}, "unknown option -x"},
      {{"-"}, "unknown option -"},
      {{"--help", "/SCHEDULER"}, "--help stands alone on the command line"},
      {{"/STARTUP", "-h"}, "-h stands alone on the command line"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunWithoutMachine(c.args), 2) << c.said;
    EXPECT_EQ(TextOf(errors()), "tsyT: " + std::string(c.said) + "\n\n" + UsageText());
    EXPECT_EQ(TextOf(output()), "") << c.said;
    EXPECT_FALSE(std::filesystem::exists(temp_.path() / "unmade")) << c.said;
  }
}

// Everything that is not an option is the program's command line, as
// Windows would hand it over: the switch is found in it, in any case.
TEST_F(TsyTHostStartTest, OtherArgumentsReachTheProgramsCommandLine) {
  pid_t pid = Start({"/?", "/scheduler", "from", "cron"}, nullptr, output().c_str(), errors().c_str());
  ASSERT_EQ(Wait(pid, 60s), 0) << TextOf(errors());
  EXPECT_FALSE(Exists("C:\\Temp\\trace.tmp"));
  EXPECT_NE(TextOf(output()).find("Cleaning started at "), std::string::npos);
}

// An X display nobody serves, or a Wayland display without its socket.
TEST_F(TsyTHostStartTest, ADisplayThatCannotBeOpenedIsSaidOnceAndTheRunGoesOnHeadless) {
  struct Case {
    const char* variable;
    std::string display;
  };
  const Case cases[] = {{"DISPLAY", UnusedDisplay()}, {"WAYLAND_DISPLAY", "wayland-nobody"}};
  for (const Case& c : cases) {
    SetEnvironment("TESSALY_HEADLESS", std::nullopt);
    SetEnvironment("QT_QPA_PLATFORM", std::nullopt);
    SetEnvironment("DISPLAY", std::nullopt);
    SetEnvironment("WAYLAND_DISPLAY", std::nullopt);
    SetEnvironment("XDG_RUNTIME_DIR", temp_.path().string());
    SetEnvironment(c.variable, c.display);
    WriteHostFile(platform::HostPathForBuilder(folder(), "C:\\Temp\\trace.tmp"), "left behind");
    pid_t pid = Start({"/SCHEDULER"}, nullptr, output().c_str(), errors().c_str());
    ASSERT_EQ(Wait(pid, 60s), 0) << c.variable << TextOf(errors());
    EXPECT_EQ(TextOf(errors()), "tsyT: cannot open display " + c.display + "; running headless\n");
    // The headless transcript, and the run's work done.
    EXPECT_TRUE(TextOf(output()).starts_with("Opened machine " + folder().string() + "\n")) << TextOf(output());
    EXPECT_NE(TextOf(output()).find("All Restored Size is "), std::string::npos) << c.variable;
    EXPECT_FALSE(Exists("C:\\Temp\\trace.tmp")) << c.variable;
  }
}

TEST_F(TsyTHostStartTest, AMachineFolderWhoseParentIsMissingIsRefusedAndNothingIsMade) {
  std::filesystem::path typo = temp_.path() / "typo" / "machine";
  SetEnvironment("TESSALY_MACHINE", typo.string());
  ASSERT_EQ(Wait(Start({}, nullptr, output().c_str(), errors().c_str()), 60s), 1);
  EXPECT_EQ(TextOf(errors()), "tsyT: TESSALY_MACHINE names " + typo.string() + ", but its parent folder " +
                                  (temp_.path() / "typo").string() + " does not exist\n");
  EXPECT_EQ(TextOf(output()), "");
  EXPECT_FALSE(std::filesystem::exists(temp_.path() / "typo"));

  WriteHostFile(temp_.path() / "a file", "");
  std::filesystem::path underFile = temp_.path() / "a file" / "machine";
  SetEnvironment("TESSALY_MACHINE", underFile.string());
  ASSERT_EQ(Wait(Start({}, nullptr, output().c_str(), errors().c_str()), 60s), 1);
  EXPECT_EQ(TextOf(errors()), "tsyT: TESSALY_MACHINE names " + underFile.string() + ", but its parent folder " +
                                  (temp_.path() / "a file").string() + " is not a folder\n");
}

// However the folder is written, the machine is made in it and named by
// its plain absolute path.
TEST_F(TsyTHostStartTest, AMissingLastFolderOrAnEmptyOneBecomesAMachine) {
  std::filesystem::create_directories(temp_.path() / "empty");
  struct Case {
    const char* named;
    const char* made;
  };
  for (const Case& c :
       {Case{"new", "new"}, Case{"empty", "empty"}, Case{"slashed/", "slashed"}, Case{"empty/../dotted/.", "dotted"}}) {
    std::filesystem::path folder = temp_.path() / c.made;
    SetEnvironment("TESSALY_MACHINE", (temp_.path() / c.named).string());
    pid_t pid = Start({}, nullptr, output().c_str(), errors().c_str());
    EXPECT_TRUE(OutputShows("Created machine " + folder.string() + "\n", pid)) << c.named << TextOf(errors());
    kill(pid, SIGTERM);
    EXPECT_EQ(Wait(pid, 60s), 0) << c.named;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "machine.ini")) << c.named;
    EXPECT_EQ(TextOf(errors()), "") << c.named;
  }
}

}  // namespace
}  // namespace tessaly::testing
