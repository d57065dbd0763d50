#pragma once
// The Internet Explorer section's page: its boxes, the buttons that hide and
// show its typed URLs, passwords and favourites, and the cookie keep-lists.
#include "mainwindow/pages/main_window_page.h"

class InternetExplorerPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_IE);

  platform::forms::Frame& PageFrame() override { return Frame_IE; }
};
