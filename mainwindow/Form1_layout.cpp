// Where each page's controls sit inside their page, on the page grid.
#include "mainwindow/Form1.h"
#include "mainwindow/pages/page_grid.h"

using namespace platform::forms;

namespace {

using Accessor = Control& (*)(Form1Form&);

template <auto member>
Control& At(Form1Form& form) {
  return form.*member;
}

using namespace page_grid;

// The About page's commands: wide enough for "Export Captions".
constexpr float kAboutColumn = kButtonColumn - 360;
constexpr float kAboutWidth = kButtonWidth + 360;

// The scan page's count captions.
constexpr float kCountLabel = 1500;

// Fields with a label before them: the label's width, where the field
// starts, and where a second label on the same row starts.
constexpr float kFieldLabel = 960;
constexpr float kFieldLeft = kInset + kFieldLabel + 60;
constexpr float kSecondLabel = kFieldLeft + 1500 + 120;

// Pages whose captions need more than the page area's width; they are
// centred on it all the same.
struct PageWidth {
  Frame& (*page)(Form1Form&);
  float width;
};

const PageWidth kWidePages[] = {
    {[](Form1Form& f) -> Frame& { return f.windowsPage.Frame_Windows; }, 6900},
};

// Controls of the window itself, outside every page: the Clean button
// beside the movie's buttons and the red labels in the same strip.
struct WindowCell {
  Accessor control;
  float left, top, width, height;
};

const WindowCell kWindowCells[] = {
    {At<&Form1Form::CmdClean>, 5640, 1830, 1290, 450},
    {At<&Form1Form::SkinLabel18>, 120, 1830, 1650, 450},
    {At<&Form1Form::SkinLabel19>, 1890, 1830, 1650, 450},
    {At<&Form1Form::SkinLabel20>, 3660, 1830, 1650, 450},
};

// The hide and show buttons carry what they act on.
struct ButtonCaption {
  CommandButton Form1Form::*button;
  const char* caption;
};

const ButtonCaption kShowHideCaptions[] = {
    {&Form1Form::cmdTypedURLsHide, "Hide URLs"},      {&Form1Form::cmdTypedURLsShow, "Show URLs"},
    {&Form1Form::cmdPasswordsHide, "Hide Passwords"}, {&Form1Form::cmdPasswordsShow, "Show Passwords"},
    {&Form1Form::cmdFavoritesHide, "Hide Favorites"}, {&Form1Form::cmdFavoritesShow, "Show Favorites"},
};

}  // namespace

