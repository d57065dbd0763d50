#pragma once
// The Office section's page: the Office boxes and the Outlook boxes.
#include "mainwindow/pages/main_window_page.h"

class OfficePage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_Office);

  platform::forms::Frame& PageFrame() override { return Frame_Office; }
};
