#pragma once
// The Yahoo section's page: the boxes of its traces.
#include "mainwindow/pages/main_window_page.h"

class YahooPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_Yahoo);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkYahoo, 2, Frame_Yahoo);

  platform::forms::Frame& PageFrame() override { return Frame_Yahoo; }
  void Design() override;
};
