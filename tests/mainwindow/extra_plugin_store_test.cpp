// The extra plug-in store and the list LSTEPI: loading, installed marks,
// ticks kept through the options, deleting, and the store cycle's rules
// (one at a time, never a lost or half-written store, no clear copy left).
#include <gtest/gtest.h>

#include "extra_plugin_fixture.h"
#include "platform/files/file_seams.h"
#include "platform/files/kernel32_files.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;

// Two sections: the first Detect key matches the fixture's installed key only when case is
// ignored, and the second matches none. Tests use this to get one installed row and one not
// installed.
const std::string kTwoPlugins =
    "[My Tool]\r\nCAT=Editors\r\nDefault=True\r\nDetect=HKey_Local_Machine\\Software\\Tool\r\n"
    "[Gone Viewer]\r\nCAT=Viewers\r\nDefault=True\r\nDetect=HKey_Local_Machine\\Software\\Gone\r\n";

class ExtraPluginStoreTest : public ExtraPluginTest {
 protected:
  // The engine reports only this key as installed. Rows whose Detect names it, in any letter case,
  // show as Installed; all others show as Not Installed.
  ExtraPluginStoreTest() { engine_->installedKeys = {"HKEY_LOCAL_MACHINE\\SOFTWARE\\TOOL"}; }
};

TEST_F(ExtraPluginStoreTest, ThePageHoldsTheListAndItsButtons) {
  auto& main = Main();
  EXPECT_EQ(main.extraPluginsPage.Frame_EPI.Caption(), "Extra plug-ins");
  ASSERT_EQ(main.extraPluginsPage.LSTEPI.ColumnCount(), 3);
  EXPECT_EQ(main.extraPluginsPage.LSTEPI.Column(1).Text, "Plug-in Application");
  EXPECT_EQ(main.extraPluginsPage.LSTEPI.Column(2).Text, "Category");
  EXPECT_EQ(main.extraPluginsPage.LSTEPI.Column(3).Text, "Status");
  EXPECT_TRUE(main.extraPluginsPage.LSTEPI.Checkboxes());
  EXPECT_EQ(main.extraPluginsPage.cmdNewPlugin.Caption(), "New Plugin");
  EXPECT_EQ(main.extraPluginsPage.cmdEditPlugin.Caption(), "Edit Plugin");
  EXPECT_EQ(main.extraPluginsPage.cmdDeletPlugin.Caption(), "Delete Plugin");
  EXPECT_EQ(main.extraPluginsPage.chkEPISelectAll.Caption(), "Select All");
  EXPECT_EQ(main.extraPluginsPage.chkEPISelectAll.ToolTipText(), "Select / De-select all plugins");
  for (Control* control : std::initializer_list<Control*>{
           &main.extraPluginsPage.LSTEPI, &main.extraPluginsPage.cmdNewPlugin, &main.extraPluginsPage.cmdDeletPlugin})
    EXPECT_EQ(control->Container(), &main.extraPluginsPage.Frame_EPI);
}

// One store, every kind of row: installed or not, ticked or not, with or
// without a category; the colours and weights follow the status.
TEST_F(ExtraPluginStoreTest, TheListShowsEachPluginWithItsStatusTickAndLooks) {
  // These extra sections cover rows without CAT, a lower-case "true" Default, a missing Detect,
  // and a Detect of 0 or blank.
  WriteStore(kTwoPlugins +
             "[Lower True]\r\nDefault=true\r\nDetect=HKEY_LOCAL_MACHINE\\Software\\Tool\r\n"
             "[No Detect]\r\nCAT=Misc\r\nDefault=True\r\n"
             "[Zero Detect]\r\nDetect=0\r\n"
             "[Blank Detect]\r\nDetect=\r\n");
  // Each row reads name|category|status|tick. A missing CAT shows as "0". "Lower True" stays
  // unticked although installed, so only "Default=True" as written ticks a row.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"My Tool|Editors|Installed|ticked", "Gone Viewer|Viewers|Not Installed|-",
                                              "Lower True|0|Installed|-", "No Detect|Misc|Not Installed|-",
                                              "Zero Detect|0|Not Installed|-", "Blank Detect|0|Not Installed|-"}));
  auto& installed = Row("My Tool");
  EXPECT_TRUE(installed.Bold);
  // Installed rows are bold and coloured 50 in the name and both sub-items.
  EXPECT_EQ(installed.ForeColor, 50);
  for (int i : {1, 2}) {
    EXPECT_TRUE(installed.ListSubItems(i).Bold);
    EXPECT_EQ(installed.ListSubItems(i).ForeColor, 50);
  }
  auto& absent = Row("Gone Viewer");
  EXPECT_FALSE(absent.Bold);
  // The not-installed grey has 100 in each colour byte, i.e. 100 + 25600 + 6553600 = 6579300.
  EXPECT_EQ(absent.ForeColor, 100 | 100 << 8 | 100 << 16);
  EXPECT_EQ(absent.ListSubItems(2).ForeColor, 100 | 100 << 8 | 100 << 16);
  // Loading deciphers the store through a clear copy that is gone once the list is built.
  EXPECT_FALSE(ClearCopyExists());
}

