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

// The scan page's count captions.
constexpr float kCountLabel = 1500;

// The extra plug-in list: wide enough for a plug-in's name, its category
// and its status side by side.
constexpr float kPluginsPage = 6900;
constexpr float kPluginsInner = kPluginsPage - 2 * kInset;
constexpr float kPluginButton = (kPluginsInner - 3 * kInset) / 4;

// Pages whose captions need more than the page area's width; they are
// centred on it all the same.
struct PageWidth {
  Frame& (*page)(Form1Form&);
  float width;
};

const PageWidth kWidePages[] = {
    {[](Form1Form& f) -> Frame& { return f.extraPluginsPage.Frame_EPI; }, kPluginsPage},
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

}  // namespace

void Form1Form::DesignPageControls() {
  using namespace page_grid;
  for (const auto& wide : kWidePages) wide.page(*this).Width(wide.width);
  for (const auto& cell : kWindowCells) cell.control(*this).Move(cell.left, cell.top, cell.width, cell.height);
  // The tool pages' Back buttons (and Unused, to the scan page) open the
  // first row, under the page's caption.
  Place({{&cmdStartUpBack, 0, kInset, kBackWidth}});
  Place({{&cmdUninsBack, 0, kInset, kBackWidth}});

  Place({
      {&cmdBack, 0, kInset, kBackWidth},
      {&Command9, 0, kInset, kBackWidth},
      {&cmdDllScan, 0, kInset, kBackWidth},
      {&cmdScanBack, 0, kInset, kBackWidth},
  });

  Place({
      // Extra plug-in page (wider than the others): the list across the page,
      // its buttons in a row under it.
      {&LSTEPI, 0, kInset, kPluginsInner, 11},
      {&chkEPISelectAll, 11, kInset, kPluginButton},
      {&cmdNewPlugin, 12, kInset, kPluginButton},
      {&cmdEditPlugin, 12, kInset + (kPluginButton + kInset), kPluginButton},
      {&cmdDeletPlugin, 12, kInset + 2 * (kPluginButton + kInset), kPluginButton},
      {&cmdGetPlugins, 12, kInset + 3 * (kPluginButton + kInset), kPluginButton},
  });

  Place({
      // Uninstall page: the list under the Back button and the UnInstall
      // button beside it.
      {&cmdUninst, 0, kButtonColumn, kButtonWidth},
      {&LSTUP, 1, kInset, kFull, 12},
  });

  Place({
      // Start-up manager page: the toggle and Clear beside the Back button,
      // the list under them.
      {&cmdEnaDisProgram, 0, kButtonColumn - kButtonWidth - 60, kButtonWidth},
      {&cmdClearProgram, 0, kButtonColumn, kButtonWidth},
      {&LSTPR, 1, kInset, kFull, 12},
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
  List_os.Visible(false);
}
