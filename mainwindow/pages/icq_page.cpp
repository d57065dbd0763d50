/*
 * Captions the ICQ page's four boxes and lays them out through the page grid.
 */
#include "mainwindow/pages/icq_page.h"

#include "mainwindow/pages/box_captions.h"
#include "mainwindow/pages/page_grid.h"

void IcqPage::Design() {
  CaptionBoxes(chkICQ, {"Bookmarks", "Browser Cache", "Recieved Files", "Recent Chat  History"});
  page_grid::Flow(chkICQ, 0, 1, 1);
}
