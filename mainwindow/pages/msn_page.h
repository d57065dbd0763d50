#pragma once
// The MSN section's page: the boxes of its traces.
#include "mainwindow/pages/main_window_page.h"

class MsnPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_MSN);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkMSN, 2, Frame_MSN);

  platform::forms::Frame& PageFrame() override { return Frame_MSN; }
  void Design() override;
};
