#include "mainwindow/pages/windows_page.h"

#include "mainwindow/pages/box_captions.h"
#include "mainwindow/pages/page_grid.h"

namespace {

// The boxes' captions need more than the page area's width; the page is
// centred on it all the same.
constexpr float kWindowsPageWidth = 6900;

// The boxes' captions in box order.
std::vector<const char*> WindowsCaptions() {
  std::vector<const char*> captions;
  for (const auto& row : kWindowsItemCaptions) captions.push_back(row.caption);
  return captions;
}

}  // namespace

void WindowsPage::Design() {
  CaptionBoxes(chkWindows, WindowsCaptions());
  // Wide first: the boxes flow into the page's width.
  Frame_Windows.Width(kWindowsPageWidth);
  page_grid::Flow(chkWindows, 0, 2, 2);
}
