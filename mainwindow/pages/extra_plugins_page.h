#pragma once
// The extra plug-ins page: the user's plug-ins from the enciphered store,
// their buttons, and the runner of the ticked ones.
#include "mainwindow/pages/main_window_page.h"

class ExtraPluginsPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_EPI);

  platform::forms::Frame& PageFrame() override { return Frame_EPI; }
};
