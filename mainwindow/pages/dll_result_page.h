#pragma once
// The DLL search's result page: the matches, the rule, backup and deletion.
#include "mainwindow/pages/main_window_page.h"

class DllResultPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_DllResult);

  platform::forms::Frame& PageFrame() override { return Frame_DllResult; }
};
