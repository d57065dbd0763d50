/*
 * Declares the page that scans one drive for DLLs and lets the ticked copies be deleted. Every
 * control sits inside Frame_DllScan. Design places the controls and wires Command2 to the scan and
 * Command3 to the deletion. Ticks and clicks in list2 go to list2_Click, which keeps Delete
 * enabled only while some row is ticked.
 */
#pragma once
// The unreferenced-DLL scan page.
#include "mainwindow/pages/main_window_page.h"
#include "platform/activex/skin.h"

class DllScanPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_DllScan);
  TSY_CONTROL_IN(CommandButton, cmdScanBack, Frame_DllScan);
  TSY_CONTROL_IN(DriveListBox, Drive1, Frame_DllScan);
  TSY_CONTROL_IN(CommandButton, Command2, Frame_DllScan);
  TSY_CONTROL_IN(CommandButton, Command3, Frame_DllScan);
  // list2 is the one visible, checkable list. list1 and ltemp are filled by the scan but stay
  // hidden.
  TSY_CONTROL_IN(ListView, list2, Frame_DllScan);
  TSY_CONTROL_IN(ListView, list1, Frame_DllScan);
  TSY_CONTROL_IN(ListBox, ltemp, Frame_DllScan);
  TSY_CONTROL_IN(CheckBox, chk_dllbackup, Frame_DllScan);
  // What the page's two counts count.
  TSY_CONTROL_IN(Label, lblRegisteredCount, Frame_DllScan);
  TSY_CONTROL_IN(Label, lblUnreferencedCount, Frame_DllScan);
  ::platform::activex::SkinLabel SkinLabel25{*this, "SkinLabel25", &Frame_DllScan};
  ::platform::activex::SkinLabel SkinLabel27{*this, "SkinLabel27", &Frame_DllScan};
  ::platform::activex::SkinLabel SkinLabel28{*this, "SkinLabel28", &Frame_DllScan};

  platform::forms::Frame& PageFrame() override { return Frame_DllScan; }
  void Design() override;

  void Command2_Click();
  void Command3_Click();
  void list2_Click();
};
