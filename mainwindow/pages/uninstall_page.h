#pragma once
// The uninstall page: the installed programs and their uninstallers.
#include "mainwindow/pages/main_window_page.h"

class UninstallPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_UnInstall);

  platform::forms::Frame& PageFrame() override { return Frame_UnInstall; }
};
