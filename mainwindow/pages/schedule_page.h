#pragma once
// The scheduling page: the cleaning task's triggers.
#include "mainwindow/pages/main_window_page.h"

class SchedulePage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_Schedule);

  platform::forms::Frame& PageFrame() override { return Frame_Schedule; }
};
