#pragma once
// The Office section's page: the Office boxes and the Outlook boxes.
#include "mainwindow/pages/main_window_page.h"

class OfficePage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_Office);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkOffice, 7, Frame_Office);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkOutlook, 5, Frame_Office);

  platform::forms::Frame& PageFrame() override { return Frame_Office; }
  void Design() override;
};
