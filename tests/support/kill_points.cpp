/*
 * Runs a callback in a forked child under strace, to list the system calls it makes and to replay
 * it with a SIGKILL injected at one chosen call. Traced is the core: the child runs setup_
 * untraced, then waits on a pipe until strace has attached before running operation_, so only the
 * operation's calls reach the log. Calls parses a run without injection into KillPoints numbered
 * per call name, DiskChanges and Spread narrow that list, and KillAt replays one point and reports
 * whether the child died by that kill.
 */
#include "support/kill_points.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "support/temp_folder.h"

namespace tessaly::testing {
namespace {

// Splits kKillCalls at its commas, the same list strace gets as its trace= filter, so CallsOf
// keeps only the calls strace logged.
std::set<std::string> KillCallNames() {
  std::set<std::string> names;
  std::stringstream list(kKillCalls);
  for (std::string name; std::getline(list, name, ',');) names.insert(name);
  return names;
}

// True when the status file shows a nonzero TracerPid; false if the process has gone or the line
// is missing.
bool IsTraced(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
  return false;
}

// Starts strace on `pid`; its pid, or -1.
pid_t StartStrace(pid_t pid, const std::string& log, const std::optional<KillPoint>& point) {
  // -f follows forks, -y writes each descriptor with what it names, and -o sends the log to a
  // file.
  std::vector<std::string> args = {
      "strace", "-qq", "-f", "-y", "-p", std::to_string(pid), "-o", log, "-e", std::string("trace=") + kKillCalls};
  if (point) {
    args.push_back("-e");
    // when= counts the named call from 1, matching the occurrence numbers CallsOf gives.
    args.push_back("inject=" + point->call + ":signal=SIGKILL:when=" + std::to_string(point->occurrence));
  }
  pid_t tracer = ::fork();
  // The parent returns the tracer's pid, or -1 when fork failed; the child silences its output and
  // runs strace, exiting 127 if execvp fails.
  if (tracer != 0) return tracer;
  int devNull = ::open("/dev/null", O_RDWR);
  ::dup2(devNull, 1);
  ::dup2(devNull, 2);
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ::execvp("strace", argv.data());
  ::_exit(127);
}

// The calls of a strace log in order: "name(" at the start of a line, after
// the process number strace puts first when it follows several.
std::vector<KillPoint> CallsOf(const std::string& log) {
  static const std::set<std::string> names = KillCallNames();
  std::map<std::string, int> seen;
  std::vector<KillPoint> calls;
  std::stringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    // Skips strace's leading pid and spaces; a line without one starts the name at 0. Lines
    // without "(" such as exit notices are dropped.
    std::size_t at = line.find_first_not_of("0123456789 ");
    if (at == std::string::npos) continue;
    std::size_t open = line.find('(', at);
    if (open == std::string::npos) continue;
    std::string name = line.substr(at, open - at);
    // Occurrences count from 1 per name: the second openat is "openat #2".
    if (names.count(name)) calls.push_back({name, ++seen[name], line.substr(at)});
  }
  return calls;
}

}  // namespace

std::string Describe(const KillPoint& point) {
  return point.call + " #" + std::to_string(point.occurrence) + ": " + point.line;
}

// close and flock change nothing; openat counts only when it creates or truncates.
bool KillPoint::changesDisk() const {
  if (call == "close" || call == "flock") return false;
  if (call == "openat") return line.find("O_CREAT") != std::string::npos || line.find("O_TRUNC") != std::string::npos;
  // The log names what a descriptor stands for ("3</path>", "5<pipe:[..]>").
  std::size_t open = line.find('(');
  std::size_t named = line.find('<', open);
  // The first argument is a descriptor when digits run straight from "(" to "<", as in
  // "write(3</tmp/a>".
  bool onDescriptor = named != std::string::npos && line.find_first_not_of("0123456789", open + 1) == named;
  // A call whose first argument is not such a descriptor, for example one taking a path, counts as
  // a change.
  if (!onDescriptor) return true;
  // A descriptor counts only when it names a file path outside /dev: "3</tmp/a>" is a change,
  // while "5<pipe:[..]>" and "4</dev/null>" are not.
  return line.compare(named + 1, 1, "/") == 0 && line.compare(named + 1, 5, "/dev/") != 0;
}

