/*
 * Captions the Yahoo page's two boxes and lays them out through the page grid.
 */
#include "mainwindow/pages/yahoo_page.h"

#include "mainwindow/pages/box_captions.h"
#include "mainwindow/pages/page_grid.h"

void YahooPage::Design() {
  CaptionBoxes(chkYahoo, {"Clear Pager Settings", "Reset Yahoo Profiles"});
  page_grid::Flow(chkYahoo, 0, 1, 1);
}
