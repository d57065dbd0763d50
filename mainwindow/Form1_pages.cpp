// One page at a time, centred in the page area of the current skin over the
// skin background SkinFrame1; one second-level button bar at a time in the
// bar strip over SkinFrame2. The last page shown other than the result page
// is remembered in resultPage.Frame_Result.Tag: a run without clean-all cleans the
// section of that page.
#include "mainwindow/Form1.h"

#include <map>

#include "platform/base/cp1252.h"

using namespace platform::forms;

namespace {

struct Area {
  float left, top, width, height;  // twips
};

struct SkinGeometry {
  const char* skin;  // lower case
  Area page, bar;
};

// The first row also serves skins of any other name, so their pages stay
// on the window.
const SkinGeometry kSkinGeometry[] = {
    {"skin1", {730, 2560, 5685, 4245}, {730, 6800, 5685, 585}},
    {"skin2", {2100, 950, 5685, 4245}, {2100, 5190, 5685, 585}},
};

const SkinGeometry& GeometryOf(const std::string& skin) {
  for (const auto& row : kSkinGeometry)
    if (platform::EqualsNoCase(skin, row.skin)) return row;
  return kSkinGeometry[0];
}

using FrameMember = Frame Form1Form::*;
using ButtonOf = CommandButton& (*)(Form1Form&);
using PageOf = Frame& (*)(Form1Form&);

constexpr FrameMember kBars[] = {&Form1Form::Frame2_SYSTEM, &Form1Form::Frame2_BROWSERS, &Form1Form::Frame2_MESSENGERS,
                                 &Form1Form::Frame2_PLUGINS, &Form1Form::Frame2_OPTIMIZATION};

// The buttons that only switch pages, with their designed captions.
struct NavigationButton {
  ButtonOf button;
  PageOf page;
  const char* caption;
};

#define TSY_BUTTON(expression) [](Form1Form& f) -> CommandButton& { return f.expression; }
#define TSY_PAGE(page) [](Form1Form& f) -> Frame& { return f.page.PageFrame(); }
const NavigationButton kNavigation[] = {
    {TSY_BUTTON(cmd_Windows), TSY_PAGE(windowsPage), "Windows"},
    {TSY_BUTTON(cmd_HardDisk), TSY_PAGE(hardDiskPage), "Hard Disk"},
    {TSY_BUTTON(cmd_Office), TSY_PAGE(officePage), "Office"},
    {TSY_BUTTON(cmd_IE), TSY_PAGE(iePage), "IE"},
    {TSY_BUTTON(cmd_NetScape), TSY_PAGE(netscapePage), "NetScape"},
    {TSY_BUTTON(cmd_Opera), TSY_PAGE(operaPage), "Opera"},
    {TSY_BUTTON(cmd_AOL), TSY_PAGE(aolPage), "AOL"},
    {TSY_BUTTON(Command4), TSY_PAGE(firefoxPage), "FireFox"},
    {TSY_BUTTON(cmd_MSN), TSY_PAGE(msnPage), "MSN"},
    {TSY_BUTTON(cmd_ICQ), TSY_PAGE(icqPage), "ICQ"},
    {TSY_BUTTON(cmd_YAHOO), TSY_PAGE(yahooPage), "Yahoo"},
    {TSY_BUTTON(cmdBuiltInPlugins), TSY_PAGE(builtInPluginsPage), "Built-In"},
    {TSY_BUTTON(cmdExtraPlugins), TSY_PAGE(extraPluginsPage), "Extra"},
    {TSY_BUTTON(cmd_Programs), TSY_PAGE(programsPage), "Programs"},
    {TSY_BUTTON(cmd_Shred), TSY_PAGE(shredderPage), "Shredder"},
    {TSY_BUTTON(cmd_DLLs), TSY_PAGE(dllSearchPage), "DLLs"},
    {TSY_BUTTON(programsPage.cmdProgram1), TSY_PAGE(startUpPage), "Start-Up"},
    {TSY_BUTTON(programsPage.cmdProgram2), TSY_PAGE(uninstallPage), "UnInstall"},
    {TSY_BUTTON(startUpPage.cmdStartUpBack), TSY_PAGE(programsPage), "Back"},
    {TSY_BUTTON(uninstallPage.cmdUninsBack), TSY_PAGE(programsPage), "Back"},
    {TSY_BUTTON(dllResultPage.cmdBack), TSY_PAGE(dllSearchPage), "Back"},
    {TSY_BUTTON(dllBackupsPage.Command9), TSY_PAGE(dllSearchPage), "Back"},
    {TSY_BUTTON(dllSearchPage.cmdDllScan), TSY_PAGE(dllScanPage), "Unused"},
    {TSY_BUTTON(dllScanPage.cmdScanBack), TSY_PAGE(dllSearchPage), "Back"},
    {TSY_BUTTON(CmdOptions), TSY_PAGE(optionsPage), "Options"},
    {TSY_BUTTON(cmdShedule), TSY_PAGE(schedulePage), "Schedule"},
};
#undef TSY_BUTTON
#undef TSY_PAGE

// Buttons sit in a row along the top of their bar; those inside a page are
// placed again with the page's own controls, under its caption.
constexpr float kButtonLeft = 60, kButtonTop = 105, kButtonWidth = 1065, kButtonHeight = 375, kButtonGap = 60;

// Centred without clamping: a frame larger than the area starts before it.
float Centred(float start, float areaSize, float size) {
  return static_cast<float>(start + (static_cast<double>(areaSize) - size) / 2);
}

// Centres `frame` in `area`, lays `background` under it and shows both,
// the frame in front.
void ShowOver(Frame& frame, Control& background, const Area& area) {
  frame.Left(Centred(area.left, area.width, frame.Width()));
  frame.Top(Centred(area.top, area.height, frame.Height()));
  background.Left(frame.Left());
  background.Top(frame.Top());
  background.Width(frame.Width());
  background.Visible(true);
  background.ZOrder(0);
  frame.Visible(true);
  frame.ZOrder(0);
}

}  // namespace

