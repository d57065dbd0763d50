/*
 * Captions the Opera page's three boxes and lays them out.
 */
#include "mainwindow/pages/opera_page.h"

#include "mainwindow/pages/box_captions.h"
#include "mainwindow/pages/page_grid.h"

void OperaPage::Design() {
  CaptionBoxes(chkOpera, {"History", "Cookies", "Cache"});
  page_grid::Flow(chkOpera, 0, 1, 1);
}
