#pragma once
// The built-in plug-ins page: the catalogue's plug-ins to tick.
#include "mainwindow/pages/main_window_page.h"

class BuiltInPluginsPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_BPI);

  platform::forms::Frame& PageFrame() override { return Frame_BPI; }
};