void Form1Form::DesignPages() {
  const Area& page = kSkinGeometry[0].page;
  const Area& bar = kSkinGeometry[0].bar;
  for (MainWindowPage* each : Pages()) each->PageFrame().Move(page.left, page.top, page.width, page.height);
  for (FrameMember each : kBars) (this->*each).Move(bar.left, bar.top, bar.width, bar.height);
  // The backgrounds are as tall as what they lie under.
  SkinFrame1.Height(page.height);
  SkinFrame2.Height(bar.height);

  // Each container lays its buttons out in table order.
  std::map<const Control*, int> nextSlot;
  for (const auto& row : kNavigation) {
    CommandButton& button = row.button(*this);
    int slot = nextSlot[button.Container()]++;
    button.Move(kButtonLeft + slot * (kButtonWidth + kButtonGap), kButtonTop, kButtonWidth, kButtonHeight);
    button.Caption(row.caption);
    PageOf target = row.page;
    button.Click.Handle([this, target] { ShowThatFrame(target(*this)); });
  }
  CmdOptions.Visible(false);
  cmdShedule.Visible(false);
  PlaceWindowControls();
}

void Form1Form::ShowThatFrame(Frame& frame) {
  const SkinGeometry& geometry = GeometryOf(DrawnSkin);
  for (MainWindowPage* each : Pages()) each->PageFrame().Visible(false);
  if (frame.Name() != "Frame_Result") resultPage.Frame_Result.Tag(frame.Name());
  ShowOver(frame, SkinFrame1, geometry.page);
}

void Form1Form::ShowThatFrame2(Frame& bar) {
  const SkinGeometry& geometry = GeometryOf(DrawnSkin);
  for (FrameMember each : kBars) (this->*each).Visible(false);
  ShowOver(bar, SkinFrame2, geometry.bar);
}

void Form1Form::HideAllFrames() {
  for (FrameMember each : kBars) (this->*each).Visible(false);
}

void Form1Form::CmdOptions_Click() { ShowThatFrame(optionsPage.Frame_Options); }
void Form1Form::cmdShedule_Click() { ShowThatFrame(schedulePage.Frame_Schedule); }

std::vector<MainWindowPage*> Form1Form::Pages() {
  return {&windowsPage,
          &iePage,
          &netscapePage,
          &operaPage,
          &aolPage,
          &msnPage,
          &icqPage,
          &yahooPage,
          &officePage,
          &hardDiskPage,
          &builtInPluginsPage,
          &extraPluginsPage,
          &firefoxPage,
          &resultPage,
          &optionsPage,
          &aboutPage,
          &schedulePage,
          &programsPage,
          &startUpPage,
          &uninstallPage,
          &shredderPage,
          &dllSearchPage,
          &dllResultPage,
          &dllBackupsPage,
          &dllScanPage};
}
