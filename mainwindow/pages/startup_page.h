#pragma once
// The start-up manager's page: the programs Windows starts at log-on.
#include "mainwindow/pages/main_window_page.h"

class StartUpPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_StartUp);

  platform::forms::Frame& PageFrame() override { return Frame_StartUp; }
};
