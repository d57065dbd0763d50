#pragma once
// The DLL search's result page: the matches, the rule, backup and deletion.
#include <string>
#include <vector>

#include "mainwindow/pages/main_window_page.h"

class DllResultPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_DllResult);
  TSY_CONTROL_IN(CommandButton, cmdBack, Frame_DllResult);
  TSY_CONTROL_IN(ListView, lstDlls, Frame_DllResult);
  TSY_CONTROL_IN(ListView, redundantlst, Frame_DllResult);
  TSY_CONTROL_ARRAY_IN(OptionButton, optDll, 3, Frame_DllResult);
  TSY_CONTROL_IN(CheckBox, chkDLLSelectAll, Frame_DllResult);
  TSY_CONTROL_IN(Label, lblDLLsFound, Frame_DllResult);
  TSY_CONTROL_IN(CommandButton, Command8, Frame_DllResult);
  TSY_CONTROL_IN(CommandButton, CmdDeleteDlls, Frame_DllResult);

  platform::forms::Frame& PageFrame() override { return Frame_DllResult; }
  void Design() override;

  // Step 6 of the search: a row per match of the chosen rule.
  void ListDllMatches();
  // The paths of the checked matches, in list order.
  std::vector<std::string> CheckedPaths();
  void optDll_Click(int index);
  void chkDLLSelectAll_Click();
  void CmdDeleteDlls_Click();
  void Command8_Click();

 private:
  void SetResultButtons(bool enabled);
  // The rule of the ticked option (0 name, 1 and version, 2 and size).
  int DllRule();
};
