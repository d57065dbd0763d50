#pragma once
// The extra plug-ins page: the user's plug-ins from the enciphered store,
// their buttons, and the runner of the ticked ones.
#include <cstdint>
#include <memory>
#include <string>

#include "mainwindow/pages/main_window_page.h"

class PluginStore;

class ExtraPluginsPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_EPI);
  TSY_CONTROL_IN(ListView, LSTEPI, Frame_EPI);
  TSY_CONTROL_IN(CommandButton, cmdNewPlugin, Frame_EPI);
  TSY_CONTROL_IN(CommandButton, cmdEditPlugin, Frame_EPI);
  TSY_CONTROL_IN(CommandButton, cmdDeletPlugin, Frame_EPI);
  TSY_CONTROL_IN(CommandButton, cmdGetPlugins, Frame_EPI);
  TSY_CONTROL_IN(CheckBox, chkEPISelectAll, Frame_EPI);

  platform::forms::Frame& PageFrame() override { return Frame_EPI; }
  void Design() override;

  // The clear copy's key ("0" when it or the key is missing), read whole.
  std::string GetFromINI(const std::string& section, const std::string& key);
  bool SetToINI(const std::string& section, const std::string& key, const std::string& value);
  // Expands "%AUP%", "%CUP%" (not on the 9x family) and "%PF%".
  std::string GetUnkown(const std::string& path);
  // Fills LSTEPI from the store at `storePath`, every row marked installed.
  void LoadExtraPlugins(const std::string& storePath);
  // Marks each row installed or not from its detection key, with its tick.
  void CheckExtraPlugins();
  // Refills LSTEPI from the store and marks the installed rows.
  void RebuildExtraPluginList();
  // Stores the ticks of the installed rows.
  void EPI_Save_Settings();
  // The run's extra plug-in section: runs every ticked installed plug-in
  // and returns the bytes removed.
  std::int64_t EPI_Do_Plugins();
  void cmdNewPlugin_Click();
  void cmdEditPlugin_Click();
  void cmdDeletPlugin_Click();
  void cmdGetPlugins_Click();
  void chkEPISelectAll_Click();
  void LSTEPI_ColumnClick(platform::forms::ColumnHeader& column);
  // A not-installed row never keeps a tick, however it was given.
  void LSTEPI_ItemCheck(platform::forms::ListItem& row);
  void LSTEPI_MouseUp(int button, int shift, float x, float y);
  // The store every plug-in operation goes through.
  PluginStore& ExtraPluginStore() { return *extraPlugins_; }
  // The plug-in page's and the editor's buttons work only while no run and
  // no store cycle is under way.
  void RefreshPluginButtons();

 private:
  void UntickNotInstalledRows();
  std::int64_t RunExtraPlugin(const std::string& name);
  std::int64_t RunFolderRow(const std::string& name, const std::string& row);
  std::int64_t SkipExtraPlugins(const std::string& why);
  void NoteListProblem(const std::string& problem);

  std::shared_ptr<PluginStore> extraPlugins_;
  // The list's ticks are the stored ones, or the user's since: false until
  // the list has been marked from a readable store, so a list the store
  // could not fill never writes its (empty) ticks over the stored ones.
  bool extraTicksKnown_ = false;
  // Why the list could not be read from the store, when it could not.
  std::string extraListProblem_;
};
