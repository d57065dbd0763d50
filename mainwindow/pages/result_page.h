#pragma once
// The result page: the cleaning run's log and progress.
#include "mainwindow/pages/main_window_page.h"

class ResultPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_Result);

  platform::forms::Frame& PageFrame() override { return Frame_Result; }
};
