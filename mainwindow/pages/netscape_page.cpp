/*
 * Captions the Netscape page's six trace boxes and places them with the page grid.
 */
#include "mainwindow/pages/netscape_page.h"

#include "mainwindow/pages/box_captions.h"
#include "mainwindow/pages/page_grid.h"

void NetscapePage::Design() {
  CaptionBoxes(chkNetScape, {"Mail Trash", "History", "Location Bar History", "Cache", "Auto Complete", "Cookies"});
  page_grid::Flow(chkNetScape, 0, 1, 1);
}
