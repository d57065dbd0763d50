// tsyT: reads the host's options, picks its machine, creates it on first
// use, and starts the main window, drawn when a display can be opened and
// headless otherwise.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "app/headless_transcript.h"
#include "app/host_options.h"
#include "app/machine_setup.h"
#include "app/resident.h"
#include "app/suite_connection.h"
#include "gui/display.h"
#include "gui/gui.h"
#include "install/program_modules.h"
#include "mainwindow/Form1.h"
#include "mainwindow/run/program_link.h"
#include "platform/base/process_end.h"
#include "platform/forms/forms.h"
#include "platform/machine/machine.h"
#include "platform/net/network.h"

namespace {

// Without a renderer every box is answered from TESSALY_ANSWERS, then by its
// default button.
void SetUpHeadlessAnswers() {
  if (const char* answers = std::getenv("TESSALY_ANSWERS"); answers && *answers)
    platform::forms::Answers().ScriptList(answers);
}

// Draw the windows? A display that is named but cannot be opened is said
// once, and the program runs as it does without one.
bool Headless() {
  if (!tessaly::gui::RendererWanted()) return true;
  auto unreachable = tessaly::gui::UnreachableDisplay();
  if (unreachable) std::fprintf(stderr, "tsyT: cannot open display %s; running headless\n", unreachable->c_str());
  return unreachable.has_value();
}

void RunProgram(bool headless) {
  auto startMainWindow = [] { Form1(); };
  if (!headless)
    return tessaly::gui::RunForms([&] {
      tessaly::CloseOnTerminationSignals();
      startMainWindow();
    });
  startMainWindow();
  tessaly::RunResidentLoop();
}

}  // namespace

int main(int argc, char** argv) {
  auto options = tessaly::ReadHostOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (options.request == tessaly::HostRequest::Usage) {
    std::fputs(tessaly::UsageText().c_str(), stdout);
    return tessaly::kExitEnded;
  }
  if (options.request == tessaly::HostRequest::Refused) {
    std::fprintf(stderr, "tsyT: %s\n\n%s", options.error.c_str(), tessaly::UsageText().c_str());
    return tessaly::kExitUsage;
  }
  try {
    bool headless = Headless();
    platform::SetWriteFailureReporter(
        [](const std::string& message) { std::fprintf(stderr, "tsyT: %s\n", message.c_str()); });
    install::RegisterProgramModules();
    auto folder = tessaly::DefaultMachineFolder();
    bool created = false;
    // Until the machine is open a termination signal ends the program at
    // once: nothing has been changed that would need writing.
    auto machine = tessaly::OpenOrCreateMachine(folder, created);
    if (headless) tessaly::HoldTerminationSignals();
    platform::MachineBinding binding(*machine);
    machine->area<platform::net::Network>().UseHost();
    platform::forms::SetCommandLine(options.commandLine);
    // Standard output is the headless run's transcript; a windowed run
    // writes nothing there.
    if (headless) {
      std::printf("%s machine %s\n", created ? "Created" : "Opened", folder.string().c_str());
      std::fflush(stdout);
      SetUpHeadlessAnswers();
      tessaly::StartHeadlessTranscript(stdout);
      // The main window ends a second start silently; unattended, the one
      // line is all that tells why nothing ran.
      if (platform::forms::App.PrevInstance())
        std::printf("Another instance of Tessaly is running on this machine; this start ends.\n");
    }
    ConnectProgram();
    ConnectSuite();
    auto ended = platform::RunUntilProcessEnd([headless] { RunProgram(headless); });
    machine->Flush();
    return static_cast<int>(ended.value_or(tessaly::kExitEnded));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tsyT: %s\n", e.what());
    return tessaly::kExitFailed;
  }
}
