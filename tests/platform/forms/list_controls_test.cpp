/*
 * Tests behaviour that differs between list boxes and combo boxes: out-of-range rules, sorted
 * insertion with characters beyond ASCII, tick-style selection on a large list, and the way the
 * combo box's style changes what Text accepts.
 */
#include "forms_fixture.h"
#include "fixtures/error_capture.h"

namespace tessaly::testing {
namespace {

using ListControls = FormsTest;

TEST_F(ListControls, ListBoxErrorRules) {
  ListBox& list = frmTest().lstBPI;
  // Style 0 undoes the fixture's tick-box style, so ListIndex and Selected act as plain selection.
  list.Style(0);
  list.AddItem("b");
  list.AddItem("a");
  // Reading an entry out of range gives "" rather than an error. A bad ListIndex or Selected index
  // gives 380, and RemoveItem or AddItem past the end gives 5; with 2 entries, index 4 is past the
  // end.
  EXPECT_EQ(list.List(5), "");
  EXPECT_EQ(list.List(-1), "");
  EXPECT_EQ(ErrorOf([&] { list.ListIndex(2); }), 380);
  EXPECT_EQ(ErrorOf([&] { list.ListIndex(-2); }), 380);
  EXPECT_EQ(ErrorOf([&] { list.RemoveItem(2); }), 5);
  EXPECT_EQ(ErrorOf([&] { list.AddItem("x", 4); }), 5);
  EXPECT_EQ(ErrorOf([&] { list.Selected(2); }), 380);
  list.ListIndex(1);
  EXPECT_EQ(list.Text(), "a");
  // Inserting at 0 moves "a" from 1 to 2, and the index moves with it; removing that entry then
  // resets the index to -1.
  list.AddItem("first", 0);
  EXPECT_EQ(list.ListIndex(), 2);  // the selection follows its item
  list.RemoveItem(2);
  EXPECT_EQ(list.ListIndex(), -1);
}

TEST_F(ListControls, SortedInsertionAndNewIndex) {
  ListBox& list = frmTest().lstBPI;
  list.Sorted(true);
  // Sorting ignores case, and the entry that starts with a byte above 0x7F sorts after every ASCII
  // letter.
  for (const char* name : {"Winamp", "acdsee", "ICQ", "\xC1udio", "Kazaa"}) list.AddItem(name);
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"acdsee", "ICQ", "Kazaa", "Winamp", "\xC1udio"}));
  list.AddItem("icq");
  // "icq" equals "ICQ" when case is ignored, so it goes after it, at index 2.
  EXPECT_EQ(list.NewIndex(), 2);  // after the equal text
}

TEST_F(ListControls, CheckBoxStyleTicksAreSelectionWithoutALimit) {
  TestForm& f = frmTest();
  ListBox& list = f.lstBPI;
  // 40000 entries show that the list has no entry-count limit.
  for (int i = 0; i < 40000; ++i) list.AddItem("p" + std::to_string(i));
  EXPECT_EQ(list.ListCount(), 40000);
  list.Selected(0, true);
  list.Selected(39999, true);
  EXPECT_EQ(list.SelCount(), 2);
  // Ticks do not change ListIndex. A queued click on entry 5 ticks it, moves the index there, and
  // raises ItemCheck before Click.
  EXPECT_EQ(list.ListIndex(), -1);  // ticks do not move the list index
  f.log.clear();
  QueueClick(list, 5);
  RunUntilIdle();
  EXPECT_TRUE(list.Selected(5));
  EXPECT_EQ(list.ListIndex(), 5);
  EXPECT_EQ(f.log, (std::vector<std::string>{"lstBPI_ItemCheck 5", "lstBPI_Click"}));
}

TEST_F(ListControls, ComboBoxStylesAndErrors) {
  ComboBox& combo = frmTest().cmbShredder;
  // On an empty list, even index 0 gives 380.
  EXPECT_EQ(ErrorOf([&] { combo.ListIndex(0); }), 380);  // empty list
  for (int i = 1; i <= 9; ++i) combo.AddItem(std::to_string(i));
  // In the default style, Text may hold text that matches no entry, and ListIndex stays -1.
  combo.Text("3 passes");
  EXPECT_EQ(combo.Text(), "3 passes");
  EXPECT_EQ(combo.ListIndex(), -1);
  combo.ListIndex(6);
  EXPECT_EQ(combo.Text(), "7");

  // In dropdown-list style, Text accepts only an entry's text, matched ignoring case and shown
  // with the entry's own casing. Other text gives 383 and keeps the selection.
  combo.Style(vbComboDropdownList);
  combo.Clear();
  combo.AddItem("English");
  combo.AddItem("Deutsch");
  EXPECT_EQ(combo.Text(), "");
  combo.Text("DEUTSCH");
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_EQ(combo.Text(), "Deutsch");
  EXPECT_EQ(ErrorOf([&] { combo.Text("Français"); }), 383);
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_EQ(ErrorOf([&] { combo.ListIndex(2); }), 380);
}

}  // namespace
}  // namespace tessaly::testing
