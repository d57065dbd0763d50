#pragma once
// The Firefox page: its boxes and the cleaning of the profile folder.
#include "mainwindow/pages/main_window_page.h"

class FirefoxPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_FF);

  platform::forms::Frame& PageFrame() override { return Frame_FF; }
};
