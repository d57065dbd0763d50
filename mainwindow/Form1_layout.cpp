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
}
