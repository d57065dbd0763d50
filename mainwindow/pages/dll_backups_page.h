#pragma once
// The DLL backup page: the archives to restore or delete.
#include "mainwindow/pages/main_window_page.h"

class DllBackupsPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_DLLBackUps);

  platform::forms::Frame& PageFrame() override { return Frame_DLLBackUps; }
};
