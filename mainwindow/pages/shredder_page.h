#pragma once
// The shredder page: files, folders, drives and free space to shred, one
// shred at a time.
#include <string>

#include "mainwindow/pages/main_window_page.h"
#include "platform/activex/progress_bar.h"

class ShredderPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_Shred);
  ::platform::activex::ProgressBar ShredProg{*this, "ShredProg", &Frame_Shred};
  TSY_CONTROL_IN(ListBox, lstShredFiles, Frame_Shred);
  TSY_CONTROL_IN(CommandButton, cmdShredFileAdd, Frame_Shred);
  TSY_CONTROL_IN(CommandButton, cmdShredFileDelete, Frame_Shred);
  TSY_CONTROL_IN(CommandButton, cmdShredFiles, Frame_Shred);
  TSY_CONTROL_IN(ListBox, lstShredFolders, Frame_Shred);
  TSY_CONTROL_IN(CommandButton, cmdShredFolderAdd, Frame_Shred);
  TSY_CONTROL_IN(CommandButton, cmdShredFolderDelete, Frame_Shred);
  TSY_CONTROL_IN(CommandButton, cmdShredFolders, Frame_Shred);
  TSY_CONTROL_IN(DriveListBox, Drv, Frame_Shred);
  TSY_CONTROL_IN(CheckBox, chkShredFreeSpace, Frame_Shred);
  TSY_CONTROL_IN(CommandButton, cmdShredDrive, Frame_Shred);
  TSY_CONTROL_IN(DirListBox, DirShred, Frame_Shred);
  TSY_CONTROL_IN(FileListBox, FileShred, Frame_Shred);

  platform::forms::Frame& PageFrame() override { return Frame_Shred; }
  void Design() override;

  void cmdShredFileAdd_Click();
  void cmdShredFileDelete_Click();
  void cmdShredFiles_Click();
  void cmdShredFolderAdd_Click();
  void cmdShredFolderDelete_Click();
  void cmdShredFolders_Click();
  void cmdShredDrive_Click();
  void Drv_Change();
  // A recursive folder shred over the hidden lists; nothing calls it.
  void MyDelFile(const std::string& path);
  void MakeItNormal(const std::string& path);
  // Whether a shred runs or is still unwinding (no other may start).
  bool shredRunning() const { return shredRunning_; }
  // The bar at done/total; nothing to shred leaves it as it is.
  void SetShredProgress(double done, double total);

 private:
  void BeginShred(platform::forms::CommandButton* toggle);
  void EndShred(platform::forms::CommandButton* toggle, const char* caption);
  void SetShredControls(bool enabled, platform::forms::CommandButton* except);
  void ShredDriveFreeSpace(const std::string& root);
  void ShredWholeDrive(const std::string& root);

  bool shredRunning_ = false;
  platform::forms::CommandButton* shredToggle_ = nullptr;  // the running list shred's button
};