std::optional<std::string> KillPoints::Unavailable() {
  // Worked out once per process: the probe opens and closes /dev/null, and an empty call list
  // means strace could not follow a child.
  static const std::optional<std::string> reason = []() -> std::optional<std::string> {
    if (std::system("strace -V >/dev/null 2>&1") != 0) return "strace is not installed";
    KillPoints probe([] {},
                     [] {
                       int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
                       ::close(fd);
                     });
    if (probe.Calls().empty()) return "strace cannot trace a child here (ptrace refused)";
    return std::nullopt;
  }();
  return reason;
}

KillPoints::Run KillPoints::Traced(const std::optional<KillPoint>& point) {
  Run run;
  TempFolder folder;
  const std::string log = (folder.path() / "strace.log").string();
  int ready[2], go[2];
  // Both pipes are close-on-exec, so the strace child does not hold them open.
  if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(go, O_CLOEXEC) != 0) return run;
  pid_t child = ::fork();
  if (child < 0) return run;
  if (child == 0) {
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
    ::close(ready[0]);
    ::close(go[1]);
    char byte = 1;
    try {
      setup_();
      // Exit 91 means the handshake pipes failed and 92 that setup_ or operation_ threw, so Calls
      // rejects such runs as not exiting 0.
      if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(91);
      operation_();
    } catch (...) {
      ::_exit(92);
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(go[0]);
  char byte = 0;
  bool setUp = ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  pid_t tracer = setUp ? StartStrace(child, log, point) : -1;
  bool attached = false;
  if (tracer > 0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int tracerStatus = 0;
    // Polls every 2 ms until the child shows a tracer, 30 seconds pass or strace has exited.
    while (!(attached = IsTraced(child)) && std::chrono::steady_clock::now() < deadline &&
           ::waitpid(tracer, &tracerStatus, WNOHANG) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (attached) {
    // The go byte is sent only once strace is attached; otherwise the child is killed before
    // operation_ could run untraced.
    if (::write(go[1], &byte, 1) != 1) ::kill(child, SIGKILL);
  } else {
    ::kill(child, SIGKILL);
  }
  ::close(go[1]);
  ::waitpid(child, &run.status, 0);
  if (tracer > 0) {
    int tracerStatus = 0;
    if (!attached) ::kill(tracer, SIGKILL);
    ::waitpid(tracer, &tracerStatus, 0);
  }
  // -1 marks a run strace never attached to, which KillAt and Calls both reject.
  if (!attached) run.status = -1;
  std::ifstream in(log);
  run.log.assign(std::istreambuf_iterator<char>(in), {});
  return run;
}

std::vector<KillPoint> KillPoints::Calls() {
  Run run = Traced(std::nullopt);
  if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) return {};
  return CallsOf(run.log);
}

bool KillPoints::KillAt(const KillPoint& point) {
  Run run = Traced(point);
  // Only a death by SIGKILL counts, since that is the signal strace injects.
  return run.status != -1 && WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL;
}

std::vector<KillPoint> KillPoints::DiskChanges(const std::vector<KillPoint>& calls) {
  std::vector<KillPoint> changes;
  for (const KillPoint& point : calls)
    if (point.changesDisk()) changes.push_back(point);
  return changes;
}

std::vector<KillPoint> KillPoints::Spread(const std::vector<KillPoint>& calls, std::size_t count) {
  if (calls.size() <= count || count < 2) return calls;
  std::vector<KillPoint> spread;
  // Picks count evenly spaced points that always include the first and last: 10 calls and count 4
  // give indices 0, 3, 6 and 9.
  for (std::size_t i = 0; i < count; ++i) spread.push_back(calls[i * (calls.size() - 1) / (count - 1)]);
  return spread;
}

}  // namespace tessaly::testing