TEST_F(ExtraPluginStoreTest, AMissingOrEmptyStoreGivesAnEmptyList) {
  EXPECT_TRUE(Rows().empty());
  // Neither loading nor saving settings without a store may create one.
  EXPECT_FALSE(StoreBytes().has_value());  // loading creates nothing
  Main().SaveCleanSettings();
  EXPECT_FALSE(StoreBytes().has_value());
  // An existing but empty store also gives no rows.
  WriteStore("");
  Main().extraPluginsPage.RebuildExtraPluginList();
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(ClearCopyExists());
}

TEST_F(ExtraPluginStoreTest, TicksOfInstalledRowsAreKeptWithTheOptions) {
  WriteStore(kTwoPlugins);
  auto& main = Main();
  Row("My Tool").Checked = false;
  main.SaveCleanSettings();
  // Only the unticked section's Default changes to False. Every other line, the section order and
  // the CRLF endings come back as written.
  EXPECT_EQ(*StoreText(),
            "[My Tool]\r\nCAT=Editors\r\nDefault=False\r\nDetect=HKey_Local_Machine\\Software\\Tool\r\n"
            "[Gone Viewer]\r\nCAT=Viewers\r\nDefault=True\r\nDetect=HKey_Local_Machine\\Software\\Gone\r\n");
  EXPECT_FALSE(ClearCopyExists());
  Row("My Tool").Checked = true;
  main.SaveCleanSettings();
  // The next start shows the tick.
  ResetFormsRuntime();
  EXPECT_EQ(Rows()[0], "My Tool|Editors|Installed|ticked");
}

TEST_F(ExtraPluginStoreTest, ANotInstalledRowRefusesTicksFromKeysClicksAndSelectAll) {
  WriteStore(kTwoPlugins);
  auto& main = Main();
  auto& list = main.extraPluginsPage.LSTEPI;
  // Items are 1-based, so item 2 is "Gone Viewer", which is not installed.
  list.UserCheckItem(2, true);  // the space bar
  EXPECT_FALSE(Row("Gone Viewer").Checked);
  Row("Gone Viewer").Checked = true;
  // A tick set straight on the item is taken back by the list's mouse-up handler.
  list.MouseUp.Raise(1, 0, 100, 600);
  EXPECT_FALSE(Row("Gone Viewer").Checked);
  Row("My Tool").Checked = false;
  // The first click of Select All ticks only installed rows. The second click clears them.
  main.extraPluginsPage.chkEPISelectAll.UserClick();
  EXPECT_TRUE(Row("My Tool").Checked);
  EXPECT_FALSE(Row("Gone Viewer").Checked);
  main.extraPluginsPage.chkEPISelectAll.UserClick();
  EXPECT_FALSE(Row("My Tool").Checked);
}

TEST_F(ExtraPluginStoreTest, AColumnClickSortsByThatColumn) {
  // Names and categories run in opposite orders, so each column's sort gives a distinct order. By
  // category, c(1), b(2), a(3).
  WriteStore("[b]\r\nCAT=2\r\n[c]\r\nCAT=1\r\n[a]\r\nCAT=3\r\n");
  auto& list = Main().extraPluginsPage.LSTEPI;
  list.UserClickColumn(1);
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"a", "b", "c"}));
  list.UserClickColumn(2);
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(ExtraPluginStoreTest, DeleteRemovesExactlyTheSelectedPluginFromStoreAndList) {
  WriteStore(kTwoPlugins + "[Third]\r\nCAT=x\r\n");
  auto& main = Main();
  // The tick on "Third" must not pull it into the delete. Only the selected row (item 2) goes.
  Row("Third").Checked = true;  // ticks play no part
  main.extraPluginsPage.LSTEPI.UserClickItem(2);
  main.extraPluginsPage.cmdDeletPlugin.UserClick();
  EXPECT_EQ(main.extraPluginsPage.LSTEPI.Items(), (std::vector<std::string>{"My Tool", "Third"}));
  EXPECT_EQ(*StoreText(),
            "[My Tool]\r\nCAT=Editors\r\nDefault=True\r\nDetect=HKey_Local_Machine\\Software\\Tool\r\n"
            "[Third]\r\nCAT=x\r\n");
  // Nothing selected: nothing happens.
  main.extraPluginsPage.LSTEPI.Select(nullptr);
  main.extraPluginsPage.cmdDeletPlugin.UserClick();
  EXPECT_EQ(main.extraPluginsPage.LSTEPI.Count(), 2);
  EXPECT_FALSE(ClearCopyExists());
}

