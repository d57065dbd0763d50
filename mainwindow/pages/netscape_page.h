#pragma once
// The Netscape section's page: the boxes of its traces.
#include "mainwindow/pages/main_window_page.h"

class NetscapePage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_NetScape);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkNetScape, 6, Frame_NetScape);

  platform::forms::Frame& PageFrame() override { return Frame_NetScape; }
  void Design() override;
};
