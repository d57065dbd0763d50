#pragma once
// The host's own reading of tsyT's arguments, before the program sees its
// command line. "--help", "-h" or "/?" alone ask for the usage text; any
// other argument beginning with "-" is an option the host does not have
// and is refused. Everything else is the program's command line, whose
// switches are Windows ones ("/SCHEDULER").
#include <string>
#include <vector>

namespace tessaly {

enum class HostRequest { Run, Usage, Refused };

struct HostOptions {
  HostRequest request = HostRequest::Run;
  std::string error;        // Refused: why, naming the argument
  std::string commandLine;  // Run: the arguments, blank-separated (Command$)
};

HostOptions ReadHostOptions(const std::vector<std::string>& arguments);

// What tsyT is and how it is started; ends with a newline.
const std::string& UsageText();

// The exit codes the usage text names.
inline constexpr int kExitEnded = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

}  // namespace tessaly