TEST_F(ExtraPluginStoreTest, DeletingTheLastPluginLeavesAValidEmptyStore) {
  WriteStore("[Only]\r\nCAT=x\r\n");
  auto& main = Main();
  main.extraPluginsPage.LSTEPI.UserClickItem(1);
  main.extraPluginsPage.cmdDeletPlugin.UserClick();
  EXPECT_EQ(main.extraPluginsPage.LSTEPI.Count(), 0);
  // An emptied store is still written: 16 bytes that decipher to empty text, and the next start
  // reads it as an empty list.
  EXPECT_EQ(StoreBytes()->size(), 16u);
  EXPECT_EQ(*StoreText(), "");
  ResetFormsRuntime();
  EXPECT_TRUE(Rows().empty());
}

// Section lists and values are read whole, however long or many.
TEST_F(ExtraPluginStoreTest, LongNamesManyPluginsAndLongValuesAreReadWhole) {
  std::string plain;
  std::vector<std::string> names;
  // Sixty long names and 303-character categories test that reads of the section list and of
  // values are not cut short.
  for (int i = 0; i < 60; ++i) {
    names.push_back("Plug-in with a rather long name that fills the section list, number " + std::to_string(i));
    plain += "[" + names.back() + "]\r\nCAT=" + std::string(300, 'c') + std::to_string(i) + "\r\n";
  }
  WriteStore(plain);
  EXPECT_EQ(Main().extraPluginsPage.LSTEPI.Items(), names);
  // Item(60) is the last row, plug-in number 59, and its category must arrive whole.
  EXPECT_EQ(Main().extraPluginsPage.LSTEPI.Item(60).SubItems(1), std::string(300, 'c') + "59");
}

TEST_F(ExtraPluginStoreTest, AStoreThatDoesNotDecipherIsNeverWrittenAndTheUserIsToldOnce) {
  WriteStore(kTwoPlugins);
  std::string bytes = *StoreBytes();
  bytes[20] ^= 0x5A;  // damaged in the block that holds the length
  // With a byte flipped and eight bytes cut off, the store no longer deciphers.
  bytes.resize(bytes.size() - 8);
  machine_.WriteContent(kStorePath, bytes);
  // Only the notices from this start on are counted.
  Answers().ClearRecords();
  auto& main = Main();
  EXPECT_TRUE(Rows().empty());
  // With the result frame tagged "Frame_EPI", the run goes through the extra plug-in page.
  main.resultPage.Frame_Result.Tag("Frame_EPI");
  main.SaveCleanSettings();
  main.CmdClean_Click();
  main.extraPluginsPage.RebuildExtraPluginList();
  // Loading, saving, cleaning and rebuilding all meet the unreadable store. None may rewrite it,
  // and between them the user sees the notice just once.
  EXPECT_EQ(*StoreBytes(), bytes);
  EXPECT_FALSE(ClearCopyExists());
  int notices = 0;
  for (const auto& record : Answers().records())
    if (record.request.prompt.find("extra plug-in store cannot be read") != std::string::npos) ++notices;
  EXPECT_EQ(notices, 1);
}

// A copy left by a crash is removed before anything else, never read and
// never written into the store.
TEST_F(ExtraPluginStoreTest, ALeftoverClearCopyIsRemovedAtStartUpAndNeverUsed) {
  WriteStore(kTwoPlugins);
  machine_.WriteContent(kClearCopy, "[Poison]\r\nCAT=stale\r\n");
  // Being read-only must not stop the leftover from being removed at start-up.
  SetFileAttributesA(kClearCopy.c_str(), FILE_ATTRIBUTE_READONLY);
  auto& main = Main();
  EXPECT_FALSE(ClearCopyExists());
  EXPECT_EQ(main.extraPluginsPage.LSTEPI.Items(), (std::vector<std::string>{"My Tool", "Gone Viewer"}));
  // A second leftover appears mid-session. The save must write its own content and remove this
  // file too.
  machine_.WriteContent(kClearCopy, "[Poison]\r\nCAT=stale\r\n");
  Row("My Tool").Checked = false;
  main.SaveCleanSettings();
  EXPECT_EQ(StoreText()->find("Poison"), std::string::npos);
  EXPECT_FALSE(ClearCopyExists());
  EXPECT_FALSE(engine_->shredded.empty());  // overwritten before it went
}

