#pragma once
// Kills a process at each system call of an operation in turn, through
// strace's fault injection. The operation runs in a forked child: its
// set-up runs untraced, then strace attaches and the operation goes on, so
// the counted calls are the operation's own. A first traced run lists the
// calls; each later run kills the child as it enters one of them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessaly::testing {

// The calls a kill is placed at: each that opens, writes, flushes, renames,
// locks, closes or removes a file or folder.
inline constexpr const char* kKillCalls =
    "openat,write,pwrite64,fsync,fdatasync,rename,renameat,renameat2,unlink,unlinkat,ftruncate,mkdir,mkdirat,rmdir,"
    "flock,close,utimensat";

// The n-th call (from 1) of that name, as the counting run's log shows it.
struct KillPoint {
  std::string call;
  int occurrence = 0;
  std::string line;
  // Whether the call can change what is on disk (an open that may create,
  // a write, a flush, a rename, a removal...). A kill at any other call
  // leaves the disk as a kill at the next such call does.
  bool changesDisk() const;
};
std::string Describe(const KillPoint& point);

class KillPoints {
 public:
  using Step = std::function<void()>;
  KillPoints(Step setup, Step operation) : setup_(std::move(setup)), operation_(std::move(operation)) {}

  // Why kills cannot be placed here (no strace, tracing refused), else
  // nullopt. Asked once per process.
  static std::optional<std::string> Unavailable();

  // The operation's calls in the order made; empty when the run failed.
  std::vector<KillPoint> Calls();
  // Runs the operation killed at `point`: true when the child died there.
  bool KillAt(const KillPoint& point);
  // The points of `calls` that change the disk.
  static std::vector<KillPoint> DiskChanges(const std::vector<KillPoint>& calls);
  // `count` points spread evenly over `calls`, first and last included.
  static std::vector<KillPoint> Spread(const std::vector<KillPoint>& calls, std::size_t count);

 private:
  // The child's wait status and strace's log.
  struct Run {
    int status = -1;
    std::string log;
  };
  Run Traced(const std::optional<KillPoint>& point);

  Step setup_, operation_;
};

}  // namespace tessaly::testing
