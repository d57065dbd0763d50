/*
 * Captions the two AOL boxes in box order, then places them with page_grid::Flow.
 */
#include "mainwindow/pages/aol_page.h"

#include "mainwindow/pages/box_captions.h"
#include "mainwindow/pages/page_grid.h"

void AolPage::Design() {
  CaptionBoxes(chkAOL, {"Internet Cache Folder", "Download Folder"});
  page_grid::Flow(chkAOL, 0, 1, 1);
}
