// The DLL page: the drives to search, the files and folders the search
// leaves alone, and the search itself, which lists the DLLs found outside
// the system folder under a system DLL's name and leaves out the
// registered COM servers. One search at a time: a stop click only raises
// the stop request, and the search ends when the walk unwinds.
#include "mainwindow/pages/dll_search_page.h"

#include "mainwindow/Form1.h"
#include "mainwindow/chosen_files.h"
#include "mainwindow/pages/page_grid.h"
#include "platform/base/save_and_restore.h"
#include "platform/base/windows_path.h"
#include "support/folder_browse.h"
#include "support/system_folders.h"

using namespace platform::forms;

namespace {

constexpr const char* kStartCaption = "Start Search";
constexpr const char* kStopCaption = "Stop Search";

void RemoveSelectedRows(ListBox& list) {
  for (int row = list.ListCount() - 1; row >= 0; --row)
    if (list.Selected(row)) list.RemoveItem(row);
}

}  // namespace

void DllSearchPage::Design() {
  using namespace page_grid;
  Place({
      // The button to the scan page, Backups and the search button on the
      // top row; the drives to search on the left, the excluded folders and
      // files with their buttons on the right; what is being searched at the
      // foot. The drive list and the kernel32 finder's list stay hidden.
      {&cmdDllScan, 0, kInset, kBackWidth},
      {&cmdViewBackUps, 0, kButtonColumn - kButtonWidth - 60, kButtonWidth},
      {&cmdStartCleanDLLs, 0, kButtonColumn, kButtonWidth},
      {&lstDllDrives, 1, kInset, kDriveTree, 10},
      {&lstDllFolders, 1, kInset + kDriveTree + 120, kInnerWidth - kDriveTree - 120, 4},
      {&cmdAddDllFolders, 5, kInset + kDriveTree + 120, 1200},
      {&cmdDelDllFolders, 5, kInset + kDriveTree + 1380, 1200},
      {&lstDllFiles, 6, kInset + kDriveTree + 120, kInnerWidth - kDriveTree - 120, 4},
      {&cmdAddDllFiles, 10, kInset + kDriveTree + 120, 1200},
      {&cmdDelDllFiles, 10, kInset + kDriveTree + 1380, 1200},
      {&lblDLL_Get, 11, kInset, kFull},
      {&lblDLL_Name, 12, kInset, kFull},
      {&List_os, 11, kInset, kFull, 2},
      {&Drive2, 11, kInset, 1800},
  });
  lstDllDrives.Checkboxes(true);

  Frame_DLLs.Caption("DLL Cleaner");
  cmdStartCleanDLLs.Caption(kStartCaption);
  cmdAddDllFolders.Caption("Add Folder");
  cmdAddDllFiles.Caption("Add Files");
  for (CommandButton* remove : {&cmdDelDllFolders, &cmdDelDllFiles}) remove->Caption("Remove");
  cmdAddDllFolders.ToolTipText("Add a folder the search leaves alone");
  cmdAddDllFiles.ToolTipText("Add files the search leaves alone");
  lstDllFolders.ToolTipText("Folders the search leaves alone");
  lstDllFiles.ToolTipText("Files the search leaves alone");
  lstDllFolders.MultiSelect(2);
  lstDllFiles.MultiSelect(2);
  cmdViewBackUps.Caption("Backups");
  lblDLL_Name.Visible(false);
  lblDLL_Get.Visible(false);
  List_os.Visible(false);
  Drive2.Visible(false);

  TSY_ON(cmdStartCleanDLLs, Click, cmdStartCleanDLLs_Click);
  TSY_ON(cmdAddDllFiles, Click, cmdAddDllFiles_Click);
  TSY_ON(cmdAddDllFolders, Click, cmdAddDllFolders_Click);
  TSY_ON(cmdDelDllFiles, Click, cmdDelDllFiles_Click);
  TSY_ON(cmdDelDllFolders, Click, cmdDelDllFolders_Click);
  TSY_ON(cmdViewBackUps, Click, cmdViewBackUps_Click);
}

void DllSearchPage::Load_DLL_Drives() { window().tools().LoadDllDrives(Drive2, lstDllDrives); }

std::string DllSearchPage::NameFromPath(const std::string& path) const {
  return platform::windows_path::FileName(path);
}

void DllSearchPage::SetDllListButtons(bool enabled) {
  for (CommandButton* button :
       {&cmdDelDllFiles, &cmdDelDllFolders, &cmdAddDllFiles, &cmdAddDllFolders, &cmdViewBackUps})
    button->Enabled(enabled);
}

void DllSearchPage::cmdStartCleanDLLs_Click() {
  Form1Form& form = window();
  DllResultPage& results = form.dllResultPage;
  if (cmdStartCleanDLLs.Caption() != kStartCaption) {
    form.StopDllNow = true;
    cmdStartCleanDLLs.Caption(kStartCaption);
    form.ShowThatFrame2(form.Frame2_OPTIMIZATION);
    return;
  }
  if (dllSearchRunning_) return;  // the stopped search is still unwinding
  std::vector<std::string> roots = form.tools().CheckedDllDriveRoots(lstDllDrives);
  if (roots.empty()) {
    MsgBox("No drives selected", vbOKOnly);
    return;
  }
  platform::SaveAndRestore running(dllSearchRunning_, true);
  form.HideAllFrames();
  cmdStartCleanDLLs.Caption(kStopCaption);
  form.StopDllNow = false;
  SetDllListButtons(false);
  form.systemDlls.clear();
  form.otherDlls.clear();
  results.lstDlls.Clear();
  lblDLL_Name.Visible(true);
  lblDLL_Get.Visible(true);
  OnErrorResumeNext guard;
  lblDLL_Get.Caption("Get System DLLs");
  guard([&] { form.tools().WalkDlls(g_SystemDir, true); });
  lblDLL_Get.Caption("Get Other DLLs");
  for (const std::string& root : roots) guard([&] { form.tools().WalkDlls(root, false); });
  cmdStartCleanDLLs.Caption(kStartCaption);
  SetDllListButtons(true);
  results.ListDllMatches();
  form.StopDllNow = true;
  lblDLL_Name.Visible(false);
  lblDLL_Get.Visible(false);
  results.chkDLLSelectAll.Value(vbUnchecked);
  form.ShowThatFrame(results.Frame_DllResult);
  form.ShowThatFrame2(form.Frame2_OPTIMIZATION);
}

void DllSearchPage::cmdAddDllFiles_Click() {
  for (const std::string& file : ChooseFilesToOpen(window().cmdg)) lstDllFiles.AddItem(file);
}

void DllSearchPage::cmdAddDllFolders_Click() {
  std::string folder = BrowseForFolderPath(window().hWnd());
  if (!folder.empty()) lstDllFolders.AddItem(folder);
}

void DllSearchPage::cmdDelDllFiles_Click() { RemoveSelectedRows(lstDllFiles); }
void DllSearchPage::cmdDelDllFolders_Click() { RemoveSelectedRows(lstDllFolders); }

void DllSearchPage::cmdViewBackUps_Click() {
  DllBackupsPage& backUps = window().dllBackupsPage;
  backUps.LoadBackUps();
  window().ShowThatFrame(backUps.Frame_DLLBackUps);
}
