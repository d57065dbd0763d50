/*
 * Keeps the plug-in names in a function-local static that start-up fills and each page load copies
 * into the list, and ticks or clears every list entry from the Select All box.
 */
#include "mainwindow/pages/built_in_plugins_page.h"

using namespace platform::forms;

namespace {

std::vector<std::string>& InstalledPluginNames() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

// Replaces, not extends, any names installed before.
void InstallBuiltInPluginNames(std::vector<std::string> names) { InstalledPluginNames() = std::move(names); }

void BuiltInPluginsPage::Design() {
  lstBPI.Style(1);
  Frame_BPI.Caption("Bulit In plug-ins");
  lstBPI.Move(120, 360, 5445, 3240);
  chkBIPSelectAll.Move(120, 3720, 1815, 315);
  chkBIPSelectAll.Caption("Select All");
  chkBIPSelectAll.ToolTipText("Select / De-select all plugins");
  TSY_ON(chkBIPSelectAll, Click, chkBIPSelectAll_Click);
}

// A greyed box counts as ticked.
void BuiltInPluginsPage::chkBIPSelectAll_Click() {
  bool select = chkBIPSelectAll.Value() != vbUnchecked;
  for (int i = 0; i < lstBPI.ListCount(); ++i) lstBPI.Selected(i, select);
}

// Appends without clearing, so a second load lists each name twice.
void BuiltInPluginsPage::LoadBuiltInPlugins() {
  for (const std::string& name : InstalledPluginNames()) lstBPI.AddItem(name);
}
