#pragma once
// The Internet Explorer section's page: its boxes, the buttons that hide and
// show its typed URLs, passwords and favourites, and the cookie keep-lists.
#include "mainwindow/pages/main_window_page.h"

class InternetExplorerPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_IE);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkIE, 7, Frame_IE);
  TSY_CONTROL_IN(CommandButton, cmdTypedURLsShow, Frame_IE);
  TSY_CONTROL_IN(CommandButton, cmdTypedURLsHide, Frame_IE);
  TSY_CONTROL_IN(CommandButton, cmdPasswordsShow, Frame_IE);
  TSY_CONTROL_IN(CommandButton, cmdPasswordsHide, Frame_IE);
  TSY_CONTROL_IN(CommandButton, cmdFavoritesShow, Frame_IE);
  TSY_CONTROL_IN(CommandButton, cmdFavoritesHide, Frame_IE);
  // The cookie keep-list buttons.
  TSY_CONTROL_IN(CommandButton, cmdIEWizard, Frame_IE);
  TSY_CONTROL_IN(CommandButton, cmdNetScapeWizard, Frame_IE);

  platform::forms::Frame& PageFrame() override { return Frame_IE; }
  void Design() override;

  // Enables the Show and Hide buttons from the saved hide states.
  void CheckShowHide();

  // The engine hides or shows, then refreshes the buttons itself.
  void cmdTypedURLsHide_Click();
  void cmdTypedURLsShow_Click();
  void cmdPasswordsHide_Click();
  void cmdPasswordsShow_Click();
  void cmdFavoritesHide_Click();
  void cmdFavoritesShow_Click();
  void cmdIEWizard_Click();
  void cmdNetScapeWizard_Click();
};
