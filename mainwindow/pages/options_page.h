#pragma once
// The options page: start-up, shredding, messages, skin and language.
#include "mainwindow/pages/main_window_page.h"

class OptionsPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_Options);

  platform::forms::Frame& PageFrame() override { return Frame_Options; }
};
