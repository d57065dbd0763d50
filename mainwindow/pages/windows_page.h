#pragma once
// The Windows section's page: the boxes of the traces Windows keeps.
#include "mainwindow/pages/main_window_page.h"

class WindowsPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_Windows);

  platform::forms::Frame& PageFrame() override { return Frame_Windows; }
};
