// The IE page's Show/Hide and cookie keep-list buttons, handed to the
// cleaning engine; the Show/Hide buttons follow the hide states the engine
// keeps in the registry.
#include "mainwindow/pages/ie_page.h"

#include "mainwindow/Form1.h"
#include "mainwindow/pages/box_captions.h"
#include "mainwindow/pages/page_grid.h"
#include "platform/registry/advapi32.h"
#include "support/CRegister.h"

using namespace platform::forms;

namespace {

// The hide and show buttons carry what they act on.
struct ButtonCaption {
  // Member pointer to the button, applied to the page with ->* so one table serves any page
  // instance.
  CommandButton InternetExplorerPage::*button;
  const char* caption;
};

// Only the six show and hide buttons are captioned from here; Design captions the two keep-list
// buttons directly.
const ButtonCaption kShowHideCaptions[] = {
    {&InternetExplorerPage::cmdTypedURLsHide, "Hide URLs"},
    {&InternetExplorerPage::cmdTypedURLsShow, "Show URLs"},
    {&InternetExplorerPage::cmdPasswordsHide, "Hide Passwords"},
    {&InternetExplorerPage::cmdPasswordsShow, "Show Passwords"},
    {&InternetExplorerPage::cmdFavoritesHide, "Hide Favorites"},
    {&InternetExplorerPage::cmdFavoritesShow, "Show Favorites"},
};

// Each button and its click handler.
struct ButtonHandler {
  CommandButton InternetExplorerPage::*button;
  // Member-function pointer called on the page when its button is clicked.
  void (InternetExplorerPage::*click)();
};

// Lists all eight buttons of the page; Design wires a Click handler only to buttons named here.
const ButtonHandler kButtonHandlers[] = {
    {&InternetExplorerPage::cmdTypedURLsHide, &InternetExplorerPage::cmdTypedURLsHide_Click},
    {&InternetExplorerPage::cmdTypedURLsShow, &InternetExplorerPage::cmdTypedURLsShow_Click},
    {&InternetExplorerPage::cmdPasswordsHide, &InternetExplorerPage::cmdPasswordsHide_Click},
    {&InternetExplorerPage::cmdPasswordsShow, &InternetExplorerPage::cmdPasswordsShow_Click},
    {&InternetExplorerPage::cmdFavoritesHide, &InternetExplorerPage::cmdFavoritesHide_Click},
    {&InternetExplorerPage::cmdFavoritesShow, &InternetExplorerPage::cmdFavoritesShow_Click},
    {&InternetExplorerPage::cmdIEWizard, &InternetExplorerPage::cmdIEWizard_Click},
    {&InternetExplorerPage::cmdNetScapeWizard, &InternetExplorerPage::cmdNetScapeWizard_Click},
};

// The hide states and the buttons they drive.
struct ShowHidePair {
  // Key under HKEY_LOCAL_MACHINE whose "Hide" value CheckShowHide compares with "True" and
  // "False".
  const char* key;
  CommandButton InternetExplorerPage::*show;
  CommandButton InternetExplorerPage::*hide;
};

// One entry for each of the three data kinds, pairing its registry key with its Show and Hide
// buttons.
const ShowHidePair kShowHidePairs[] = {
    {"SOFTWARE\\TESSALY\\TempU", &InternetExplorerPage::cmdTypedURLsShow, &InternetExplorerPage::cmdTypedURLsHide},
    {"SOFTWARE\\TESSALY\\TempP", &InternetExplorerPage::cmdPasswordsShow, &InternetExplorerPage::cmdPasswordsHide},
    {"SOFTWARE\\TESSALY\\TempF", &InternetExplorerPage::cmdFavoritesShow, &InternetExplorerPage::cmdFavoritesHide},
};

}  // namespace

void InternetExplorerPage::Design() {
  using namespace page_grid;
  // Seven captions, one for each box of chkIE in index order.
  CaptionBoxes(chkIE,
               {"Typed URLs", "AutoComplete", "Bleach Index.dat", "Download Folder", "Cache", "History", "Cookies"});
  Flow(chkIE, 0, 1, 2);
  Place({
      // The hide and show pairs beside the boxes.
      {&cmdTypedURLsHide, 0, kRightHalf, kColumnWidth},
      {&cmdTypedURLsShow, 1, kRightHalf, kColumnWidth},
      {&cmdPasswordsHide, 3, kRightHalf, kColumnWidth},
      {&cmdPasswordsShow, 4, kRightHalf, kColumnWidth},
      {&cmdFavoritesHide, 6, kRightHalf, kColumnWidth},
      {&cmdFavoritesShow, 7, kRightHalf, kColumnWidth},
      // ... and the cookie keep-list buttons under them.
      {&cmdIEWizard, 9, kRightHalf, kColumnWidth},
      {&cmdNetScapeWizard, 10, kRightHalf, kColumnWidth},
  });
  for (const auto& each : kShowHideCaptions) (this->*each.button).Caption(each.caption);
  cmdIEWizard.Caption("IE Cookies to Keep");
  cmdNetScapeWizard.Caption("NetScape Cookies to Keep");
  for (const auto& each : kButtonHandlers) {
    // The pointer is copied into the lambda along with this, so the handler calls the right member
    // on this page.
    auto click = each.click;
    (this->*each.button).Click.Handle([this, click] { (this->*click)(); });
  }
}

// Each pair gets at most one enabled button: "True" enables Show, "False" enables Hide, and any
// other stored text leaves both disabled.
void InternetExplorerPage::CheckShowHide() {
  CRegister registry;
  for (const auto& pair : kShowHidePairs) {
    // A missing value reads as "False", so data never hidden offers Hide and greys out Show; for
    // example, TempP holding "True" enables only Show Passwords.
    std::string hidden =
        registry.REGGetSetting(static_cast<std::int32_t>(HKEY_LOCAL_MACHINE), pair.key, "Hide", "False");
    (this->*pair.show).Enabled(hidden == "True");
    (this->*pair.hide).Enabled(hidden == "False");
  }
}

// The six handlers differ only in the HiddenData kind and in whether the engine hides or shows it.
void InternetExplorerPage::cmdTypedURLsHide_Click() { window().engine().HideData(HiddenData::TypedURLs); }
void InternetExplorerPage::cmdTypedURLsShow_Click() { window().engine().ShowData(HiddenData::TypedURLs); }
void InternetExplorerPage::cmdPasswordsHide_Click() { window().engine().HideData(HiddenData::Passwords); }
void InternetExplorerPage::cmdPasswordsShow_Click() { window().engine().ShowData(HiddenData::Passwords); }
void InternetExplorerPage::cmdFavoritesHide_Click() { window().engine().HideData(HiddenData::Favorites); }
void InternetExplorerPage::cmdFavoritesShow_Click() { window().engine().ShowData(HiddenData::Favorites); }
// The keep-list buttons open the engine's cookie keep list, for Internet Explorer here and for
// Netscape below.
void InternetExplorerPage::cmdIEWizard_Click() {
  window().engine().ShowCookieKeepList(CookieKeepList::InternetExplorer);
}
void InternetExplorerPage::cmdNetScapeWizard_Click() { window().engine().ShowCookieKeepList(CookieKeepList::Netscape); }
