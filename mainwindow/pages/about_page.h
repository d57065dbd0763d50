#pragma once
// The About page: title and version, update, the suite, caption export and
// system information.
#include <cstdint>
#include <string>

#include "mainwindow/pages/main_window_page.h"

class AboutPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_About);
  TSY_CONTROL_IN(CommandButton, cmdSysInfo, Frame_About);
  TSY_CONTROL_IN(Label, lblTitle, Frame_About);
  TSY_CONTROL_IN(Label, lblVersion, Frame_About);
  TSY_CONTROL_IN(CommandButton, cmdUpdateProgram, Frame_About);
  TSY_CONTROL_IN(CommandButton, Command1, Frame_About);
  TSY_CONTROL_IN(CommandButton, cmd_VLT, Frame_About);
  TSY_CONTROL_IN(CommandButton, Command5, Frame_About);
  TSY_CONTROL(Timer, Timer2);

  platform::forms::Frame& PageFrame() override { return Frame_About; }
  void Design() override;

  void cmdUpdateProgram_Click();
  void Command1_Click();
  void cmd_VLT_Click();
  void Command5_Click();
  void Timer2_Timer() {}

  // System information.
  void cmdSysInfo_Click();
  void StartSysInfo();
  // Reads one string or double-word value (read access only); False, with
  // KeyVal "", when the key or value cannot be read or converted.
  bool GetKeyValue(std::int32_t KeyRoot, const std::string& keyname, const std::string& SubKeyRef, std::string& KeyVal);
};
