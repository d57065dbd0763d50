#pragma once
// The result page: the cleaning run's log and progress. The run writes them
// through the page; the page saves the log.
#include "mainwindow/pages/main_window_page.h"
#include "platform/activex/progress_bar.h"

class ResultPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_Result);
  TSY_CONTROL_IN(TextBox, txtResult, Frame_Result);
  TSY_CONTROL_IN(Frame, FrmProg, Frame_Result);
  TSY_CONTROL_IN(CommandButton, cmdSaveLog, Frame_Result);
  ::platform::activex::ProgressBar prgCurrent{*this, "prgCurrent", &FrmProg};
  ::platform::activex::ProgressBar prgTotal{*this, "prgTotal", &FrmProg};
  TSY_CONTROL_IN(Label, lblCurrentSize, FrmProg);
  TSY_CONTROL_IN(Label, lblTotalSize, FrmProg);
  TSY_CONTROL_IN(Label, lblcurrentName, Frame_Result);

  platform::forms::Frame& PageFrame() override { return Frame_Result; }
  void Design() override;

  // Saves the log under the name the user gives.
  void cmdSaveLog_Click();
};
