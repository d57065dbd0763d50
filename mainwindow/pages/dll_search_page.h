#pragma once
// The DLL cleaner's page: the search for redundant DLLs, its drives and
// exclusions.
#include <string>

#include "mainwindow/pages/main_window_page.h"

class DllSearchPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_DLLs);
  TSY_CONTROL_IN(TreeView, lstDllDrives, Frame_DLLs);
  TSY_CONTROL_IN(ListBox, lstDllFolders, Frame_DLLs);
  TSY_CONTROL_IN(ListBox, lstDllFiles, Frame_DLLs);
  TSY_CONTROL_IN(Label, lblDLL_Name, Frame_DLLs);
  TSY_CONTROL_IN(ListBox, List_os, Frame_DLLs);
  // The search, the drives and the two exclusion lists.
  TSY_CONTROL_IN(CommandButton, cmdStartCleanDLLs, Frame_DLLs);
  TSY_CONTROL_IN(CommandButton, cmdAddDllFolders, Frame_DLLs);
  TSY_CONTROL_IN(CommandButton, cmdDelDllFolders, Frame_DLLs);
  TSY_CONTROL_IN(CommandButton, cmdAddDllFiles, Frame_DLLs);
  TSY_CONTROL_IN(CommandButton, cmdDelDllFiles, Frame_DLLs);
  TSY_CONTROL_IN(CommandButton, cmdViewBackUps, Frame_DLLs);
  // The unreferenced-DLL scan has a page of its own, reached from here.
  TSY_CONTROL_IN(CommandButton, cmdDllScan, Frame_DLLs);
  TSY_CONTROL_IN(Label, lblDLL_Get, Frame_DLLs);
  TSY_CONTROL_IN(DriveListBox, Drive2, Frame_DLLs);

  platform::forms::Frame& PageFrame() override { return Frame_DLLs; }
  void Design() override;

  void Load_DLL_Drives();
  std::string NameFromPath(const std::string& path) const;
  void cmdStartCleanDLLs_Click();
  void cmdAddDllFiles_Click();
  void cmdAddDllFolders_Click();
  void cmdDelDllFiles_Click();
  void cmdDelDllFolders_Click();
  void cmdViewBackUps_Click();

 private:
  void SetDllListButtons(bool enabled);

  bool dllSearchRunning_ = false;  // a search is walking or unwinding
};
