// The hard-disk page: its boxes and the custom-file fields, with the folder
// picker, the file-type check and the size fields' key filter and repairs.
// The run makes its own final check of the sizes when it starts.
#include "mainwindow/pages/hard_disk_page.h"

#include "mainwindow/Form1.h"
#include "mainwindow/pages/box_captions.h"
#include "mainwindow/pages/page_grid.h"
#include "platform/base/save_and_restore.h"
#include "platform/runtime/conversions.h"
#include "support/folder_browse.h"

using namespace platform::forms;

namespace {

constexpr const char* kBadPattern = "You must enter a valid format in the file type field. Ex: *.*";
constexpr const char* kMinTooLarge = "Invalid value, please enter a smaller value";
constexpr const char* kMaxTooSmall = "Max size value must be greater than Min size value";
constexpr const char* kDefaultPattern = "*.tmp";

// Fields with a label before them: the label's width, where the field
// starts, and where a second label on the same row starts.
constexpr float kFieldLabel = 960;
constexpr float kFieldLeft = page_grid::kInset + kFieldLabel + 60;
constexpr float kSecondLabel = kFieldLeft + 1500 + 120;

// Digits, the minus sign, Enter and Backspace reach a size field.
void FilterSizeKey(int& keyAscii) {
  bool digit = keyAscii >= '0' && keyAscii <= '9';
  if (!digit && keyAscii != '-' && keyAscii != 13 && keyAscii != 8) keyAscii = 0;
}

// Gives the field the focus back after a repair; a field that cannot take
// it (on a hidden page) simply keeps its repaired text.
void FocusAgain(Control& field) {
  OnErrorResumeNext guard;
  guard([&] { field.SetFocus(); });
}

}  // namespace

void HardDiskPage::Design() {
  using namespace page_grid;
  CaptionBoxes(chkHardDisk, {"Windows Log Files", "Windows Help Files", "Delete Custom Files"});
  lblPath.Caption("Path");
  lblPattern.Caption("File Type");
  lblMinSize.Caption("Min (KB)");
  lblMaxSize.Caption("Max (KB)");
  txtPath.Text("C:\\");
  cmdBrowse.Caption("..");
  txtPattern.Text("*.tmp");
  chkCertainSize.Caption("Certain Size");
  lblHint2.Caption("Hint: You may need the windows log files, be sure before delete it!");
  lblHint.Caption("Hint: You may need the windows help, be sure before delete it!");
  lblMinMax.Caption("Be sure that Min less than or equal Max and both are numeric values");
  txtMinSize.Text("0");
  txtMaxSize.Text("100000");
  // Fields no label names are named by their tips, as assistive
  // technology reads them.
  for (const auto& [field, tip] : {std::pair<Control*, const char*>{&txtPath, "Path"},
                                   {&txtPattern, "File Type"},
                                   {&txtMinSize, "Minimum size (KB)"},
                                   {&txtMaxSize, "Maximum size (KB)"}})
    field->ToolTipText(tip);

  Flow(chkHardDisk, 0, 1, 1);
  Place({
      // The custom-file fields, each after its label, under the three
      // boxes; the hints under them.
      {&lblPath, 3, kInset, kFieldLabel},
      {&txtPath, 3, kFieldLeft, 4860 - kFieldLeft + kInset},
      {&cmdBrowse, 3, kInset + 4920, kInnerWidth - 4920},
      {&lblPattern, 4, kInset, kFieldLabel},
      {&txtPattern, 4, kFieldLeft, 1500},
      {&chkCertainSize, 4, kSecondLabel, kInnerWidth - kSecondLabel + kInset},
      {&lblMinSize, 5, kInset, kFieldLabel},
      {&txtMinSize, 5, kFieldLeft, 1500},
      {&lblMaxSize, 5, kSecondLabel, kFieldLabel},
      {&txtMaxSize, 5, kSecondLabel + kFieldLabel + 60, 1500},
      {&lblMinMax, 6, kInset, kFull, 2},
      {&lblHint2, 8, kInset, kFull, 2},
      {&lblHint, 10, kInset, kFull, 2},
  });

  chkHardDisk.Handle(&CheckBox::Click, [this](int index) { chkHardDisk_Click(index); });
  TSY_ON(chkCertainSize, Click, chkCertainSize_Click);
  TSY_ON(cmdBrowse, Click, cmdBrowse_Click);
  TSY_ON(txtPattern, LostFocus, txtPattern_LostFocus);
  TSY_ON(txtMinSize, KeyPress, txtMinSize_KeyPress);
  TSY_ON(txtMaxSize, KeyPress, txtMaxSize_KeyPress);
  TSY_ON(txtMinSize, Change, txtMinSize_Change);
  TSY_ON(txtMaxSize, Change, txtMaxSize_Change);
  TSY_ON(txtMaxSize, LostFocus, txtMaxSize_LostFocus);
  // The hints and fields start as the clear boxes say; a restore that
  // changes no box raises no Click to set them.
  chkHardDisk_Click(0);
}

void HardDiskPage::chkHardDisk_Click(int) {
  lblHint.Visible(chkHardDisk(1).Value() != vbUnchecked);
  lblHint2.Visible(chkHardDisk(0).Value() != vbUnchecked);
  bool custom = chkHardDisk(2).Value() != vbUnchecked;
  txtPattern.Enabled(custom);
  txtPath.Enabled(custom);
  chkCertainSize.Enabled(custom);
  cmdBrowse.Enabled(custom);
  chkCertainSize_Click();
}

void HardDiskPage::chkCertainSize_Click() {
  bool sized = chkCertainSize.Value() != vbUnchecked;
  txtMinSize.Enabled(sized);
  txtMaxSize.Enabled(sized);
  lblMinMax.Active(sized);
}

// Cancelling the picker keeps the folder the field had: an empty folder
// would mean the current drive's root.
void HardDiskPage::cmdBrowse_Click() {
  std::string folder = BrowseForFolderPath(window().hWnd());
  if (!folder.empty()) txtPath.Text(folder);
}

void HardDiskPage::txtPattern_LostFocus() {
  if (platform::forms::Left(txtPattern.Text(), 2) == "*.") return;
  MsgBox(kBadPattern, vbOKOnly);
  txtPattern.Text(kDefaultPattern);
  FocusAgain(txtPattern);
}

void HardDiskPage::txtMinSize_KeyPress(int& KeyAscii) { FilterSizeKey(KeyAscii); }
void HardDiskPage::txtMaxSize_KeyPress(int& KeyAscii) { FilterSizeKey(KeyAscii); }

void HardDiskPage::txtMaxSize_Change() {
  if (txtMaxSize.Text().empty()) txtMaxSize.Text("0");
}

// Its own reset to "0" raises Change again; that nested Change neither
// checks nor warns a second time.
void HardDiskPage::txtMinSize_Change() {
  if (minSizeRepairing_) return;
  platform::SaveAndRestore repairing(minSizeRepairing_, true);
  if (txtMinSize.Text().empty()) txtMinSize.Text("0");
  if (platform::vb::Val(txtMaxSize.Text()) <= platform::vb::Val(txtMinSize.Text())) {
    MsgBox(kMinTooLarge, vbOKOnly);
    txtMinSize.Text("0");
  }
}

void HardDiskPage::txtMaxSize_LostFocus() {
  double minimum = platform::vb::Val(txtMinSize.Text());
  if (platform::vb::Val(txtMaxSize.Text()) > minimum) return;
  MsgBox(kMaxTooSmall, vbOKOnly);
  txtMaxSize.Text(platform::vb::CStr(minimum + 1));
  FocusAgain(txtMaxSize);
}
