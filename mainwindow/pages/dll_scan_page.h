#pragma once
// The unreferenced-DLL scan page.
#include "mainwindow/pages/main_window_page.h"

class DllScanPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_DllScan);

  platform::forms::Frame& PageFrame() override { return Frame_DllScan; }
};
