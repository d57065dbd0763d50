#pragma once
// The programs page: the way to the start-up manager and the uninstall list.
// Its buttons only switch pages; the window's navigation table wires them.
#include "mainwindow/pages/main_window_page.h"

class ProgramsPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_Programs);
  TSY_CONTROL_IN(CommandButton, cmdProgram1, Frame_Programs);
  TSY_CONTROL_IN(CommandButton, cmdProgram2, Frame_Programs);

  platform::forms::Frame& PageFrame() override { return Frame_Programs; }
};