// While a cycle is open (the cipher, shredder and walkers yield), every
// other store operation is refused and the buttons are disabled.
TEST_F(ExtraPluginStoreTest, ANestedStoreOperationIsRefusedAndTheStoreStaysWhole) {
  WriteStore(kTwoPlugins);
  auto& main = Main();
  auto& store = main.extraPluginsPage.ExtraPluginStore();
  EXPECT_TRUE(main.extraPluginsPage.cmdDeletPlugin.Enabled());
  {
    // An open cycle holds the store. While it lives, the New and Delete buttons stay disabled.
    auto cycle = store.Open(true);
    ASSERT_TRUE(cycle->readable());
    EXPECT_FALSE(main.extraPluginsPage.cmdDeletPlugin.Enabled());
    EXPECT_FALSE(main.extraPluginsPage.cmdNewPlugin.Enabled());
    auto nested = store.Open(true);
    EXPECT_EQ(nested->state(), PluginStore::State::Refused);
    main.extraPluginsPage.LSTEPI.UserClickItem(1);
    // Calling the handler directly bypasses the disabled button. Like the settings save, it must
    // do nothing while the cycle is open.
    main.extraPluginsPage.cmdDeletPlugin_Click();  // as a queued click would
    main.SaveCleanSettings();
    nested.reset();
    EXPECT_TRUE(ClearCopyExists());  // the open cycle's copy is left alone
    // Edits made through the page go into the open cycle's copy. Commit then replaces the store
    // with that copy.
    EXPECT_TRUE(main.extraPluginsPage.SetToINI("My Tool", "CAT", "Edited"));
    EXPECT_TRUE(cycle->Commit());
  }
  // Closing the cycle re-enables the buttons. Two rows remain, so the refused delete never
  // happened.
  EXPECT_TRUE(main.extraPluginsPage.cmdDeletPlugin.Enabled());
  EXPECT_EQ(main.extraPluginsPage.LSTEPI.Count(), 2);
  EXPECT_NE(StoreText()->find("CAT=Edited"), std::string::npos);
  EXPECT_NE(StoreText()->find("[Gone Viewer]"), std::string::npos);
  EXPECT_FALSE(ClearCopyExists());
}

TEST_F(ExtraPluginStoreTest, AStoreLockedByAnotherProcessIsLeftAlone) {
  WriteStore(kTwoPlugins);
  auto& main = Main();
  std::string before = *StoreBytes();
  // A lock file beside the store marks it as held elsewhere.
  machine_.WriteContent(kStorePath + ".lock", "");
  main.extraPluginsPage.LSTEPI.UserClickItem(1);
  main.extraPluginsPage.cmdDeletPlugin.UserClick();
  main.SaveCleanSettings();
  EXPECT_EQ(*StoreBytes(), before);
  EXPECT_EQ(main.extraPluginsPage.LSTEPI.Count(), 2);
  // The delete and the save leave the store unchanged and do not remove the other holder's lock.
  EXPECT_TRUE(machine_.ReadContent(kStorePath + ".lock").has_value());
}

TEST_F(ExtraPluginStoreTest, TheStoreCycleTableHoldsForEveryOperation) {
  WriteStore(kTwoPlugins);
  auto& main = Main();
  std::vector<std::string> steps;
  // The hook records the name of each step of every store cycle that follows.
  PluginStore::SetStepHook([&](const char* step) { steps.push_back(step); });
  struct Case {
    const char* operation;
    std::function<void()> run;
    bool replaces;
  } cases[] = {
      {"load and check", [&] { main.extraPluginsPage.RebuildExtraPluginList(); }, false},
      {"save settings, unchanged", [&] { main.SaveCleanSettings(); }, false},
      {"save settings, changed",
       [&] {
         Row("My Tool").Checked = false;
         main.SaveCleanSettings();
       },
       true},
  };
  for (const auto& c : cases) {
    steps.clear();
    c.run();
    // Only a save that changes the text reaches "replaced"; loading and an unchanged save do not.
    bool replaced = std::find(steps.begin(), steps.end(), "replaced") != steps.end();
    EXPECT_EQ(replaced, c.replaces) << c.operation;
    // Each operation must end by unlocking. It must also leave no clear copy and no lock file.
    EXPECT_EQ(steps.back(), "unlocked") << c.operation;
    EXPECT_FALSE(ClearCopyExists()) << c.operation;
    EXPECT_FALSE(machine_.ReadContent(kStorePath + ".lock").has_value()) << c.operation;
  }
  // The hook is set through a static call, so it is cleared before later tests run.
  PluginStore::SetStepHook(nullptr);
}

}  // namespace
}  // namespace tessaly::testing
