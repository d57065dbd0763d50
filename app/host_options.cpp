/*
 * Reads tsyT's arguments before the program sees them and chooses one of three outcomes. A lone
 * "--help", "-h" or "/?" asks for the usage text. Any argument beginning with "-" is refused, with
 * a message naming the first such argument. Everything else is joined into the program's command
 * line. UsageText builds its text once and returns the same string on every call.
 */
#include "app/host_options.h"

#include <algorithm>

namespace tessaly {
namespace {

bool AsksForUsage(const std::string& argument) { return argument == "--help" || argument == "-h" || argument == "/?"; }

}  // namespace

HostOptions ReadHostOptions(const std::vector<std::string>& arguments) {
  // Applies only when there is exactly one argument; an empty vector falls through and runs with
  // an empty command line.
  if (arguments.size() == 1 && AsksForUsage(arguments[0])) return {HostRequest::Usage, {}, {}};
  // Only the first argument beginning with '-' is checked. "/?" given with other arguments does
  // not begin with '-', so it passes to the program as part of its command line.
  auto option = std::find_if(arguments.begin(), arguments.end(),
                             [](const std::string& argument) { return argument.starts_with('-'); });
  if (option != arguments.end()) {
    // For example, {"-h", "/SCHEDULER"} gives "-h stands alone on the command line", and {"--x"}
    // gives "unknown option --x".
    std::string error =
        AsksForUsage(*option) ? *option + " stands alone on the command line" : "unknown option " + *option;
    return {HostRequest::Refused, error, {}};
  }
  HostOptions options;
  // For example, {"/STARTRUN", "a b"} becomes "/STARTRUN a b". Arguments are not quoted, so a
  // blank inside one argument cannot be told apart from a separator afterwards.
  for (std::size_t i = 0; i < arguments.size(); ++i) options.commandLine += (i > 0 ? " " : "") + arguments[i];
  return options;
}

const std::string& UsageText() {
  // A function-local static is initialised once, and that initialisation is thread-safe. The
  // returned reference stays valid until the program exits.
  static const std::string text =
      "Usage: tsyT [/STARTRUN | /SCHEDULER | /STARTUP]\n"
      "       tsyT --help | -h | /?\n"
      "\n"
      "Tessaly, a privacy and system-maintenance tool for 32-bit Windows, on an\n"
      "emulated Windows computer kept in a host folder (its machine).\n"
      "\n"
      "The program's switches (any case, anywhere on the command line):\n"
      "  /STARTRUN   start hidden in the tray; clean at once when \"Clean with\n"
      "              windows startup\" is ticked\n"
      "  /SCHEDULER  start hidden in the tray and clean at once, as the scheduled\n"
      "              task does; then stay in the tray unless \"Close after\n"
      "              cleaning\" is ticked\n"
      "  /STARTUP    start as usual (the log-on entry without cleaning)\n"
      "The whole command line is handed to the program, which acts on these alone.\n"
      "\n"
      "Environment:\n"
      "  TESSALY_MACHINE   the machine folder; made into a freshly installed\n"
      "                    Windows XP computer when it is missing or empty, but\n"
      "                    only inside an existing folder. Default:\n"
      "                    $XDG_DATA_HOME/tessaly/machine, else\n"
      "                    ~/.local/share/tessaly/machine\n"
      "  TESSALY_HEADLESS  1: no window even with a display. Without a display (or\n"
      "                    with one that cannot be opened) it runs headless too:\n"
      "                    resident until SIGTERM or SIGINT, writing what the\n"
      "                    window would show to standard output\n"
      "  TESSALY_ANSWERS   headless: the answers to message boxes and dialogs,\n"
      "                    comma-separated button names (e.g. Yes,OK); the default\n"
      "                    button answers the rest\n"
      "\n"
      "Exit codes:\n"
      "  0  the program ended: closed, ended by a signal, after a run with \"Close\n"
      "     after cleaning\", or a second start on a machine already in use\n"
      "  1  the machine could not be opened or used, or a run-time error ended it\n"
      "  2  an option tsyT does not have, or --help or -h with other arguments\n";
  return text;
}

}  // namespace tessaly
