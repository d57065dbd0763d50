#pragma once
// The Firefox page: its boxes and the cleaning of the profile folder.
#include <string>

#include "mainwindow/pages/main_window_page.h"

class FirefoxPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_FF);
  TSY_CONTROL_IN(CheckBox, chk_ff_history, Frame_FF);
  TSY_CONTROL_IN(CheckBox, chk_ff_Cache, Frame_FF);
  TSY_CONTROL_IN(CheckBox, chk_ff_Cookies, Frame_FF);
  TSY_CONTROL_IN(CheckBox, chk_ff_Bookmarks, Frame_FF);
  // Serves the profile lookup and is never shown.
  TSY_CONTROL_IN(DirListBox, ff_Dir1, Frame_FF);

  platform::forms::Frame& PageFrame() override { return Frame_FF; }
  void Design() override;

  // Deletes the ticked Firefox files of the profile folder and logs each
  // box whose profile folder was found.
  void CleanFIREFOX();
  // The current user's Firefox profile folder, without a trailing "";
  // raises when the shell folder or the profiles folder does not fit.
  std::string getFirefoxpath();
};
