#pragma once
// The DLL backup page: the archives to restore or delete.
#include <string>

#include "mainwindow/pages/main_window_page.h"
#include "platform/activex/backup.h"

class DllBackupsPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_DLLBackUps);
  TSY_CONTROL_IN(CommandButton, Command9, Frame_DLLBackUps);
  TSY_CONTROL_IN(ListBox, lstDllBackUps, Frame_DLLBackUps);
  TSY_CONTROL_IN(DirListBox, drBackups, Frame_DLLBackUps);
  TSY_CONTROL_IN(CommandButton, cmdRestoreBackUps, Frame_DLLBackUps);
  TSY_CONTROL_IN(CommandButton, cmdDeleteBackUps, Frame_DLLBackUps);
  TSY_CONTROL_IN(CommandButton, cmdDeleteAllBackUps, Frame_DLLBackUps);
  // The backup control and its companions.
  ::platform::activex::XceedBackup xMain{*this, "xMain"};
  ::platform::activex::BackupJob xBackupJob{*this, "xBackupJob"};
  ::platform::activex::RestoreJob xRestoreJob{*this, "xRestoreJob"};
  ::platform::activex::FileSelection xFileSelection{*this, "xFileSelection"};

  platform::forms::Frame& PageFrame() override { return Frame_DLLBackUps; }
  void Design() override;

  // Asks for a name and stores the checked search results in a new
  // archive; false when no archive was made.
  bool SaveBackUps();
  void RestoreBackUps();
  void LoadBackUps();
  void cmdRestoreBackUps_Click();
  void cmdDeleteBackUps_Click();
  void cmdDeleteAllBackUps_Click();

 private:
  void SetArchiveButtons(bool enabled);
  std::string BackUpsFolder() const;
};
