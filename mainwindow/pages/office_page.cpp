/*
 * Captions the Office page's two box arrays, seven Office boxes and five Outlook boxes, then lays
 * each array out through the page grid.
 */
#include "mainwindow/pages/office_page.h"

#include "mainwindow/pages/box_captions.h"
#include "mainwindow/pages/page_grid.h"

void OfficePage::Design() {
  CaptionBoxes(chkOffice, {"Access MRU", "Word MRU", "Excel MRU", "PowerPoint MRU", "Outlook MRU", "PhotoEditor MRU",
                           "Office recent folder"});
  CaptionBoxes(chkOutlook, {"_Inbox Folder", "_Outbox Folder", "_Sent Item Folder", "_Deleted Items folder",
                            "_Outlook Express Log File"});
  // Office on the left half, Outlook on the right.
  page_grid::Flow(chkOffice, 0, 1, 2);
  page_grid::Flow(chkOutlook, 1, 1, 2);
}
