#pragma once
// The About page: title and version, update, the suite, caption export and
// system information.
#include "mainwindow/pages/main_window_page.h"

class AboutPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_About);

  platform::forms::Frame& PageFrame() override { return Frame_About; }
};
