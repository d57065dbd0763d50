#pragma once
// The ICQ section's page: the boxes of its traces.
#include "mainwindow/pages/main_window_page.h"

class IcqPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_ICQ);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkICQ, 4, Frame_ICQ);

  platform::forms::Frame& PageFrame() override { return Frame_ICQ; }
  void Design() override;
};
