/*
 * Tests that the main window writes its option controls as text values under one settings key in
 * HKEY_LOCAL_MACHINE and restores them when the form is built. The helpers Stored and Store each
 * use a fresh CRegister to read or write one value below that key, with a subkey suffix that
 * starts with a backslash. Save tests set controls, call SaveCleanSettings and read the values
 * back. Load tests write values before the first Form1() call and expect the new form to show
 * them.
 */
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "platform/registry/advapi32.h"
#include "support/CRegister.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;

// CRegister takes its root as a 32-bit integer, so the predefined handle is cast once here.
const std::int32_t kHklm = static_cast<std::int32_t>(HKEY_LOCAL_MACHINE);

// "<missing>" is the read default, so an entry that was never written differs from one stored as
// "0" or "".
std::string Stored(const std::string& key, const std::string& value) {
  CRegister reg;
  return reg.REGGetSetting(kHklm, "SOFTWARE\\TESSALY\\SETTINGS" + key, value, "<missing>");
}

void Store(const std::string& key, const std::string& value, const std::string& data) {
  CRegister reg;
  reg.REGSaveSetting(kHklm, "SOFTWARE\\TESSALY\\SETTINGS" + key, value, data);
}

class OptionsStoreTest : public MainWindowTest {};

// Ticked boxes store "1", unticked ones "0", and the third ICQ state is stored as "2". The combo
// stores its ListIndex, and list selections store "True" or "False".
TEST_F(OptionsStoreTest, SaveWritesEveryOptionAsText) {
  Form1Form& form = Form1();
  form.windowsPage.chkWindows(23).Value(1);
  form.officePage.chkOutlook(4).Value(1);
  form.icqPage.chkICQ(3).Value(2);
  form.optionsPage.chkCloseAfterWash.Value(1);
  form.optionsPage.cmbShredder.ListIndex(8);
  form.builtInPluginsPage.lstBPI.AddItem("A");
  form.builtInPluginsPage.lstBPI.AddItem("B");
  form.builtInPluginsPage.lstBPI.Selected(1, true);
  // The tree is one drive node with one child. The child is the last node and is not stored, so
  // DLLDrives has only entry "1".
  auto& drive = form.dllSearchPage.lstDllDrives.Add({}, 0, "c", "c:");
  // Tree items are looked up by their 1-based index, so 1 is the drive node just added.
  const ItemRef firstDrive = 1;
  form.dllSearchPage.lstDllDrives.Add(firstDrive, tvwChild, "", "").Checked = true;  // the last node: never stored
  drive.Checked = true;
  form.dllSearchPage.lstDllFiles.AddItem("C:\\x.dll");
  form.SaveCleanSettings();

  EXPECT_EQ(Stored("\\WINDOWS", "23"), "1");
  EXPECT_EQ(Stored("\\WINDOWS", "0"), "0");
  EXPECT_EQ(Stored("\\OUTLOOK", "4"), "1");
  EXPECT_EQ(Stored("\\ICQ", "3"), "2");
  // IE entries stop at index 6, so asking for 7 finds nothing.
  EXPECT_EQ(Stored("\\IE", "6"), "0");
  EXPECT_EQ(Stored("\\IE", "7"), "<missing>");
  EXPECT_EQ(Stored("\\BUILTIN", "0"), "False");
  EXPECT_EQ(Stored("\\BUILTIN", "1"), "True");
  EXPECT_EQ(Stored("\\OPTIONS\\BPI", "1"), "True");
  EXPECT_EQ(Stored("\\OPTIONS", "CloseAfterClean"), "1");
  EXPECT_EQ(Stored("\\OPTIONS", "UseShreddingNom"), "8");
  EXPECT_EQ(Stored("\\OPTIONS", "CleanThis"), "0");
  EXPECT_EQ(Stored("\\OPTIONS\\DLLDrives", "1"), "True");
  EXPECT_EQ(Stored("\\OPTIONS\\DLLDrives", "2"), "<missing>");
  // Lists are stored as a Count value plus entries numbered from 0.
  EXPECT_EQ(Stored("\\OPTIONS\\DLLFiles", "Count"), "1");
  EXPECT_EQ(Stored("\\OPTIONS\\DLLFiles", "0"), "C:\\x.dll");
  EXPECT_EQ(Stored("\\OPTIONS\\DLLFolders", "Count"), "0");

  // Entries beyond the count stay.
  form.dllSearchPage.lstDllFiles.Clear();
  // The save rewrites Count but deletes nothing, so entry 0 from the first save is still there.
  form.SaveCleanSettings();
  EXPECT_EQ(Stored("\\OPTIONS\\DLLFiles", "Count"), "0");
  EXPECT_EQ(Stored("\\OPTIONS\\DLLFiles", "0"), "C:\\x.dll");
}