void Form1Form::DesignPageControls() {
  using namespace page_grid;
  for (const auto& wide : kWidePages) wide.page(*this).Width(wide.width);
  for (const auto& cell : kWindowCells) cell.control(*this).Move(cell.left, cell.top, cell.width, cell.height);
  Flow(chkWindows, 0, 2, 2);
  Flow(chkHardDisk, 0, 1, 1);
  Flow(chkOffice, 0, 1, 2);
  Flow(chkOutlook, 1, 1, 2);
  Flow(chkOpera, 0, 1, 1);
  Flow(chkYahoo, 0, 1, 1);
  Flow(chkICQ, 0, 1, 1);
  Flow(chkMSN, 0, 1, 1);
  Flow(chkAOL, 0, 1, 1);
  Flow(chkIE, 0, 1, 2);
  Flow(chkNetScape, 0, 1, 1);

  // The tool pages' Back buttons (and Unused, to the scan page) open the
  // first row, under the page's caption.
  Place({
      {&cmdBack, 0, kInset, kBackWidth},
      {&Command9, 0, kInset, kBackWidth},
      {&cmdDllScan, 0, kInset, kBackWidth},
      {&cmdScanBack, 0, kInset, kBackWidth},
  });

  Place({
      // Hard-disk page: the custom-file fields, each after its label, under
      // the three boxes; the hints under them.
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

  Place({
      // Internet Explorer page: the hide and show pairs beside the boxes.
      {&cmdTypedURLsHide, 0, kRightHalf, kColumnWidth},
      {&cmdTypedURLsShow, 1, kRightHalf, kColumnWidth},
      {&cmdPasswordsHide, 3, kRightHalf, kColumnWidth},
      {&cmdPasswordsShow, 4, kRightHalf, kColumnWidth},
      {&cmdFavoritesHide, 6, kRightHalf, kColumnWidth},
      {&cmdFavoritesShow, 7, kRightHalf, kColumnWidth},
      // ... and the cookie keep-list buttons under them.
      {&cmdIEWizard, 9, kRightHalf, kColumnWidth},
      {&cmdNetScapeWizard, 10, kRightHalf, kColumnWidth},
  });

  Place({
      // Firefox page: the four boxes; the profile folder list stays hidden.
      {&chk_ff_history, 0, kInset, kFull},
      {&chk_ff_Cache, 1, kInset, kFull},
      {&chk_ff_Cookies, 2, kInset, kFull},
      {&chk_ff_Bookmarks, 3, kInset, kFull},
      {&ff_Dir1, 5, kInset, kFull, 6},
  });

  Place({
      // About page: the System Information button at the foot.
      {&cmdSysInfo, 12, kAboutColumn, kAboutWidth},
      // ... the title and version at the head, the other commands above it.
      {&lblTitle, 0, kInset, kFull},
      {&lblVersion, 1, kInset, kFull},
      {&cmd_VLT, 8, kAboutColumn, kAboutWidth},
      {&cmdUpdateProgram, 9, kAboutColumn, kAboutWidth},
      {&Command1, 10, kAboutColumn, kAboutWidth},
      {&Command5, 11, kAboutColumn, kAboutWidth},
  });

  Place({
      // Result page: the log, the status line, and the progress frame with
      // its two bars and their sizes.
      {&txtResult, 0, kInset, kFull, 8},
      {&lblcurrentName, 8, kInset, kButtonColumn - 2 * kInset},
      {&cmdSaveLog, 8, kButtonColumn, kButtonWidth},
      {&FrmProg, 9, kInset, kFull, 4},
      {&prgCurrent, 0, kInset, 3900},
      {&lblCurrentSize, 0, kInset + 3960, kInnerWidth - 2 * kInset - 3960},
      {&prgTotal, 1, kInset, 3900},
      {&lblTotalSize, 1, kInset + 3960, kInnerWidth - 2 * kInset - 3960},
  });

  Place({
      // Options page.
      {&chkLoadStartUp, 0, kInset, kFull},
      {&chkRunStarted, 1, kInset, kFull},
      {&chkCloseAfterWash, 2, kInset, kFull},
      {&chkBleach, 3, kInset, 1800},
      {&cmbShredder, 3, kInset + 1860, 900},
      {&chkSkipMessages, 4, kInset, kFull},
      {&chkCleanAll, 5, kInset, kFull},
      {&cmb_skin, 7, kInset, 1800},
      {&cmb_lang, 8, kInset, 1800},
      {&lblRestart, 9, kInset, kFull, 2},
  });

  Place({
      // DLL page: the button to the scan page, Backups and the search button
      // on the top row; the drives to search on the left, the excluded folders and
      // files with their buttons on the right; what is being searched at the
      // foot. The drive list and the kernel32 finder's list stay hidden.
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

  Place({
      // DLL result page: the count and the two actions beside the Back
      // button, the matches, the rule and Select All under them.
      {&lblDLLsFound, 0, kInset + 1200, 1300},
      {&Command8, 0, kButtonColumn - kButtonWidth - 60, kButtonWidth},
      {&CmdDeleteDlls, 0, kButtonColumn, kButtonWidth},
      {&lstDlls, 1, kInset, kFull, 10},
      {&redundantlst, 1, kInset, kFull, 10},
      {&optDll(0), 11, kInset, 960},
      {&optDll(1), 11, kInset + 1020, 1860},
      {&optDll(2), 11, kInset + 2940, kInnerWidth - 2940},
      {&chkDLLSelectAll, 12, kInset, 1500},
  });

  Place({
      // DLL backup page: the archives, their buttons beside them.
      {&lstDllBackUps, 1, kInset, kButtonColumn - 2 * kInset, 12},
      {&cmdRestoreBackUps, 1, kButtonColumn, kButtonWidth},
      {&cmdDeleteBackUps, 2, kButtonColumn, kButtonWidth},
      {&cmdDeleteAllBackUps, 3, kButtonColumn, kButtonWidth},
      {&drBackups, 5, kButtonColumn, kButtonWidth, 3},
  });

  Place({
      // Unreferenced-DLL scan page: the drive and Scan, the copies found,
      // the counts, the backup box and Delete.
      {&Drive1, 1, kInset, 2400},
      {&SkinLabel28, 1, kInset + 2520, kButtonColumn - 2 * kInset - 2520},
      {&Command2, 1, kButtonColumn, kButtonWidth},
      {&list2, 2, kInset, kFull, 8},
      {&list1, 2, kInset, kFull, 8},
      {&ltemp, 2, kInset, kFull, 8},
      {&lblRegisteredCount, 10, kInset, kCountLabel},
      {&SkinLabel27, 10, kInset + kCountLabel + 60, kColumnWidth - kCountLabel - 60},
      {&lblUnreferencedCount, 10, kRightHalf, kCountLabel},
      {&SkinLabel25, 10, kRightHalf + kCountLabel + 60, kColumnWidth - kCountLabel - 60},
      {&chk_dllbackup, 11, kInset, kButtonColumn - 2 * kInset},
      {&Command3, 11, kButtonColumn, kButtonWidth},
  });

  Place({
      // Shredder page: files, and apart from them folders, each list with its
      // buttons; a whole drive; the progress bar.
      {&lstShredFiles, 0, kInset, kButtonColumn - 2 * kInset, 4},
      {&cmdShredFileAdd, 0, kButtonColumn, kButtonWidth},
      {&cmdShredFileDelete, 1, kButtonColumn, kButtonWidth},
      {&cmdShredFiles, 2, kButtonColumn, kButtonWidth},
      {&lstShredFolders, 5, kInset, kButtonColumn - 2 * kInset, 4},
      {&cmdShredFolderAdd, 5, kButtonColumn, kButtonWidth},
      {&cmdShredFolderDelete, 6, kButtonColumn, kButtonWidth},
      {&cmdShredFolders, 7, kButtonColumn, kButtonWidth},
      {&Drv, 10, kInset, kDriveTree},
      {&cmdShredDrive, 10, kButtonColumn, kButtonWidth},
      {&chkShredFreeSpace, 11, kInset, kButtonColumn - 2 * kInset},
      {&DirShred, 9, kInset, kColumnWidth, 3},
      {&FileShred, 9, kRightHalf, kColumnWidth, 3},
      {&ShredProg, 12, kInset, kFull},
  });

  Place({
      // Scheduling page.
      {&lstSchedule, 0, kInset, kButtonColumn - 2 * kInset, 6},
      {&cmdAddScheduled, 0, kButtonColumn, kButtonWidth},
      {&cmdRemoveScheduled, 1, kButtonColumn, kButtonWidth},
      {&cmdWizard, 2, kButtonColumn, kButtonWidth},
      {&txtDate, 6, kInset, 1500},
      {&txtTime, 6, kInset + 1620, 1500},
      {&ComboInterval, 7, kInset, 2400},
      {&chkRunAuto, 8, kInset, 2400},
  });
  for (const auto& each : kShowHideCaptions) (this->*each.button).Caption(each.caption);
  List_os.Visible(false);
}
