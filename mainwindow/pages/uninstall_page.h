#pragma once
// The uninstall page: the programs that registered an uninstaller, and the
// button (or a double click) that starts the chosen one's.
#include "mainwindow/pages/main_window_page.h"

class UninstallPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_UnInstall);
  TSY_CONTROL_IN(CommandButton, cmdUninsBack, Frame_UnInstall);
  TSY_CONTROL_IN(ListBox, LSTUP, Frame_UnInstall);
  // The hidden twin of LSTUP: "name##command" per row.
  TSY_CONTROL_IN(ListBox, LSTUP2, Frame_UnInstall);
  TSY_CONTROL_IN(CommandButton, cmdUninst, Frame_UnInstall);

  platform::forms::Frame& PageFrame() override { return Frame_UnInstall; }
  void Design() override;

  void LSTUP_DblClick();
  void cmdUninst_Click();
  void LoadUninstallList();
};