TEST_F(OptionsStoreTest, LoadRestoresWhatFitsAndSkipsTheRest) {
  Store("\\WINDOWS", "2", "1");
  Store("\\WINDOWS", "3", "7");  // no such box state: skipped
  // Data that is not a number is skipped like the out-of-range 7, and the box keeps 0.
  Store("\\WINDOWS", "4", "x");
  // This box's handler enables the hard disk fields checked at the end.
  Store("\\HARDDISK", "2", "1");
  Store("\\OUTLOOK", "0", "1");  // never read back
  Store("\\OPTIONS", "CloseAfterClean", "1");
  // An empty stored string loads as unticked.
  Store("\\OPTIONS", "SkipMessages", "");
  Store("\\OPTIONS", "UseShreddingNom", "3");
  Store("\\OPTIONS", "CleanThis", "1");
  // Count says two entries but only entry 0 exists, so the missing one comes back as an empty row.
  Store("\\OPTIONS\\DLLFolders", "Count", "2");
  Store("\\OPTIONS\\DLLFolders", "0", "C:\\keep");
  Form1Form& form = Form1();
  EXPECT_EQ(form.windowsPage.chkWindows(2).Value(), 1);
  EXPECT_EQ(form.windowsPage.chkWindows(3).Value(), 0);
  EXPECT_EQ(form.windowsPage.chkWindows(4).Value(), 0);
  EXPECT_EQ(form.officePage.chkOutlook(0).Value(), 0);
  EXPECT_EQ(form.optionsPage.chkCloseAfterWash.Value(), 1);
  EXPECT_EQ(form.optionsPage.chkSkipMessages.Value(), 0);
  EXPECT_EQ(form.optionsPage.cmbShredder.ListIndex(), 3);
  EXPECT_EQ(form.optionsPage.chkCleanAll.Value(), 1);
  EXPECT_EQ(form.dllSearchPage.lstDllFolders.Items(), (std::vector<std::string>{"C:\\keep", ""}));
  // The restored boxes raised their handlers.
  EXPECT_EQ(form.FL.GetVariable("_root.StartCleaningButton"), "0");
  EXPECT_TRUE(form.hardDiskPage.txtPath.Enabled());
  EXPECT_TRUE(form.hardDiskPage.chkCertainSize.Enabled());
}

// Nothing is stored before Form1(), so every control keeps its designed value.
TEST_F(OptionsStoreTest, AFirstStartLeavesTheDesignedState) {
  Form1Form& form = Form1();
  EXPECT_EQ(form.optionsPage.cmbShredder.ListIndex(), 0);
  EXPECT_EQ(form.optionsPage.chkCleanAll.Value(), 0);
  for (int i = 0; i < form.windowsPage.chkWindows.Count(); ++i) EXPECT_EQ(form.windowsPage.chkWindows(i).Value(), 0);
  EXPECT_EQ(form.dllSearchPage.lstDllFiles.ListCount(), 0);
  EXPECT_EQ(form.builtInPluginsPage.lstBPI.SelCount(), 0);
}

TEST_F(OptionsStoreTest, APluginSelectionSurvivesARestart) {
  Form1Form& form = Form1();
  for (const char* name : {"A", "B", "C"}) form.builtInPluginsPage.lstBPI.AddItem(name);
  form.builtInPluginsPage.lstBPI.Selected(2, true);
  form.SaveCleanSettings();
  form.builtInPluginsPage.lstBPI.Selected(2, false);
  form.LoadCleanSettings();  // BUILTIN selects, then OPTIONS\BPI decides
  // Only the stored selection comes back, and "A", never selected, stays unselected.
  EXPECT_FALSE(form.builtInPluginsPage.lstBPI.Selected(0));
  EXPECT_TRUE(form.builtInPluginsPage.lstBPI.Selected(2));
}

}  // namespace
}  // namespace tessaly::testing
