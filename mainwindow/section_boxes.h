#pragma once
// Each cleaning section's boxes, reached through the page that holds them:
// the run, its item count, the options store and the section buttons list
// the sections in tables of these.
#include "mainwindow/Form1.h"

using SectionBoxes = platform::forms::ControlArray<platform::forms::CheckBox>& (*)(Form1Form&);

namespace section_boxes {

template <auto page, auto boxes>
platform::forms::ControlArray<platform::forms::CheckBox>& On(Form1Form& window) {
  return (window.*page).*boxes;
}

inline constexpr SectionBoxes Windows = On<&Form1Form::windowsPage, &WindowsPage::chkWindows>;
inline constexpr SectionBoxes HardDisk = On<&Form1Form::hardDiskPage, &HardDiskPage::chkHardDisk>;
inline constexpr SectionBoxes Office = On<&Form1Form::officePage, &OfficePage::chkOffice>;
inline constexpr SectionBoxes Outlook = On<&Form1Form::officePage, &OfficePage::chkOutlook>;
inline constexpr SectionBoxes Opera = On<&Form1Form::operaPage, &OperaPage::chkOpera>;
inline constexpr SectionBoxes Yahoo = On<&Form1Form::yahooPage, &YahooPage::chkYahoo>;
inline constexpr SectionBoxes ICQ = On<&Form1Form::icqPage, &IcqPage::chkICQ>;
inline constexpr SectionBoxes MSN = On<&Form1Form::msnPage, &MsnPage::chkMSN>;
inline constexpr SectionBoxes AOL = On<&Form1Form::aolPage, &AolPage::chkAOL>;
inline constexpr SectionBoxes IE = On<&Form1Form::iePage, &InternetExplorerPage::chkIE>;
inline constexpr SectionBoxes NetScape = On<&Form1Form::netscapePage, &NetscapePage::chkNetScape>;

}  // namespace section_boxes
