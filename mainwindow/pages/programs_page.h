#pragma once
// The programs page: the way to the start-up manager and the uninstall list.
#include "mainwindow/pages/main_window_page.h"

class ProgramsPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_Programs);

  platform::forms::Frame& PageFrame() override { return Frame_Programs; }
};
