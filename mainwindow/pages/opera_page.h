#pragma once
// The Opera section's page: the boxes of its traces.
#include "mainwindow/pages/main_window_page.h"

class OperaPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_Opera);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkOpera, 3, Frame_Opera);

  platform::forms::Frame& PageFrame() override { return Frame_Opera; }
  void Design() override;
};
