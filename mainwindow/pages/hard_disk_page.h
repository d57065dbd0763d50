#pragma once
// The hard-disk section's page: its boxes and the custom files to delete
// (folder, pattern and size bounds).
#include "mainwindow/pages/main_window_page.h"
#include "platform/activex/skin.h"

class HardDiskPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_HardDisk);
  TSY_CONTROL_ARRAY_IN(CheckBox, chkHardDisk, 3, Frame_HardDisk);
  // The custom files, each field with its label.
  TSY_CONTROL_IN(Label, lblPath, Frame_HardDisk);
  TSY_CONTROL_IN(Label, lblPattern, Frame_HardDisk);
  TSY_CONTROL_IN(Label, lblMinSize, Frame_HardDisk);
  TSY_CONTROL_IN(Label, lblMaxSize, Frame_HardDisk);
  TSY_CONTROL_IN(TextBox, txtPath, Frame_HardDisk);
  TSY_CONTROL_IN(CommandButton, cmdBrowse, Frame_HardDisk);
  TSY_CONTROL_IN(TextBox, txtPattern, Frame_HardDisk);
  TSY_CONTROL_IN(CheckBox, chkCertainSize, Frame_HardDisk);
  TSY_CONTROL_IN(TextBox, txtMinSize, Frame_HardDisk);
  TSY_CONTROL_IN(TextBox, txtMaxSize, Frame_HardDisk);
  ::platform::activex::SkinLabel lblHint{*this, "lblHint", &Frame_HardDisk};
  ::platform::activex::SkinLabel lblHint2{*this, "lblHint2", &Frame_HardDisk};
  ::platform::activex::SkinLabel lblMinMax{*this, "lblMinMax", &Frame_HardDisk};

  platform::forms::Frame& PageFrame() override { return Frame_HardDisk; }
  void Design() override;

  // The hints follow their boxes, the custom-file fields the custom box;
  // the options store raises these while it restores the boxes.
  void chkHardDisk_Click(int index);
  void chkCertainSize_Click();

  void cmdBrowse_Click();
  void txtPattern_LostFocus();
  void txtMinSize_KeyPress(int& KeyAscii);
  void txtMaxSize_KeyPress(int& KeyAscii);
  void txtMinSize_Change();
  void txtMaxSize_Change();
  void txtMaxSize_LostFocus();

 private:
  bool minSizeRepairing_ = false;  // txtMinSize_Change is resetting its own field
};
