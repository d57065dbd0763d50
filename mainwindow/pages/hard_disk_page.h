#pragma once
// The hard-disk section's page: its boxes and the custom files to delete
// (folder, pattern and size bounds).
#include "mainwindow/pages/main_window_page.h"

class HardDiskPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_HardDisk);

  platform::forms::Frame& PageFrame() override { return Frame_HardDisk; }
};
