#pragma once
// The start-up manager's page: the programs Windows starts at log-on in a
// report list, the button that enables or disables the chosen one, and the
// one that deletes it. The work is the system tools'; the page keeps the
// toggle's caption in step with the row last clicked.
#include "mainwindow/pages/main_window_page.h"

class StartUpPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_StartUp);
  TSY_CONTROL_IN(CommandButton, cmdStartUpBack, Frame_StartUp);
  TSY_CONTROL_IN(ListView, LSTPR, Frame_StartUp);
  TSY_CONTROL_IN(CommandButton, cmdEnaDisProgram, Frame_StartUp);
  TSY_CONTROL_IN(CommandButton, cmdClearProgram, Frame_StartUp);

  platform::forms::Frame& PageFrame() override { return Frame_StartUp; }
  void Design() override;

  void cmdEnaDisProgram_Click();
  void cmdClearProgram_Click();
  void LSTPR_ItemClick(platform::forms::ListItem& item);
  void LSTPR_MouseDown(int button, int shift, float x, float y);
  void LoadStartUpPrograms();
};
