// The About page: the update and web-site buttons, the suite button, the
// export of the suite's advanced-page captions, and starting the System
// Information program found through the registry.
#include "mainwindow/pages/about_page.h"

#include <vector>

#include "mainwindow/Form1.h"
#include "mainwindow/pages/page_grid.h"
#include "mainwindow/suite_link.h"
#include "platform/base/runtime_error.h"
#include "platform/files/file_system_object.h"
#include "platform/files/runtime_files.h"
#include "platform/machine/environment.h"
#include "platform/registry/advapi32.h"
#include "platform/shell/launch.h"
#include "support/folder_browse.h"
#include "support/language_packs.h"
#include "support/path_helpers.h"

using namespace platform::forms;

namespace {

constexpr const char* kMakerSite = "http://www.dmw-software.com/";
constexpr const char* kCaptionExportFile = "c:\\VLTfrmAdvancedMode.ini";

constexpr const char* kMsInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kSharedToolsKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr const char* kUnavailable = "System Information Is Unavailable At This Time";
constexpr int kNormalFocus = 1;
constexpr DWORD kValueBuffer = 1024;

// The page's commands: wide enough for "Export Captions".
constexpr float kAboutColumn = page_grid::kButtonColumn - 360;
constexpr float kAboutWidth = page_grid::kButtonWidth + 360;

// "name(index)=caption" for each control that has a caption, in the form's
// control order.
std::vector<std::string> CaptionLines(const Form& form) {
  std::vector<std::string> lines;
  for (const Control* control : form.Controls()) {
    Property caption;
    try {
      caption = control->Get("Caption");
    } catch (const platform::RuntimeError&) {
      continue;  // a control without a caption has no line
    }
    lines.push_back(control->Name() + ControlIndexSuffix(*control) + "=" + platform::vb::CStr(caption));
  }
  return lines;
}

// Starts the program with a normal, focused window. The path is quoted so
// that the blanks of "C:\Program Files\..." are part of it.
bool StartProgram(const std::string& path) {
  std::string command = path.size() > 1 && path.front() == '"' ? path : "\"" + path + "\"";
  try {
    Shell(command, kNormalFocus);
    return true;
  } catch (const platform::RuntimeError&) {
    return false;
  }
}

}  // namespace

void AboutPage::Design() {
  using namespace page_grid;
  Place({
      // The System Information button at the foot.
      {&cmdSysInfo, 12, kAboutColumn, kAboutWidth},
      // ... the title and version at the head, the other commands above it.
      {&lblTitle, 0, kInset, kFull},
      {&lblVersion, 1, kInset, kFull},
      {&cmd_VLT, 8, kAboutColumn, kAboutWidth},
      {&cmdUpdateProgram, 9, kAboutColumn, kAboutWidth},
      {&Command1, 10, kAboutColumn, kAboutWidth},
      {&Command5, 11, kAboutColumn, kAboutWidth},
  });
  cmdSysInfo.Caption("System Info");
  TSY_ON(cmdSysInfo, Click, cmdSysInfo_Click);
  cmdUpdateProgram.Caption("Update");
  Command1.Caption("Web Site");
  cmd_VLT.Caption("Velotune");
  Command5.Caption("Export Captions");
  TSY_ON(cmdUpdateProgram, Click, cmdUpdateProgram_Click);
  TSY_ON(Command1, Click, Command1_Click);
  TSY_ON(cmd_VLT, Click, cmd_VLT_Click);
  TSY_ON(Command5, Click, Command5_Click);
  TSY_ON(Timer2, TimerEvent, Timer2_Timer);
}

void AboutPage::cmdUpdateProgram_Click() { ShellOpen(AppPathFile("Update\\Update.exe")); }

void AboutPage::Command1_Click() { ShellOpen(kMakerSite); }

void AboutPage::cmd_VLT_Click() { InstalledSuiteWindows().ShowSuite(); }

// A maintenance command: appends the advanced page's captions as a seed for
// a language file.
void AboutPage::Command5_Click() {
  Form* page = InstalledSuiteWindows().AdvancedModePage();
  if (!page) return;
  std::vector<std::string> lines = CaptionLines(*page);
  int file = 0;
  try {
    file = platform::vb::Open(kCaptionExportFile, platform::vb::OpenMode::Append);
    for (const std::string& line : lines) platform::vb::PrintLine(file, line);
    platform::vb::Close(file);
  } catch (const platform::RuntimeError& error) {
    if (file) platform::vb::Close(file);
    MsgBox(error.description(), vbOKOnly | vbExclamation);
    return;
  }
  MsgBox("ok");
}

void AboutPage::cmdSysInfo_Click() { StartSysInfo(); }

// A program named by "PATH" that cannot be started ends in the message; it
// does not fall back to the shared-tools folder.
void AboutPage::StartSysInfo() {
  const auto hklm = static_cast<std::int32_t>(HKEY_LOCAL_MACHINE);
  std::string path;
  bool started = false;
  if (GetKeyValue(hklm, kMsInfoKey, "PATH", path)) {
    started = StartProgram(path);
  } else if (GetKeyValue(hklm, kSharedToolsKey, "MSINFO", path)) {
    std::string program = path + "\\MSINFO32.EXE";
    started = window().FileSystem().FileExists(program) && StartProgram(program);
  }
  if (!started) MsgBox(kUnavailable, vbOKOnly);
}

bool AboutPage::GetKeyValue(std::int32_t KeyRoot, const std::string& keyname, const std::string& SubKeyRef,
                            std::string& KeyVal) {
  KeyVal = "";
  HKEY key = 0;
  if (RegOpenKeyExA(static_cast<HKEY>(KeyRoot), keyname.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  std::string buffer(kValueBuffer, '\0');
  DWORD type = 0, size = kValueBuffer;
  LONG queried =
      RegQueryValueExA(key, SubKeyRef.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
  RegCloseKey(key);
  if (queried != ERROR_SUCCESS) return false;
  buffer.resize(size);
  switch (type) {
    case REG_SZ: KeyVal = buffer.substr(0, buffer.find('\0')); return true;
    case REG_EXPAND_SZ: KeyVal = platform::ExpandEnvironment(buffer.substr(0, buffer.find('\0'))); return true;
    case REG_DWORD: {
      if (size != 4) return false;
      std::uint32_t number = 0;
      for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<unsigned char>(buffer[i]);
      KeyVal = std::to_string(number);
      return true;
    }
    default: return false;
  }
}
