#pragma once
// The Windows section's page: the boxes of the traces Windows keeps.
#include "mainwindow/pages/main_window_page.h"
#include "mainwindow/windows_items.h"

class WindowsPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_Windows);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkWindows, kWindowsItemCount, Frame_Windows);

  platform::forms::Frame& PageFrame() override { return Frame_Windows; }
  void Design() override;
};
