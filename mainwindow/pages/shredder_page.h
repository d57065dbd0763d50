#pragma once
// The shredder page: files, folders, drives and free space to shred.
#include "mainwindow/pages/main_window_page.h"

class ShredderPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_Shred);

  platform::forms::Frame& PageFrame() override { return Frame_Shred; }
};
