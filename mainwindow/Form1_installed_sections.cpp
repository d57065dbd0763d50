// The section page buttons, enabled only for the applications whose
// registry traces say they are installed.
#include <vector>

#include "mainwindow/Form1.h"
#include "mainwindow/section_boxes.h"

using namespace platform::forms;

namespace {

// A section button is enabled when any of its traces is found: a key that
// opens, or a value entry ("+ Value`= ") whose data is not empty.
// The section's boxes follow the button: a page the movie shows directly
// (Messengers shows the MSN page) offers nothing for a program that is not
// there.
struct InstalledSection {
  CommandButton Form1Form::*button;
  std::vector<const char*> traces;
  std::vector<SectionBoxes> boxes = {};
};

const InstalledSection kInstalledSections[] = {
    {&Form1Form::cmd_Office,
     {"HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\10.0", "HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\9.0",
      "HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\8.0"},
     {section_boxes::Office, section_boxes::Outlook}},
    {&Form1Form::cmd_MSN, {"HKEY_CURRENT_USER\\Software\\Microsoft\\MSNMessenger"}, {section_boxes::MSN}},
    {&Form1Form::cmd_ICQ, {"HKEY_CURRENT_USER\\SOFTWARE\\Mirabilis\\ICQ"}, {section_boxes::ICQ}},
    {&Form1Form::cmd_YAHOO, {"HKEY_CURRENT_USER\\SOFTWARE\\Yahoo"}, {section_boxes::Yahoo}},
    {&Form1Form::cmd_IE, {"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer"}},
    {&Form1Form::cmd_NetScape,
     {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Netscp.exe+ Value`= Path"}},
    {&Form1Form::cmd_AOL,
     {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Aol.exe+ Value`= Path"}},
    {&Form1Form::cmd_Opera, {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Opera"}},
};

bool IsValueTrace(const std::string& trace) { return trace.find("+ Value`= ") != std::string::npos; }

}  // namespace

// Every test runs, also after an earlier one of the same button was found.
void Form1Form::CheckInstalledSections() {
  for (const auto& section : kInstalledSections) {
    CommandButton& button = this->*section.button;
    button.Enabled(false);
    for (const std::string trace : section.traces) {
      bool found = IsValueTrace(trace) ? engine_->ReadTraceValue(trace) != "" : engine_->TraceKeyExists(trace);
      button.Enabled(button.Enabled() || found);
    }
    for (SectionBoxes boxesOf : section.boxes) {
      auto& boxes = boxesOf(*this);
      for (int i = 0; i < boxes.Count(); ++i) boxes(i).Enabled(button.Enabled());
    }
  }
}
