#pragma once
// The built-in plug-ins page: the catalogue's plug-ins to tick.
#include <string>
#include <vector>

#include "mainwindow/pages/main_window_page.h"

// The built-in plug-in names in list order, from the engine's catalogue,
// connected with its runner at start-up (mainwindow/run); a main window
// loaded before that lists none.
void InstallBuiltInPluginNames(std::vector<std::string> names);

class BuiltInPluginsPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_BPI);
  TSY_CONTROL_IN(CheckBox, chkBIPSelectAll, Frame_BPI);
  TSY_CONTROL_IN(ListBox, lstBPI, Frame_BPI);

  platform::forms::Frame& PageFrame() override { return Frame_BPI; }
  void Design() override;

  // Ticks (or greys) every built-in plug-in, or clears them all.
  void chkBIPSelectAll_Click();
  // The built-in plug-in names in catalogue order.
  void LoadBuiltInPlugins();
};
