#pragma once
// The DLL cleaner's page: the search for redundant DLLs, its drives and
// exclusions.
#include "mainwindow/pages/main_window_page.h"

class DllSearchPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_DLLs);

  platform::forms::Frame& PageFrame() override { return Frame_DLLs; }
};
