#pragma once
// The AOL section's page: the boxes of its traces.
#include "mainwindow/pages/main_window_page.h"

class AolPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_AOL);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkAOL, 2, Frame_AOL);

  platform::forms::Frame& PageFrame() override { return Frame_AOL; }
  void Design() override;
};
