/*
 * Captions the MSN page's two boxes and places them with the page grid.
 */
#include "mainwindow/pages/msn_page.h"

#include "mainwindow/pages/box_captions.h"
#include "mainwindow/pages/page_grid.h"

void MsnPage::Design() {
  CaptionBoxes(chkMSN, {"Recieved Files Folder", "Account Settings"});
  page_grid::Flow(chkMSN, 0, 1, 1);
}
