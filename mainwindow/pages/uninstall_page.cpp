/*
 * Lays out the uninstall page and hands both lists to the system tools, which fill LSTUP and its
 * hidden twin LSTUP2 and start the chosen program's uninstaller.
 */
#include "mainwindow/pages/uninstall_page.h"

#include "mainwindow/Form1.h"
#include "mainwindow/pages/page_grid.h"

void UninstallPage::Design() {
  using namespace page_grid;
  Place({
      // The Back button, the UnInstall button beside it, the list under them.
      {&cmdUninsBack, 0, kInset, kBackWidth},
      {&cmdUninst, 0, kButtonColumn, kButtonWidth},
      {&LSTUP, 1, kInset, kFull, 12},
  });

  Frame_UnInstall.Caption("UnInstall Programs");
  cmdUninst.Caption("UnInstall");
  LSTUP2.Visible(false);
  TSY_ON(cmdUninst, Click, cmdUninst_Click);
  TSY_ON(LSTUP, DblClick, LSTUP_DblClick);
}

void UninstallPage::LoadUninstallList() { window().tools().LoadUninstallList(LSTUP, LSTUP2); }

void UninstallPage::LSTUP_DblClick() { window().tools().StartUninstaller(LSTUP, LSTUP2); }

// The button and a double click on the list take the same path.
void UninstallPage::cmdUninst_Click() { LSTUP_DblClick(); }
