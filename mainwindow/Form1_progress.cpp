// Progress of a cleaning run: item counts before the run, and the two bars
// and two size labels after each item.
#include <algorithm>

#include "mainwindow/Form1.h"
#include "mainwindow/section_boxes.h"
#include "platform/runtime/conversions.h"

using namespace platform::forms;

namespace {

double Sum(const ControlArray<CheckBox>& boxes) {
  double sum = 0;
  for (int i = 0; i < boxes.Count(); ++i) sum += boxes(i).Value();  // a greyed box counts 2
  return sum;
}

// The page boxes each section's items to do are counted from; the plug-in
// sections count their lists' ticked rows.
struct CountedBoxes {
  CleanSection section;
  SectionBoxes boxes;
};

const CountedBoxes kCountedBoxes[] = {
    {CleanSection::IE, section_boxes::IE},
    {CleanSection::NetScape, section_boxes::NetScape},
    {CleanSection::Opera, section_boxes::Opera},
    {CleanSection::AOL, section_boxes::AOL},
    {CleanSection::Windows, section_boxes::Windows},
    {CleanSection::Office, section_boxes::Office},
    {CleanSection::HardDisk, section_boxes::HardDisk},
    {CleanSection::MSN, section_boxes::MSN},
    {CleanSection::ICQ, section_boxes::ICQ},
    {CleanSection::Yahoo, section_boxes::Yahoo},
};

// Bars take whole percentages in 0..100.
float BarValue(double percent) {
  return static_cast<float>(platform::vb::RoundHalfEven(std::clamp(percent, 0.0, 100.0)));
}

}  // namespace

void Form1Form::CalcCleanSessions() {
  progress.Clear();
  for (const auto& counted : kCountedBoxes) progress[counted.section].toDo = Sum(counted.boxes(*this));
  for (int i = 1; i <= extraPluginsPage.LSTEPI.Count(); ++i)
    if (extraPluginsPage.LSTEPI.Item(i).Checked) progress[CleanSection::Extra].toDo += 1;
  for (int i = 0; i < builtInPluginsPage.lstBPI.ListCount(); ++i)
    if (builtInPluginsPage.lstBPI.Selected(i)) progress[CleanSection::BuiltIn].toDo += 1;
}

void Form1Form::CalcProg(const std::string& tag) { ShowProgress(SectionOfProgressTag(tag)); }

void Form1Form::CountItemDone(CleanSection section) {
  progress[section].done += 1;
  ShowProgress(section);
}

void Form1Form::ShowProgress(std::optional<CleanSection> section) {
  resultPage.prgCurrent.Value(BarValue(section ? progress.SectionPercent(*section) : 0));
  resultPage.prgTotal.Value(BarValue(progress.RunPercent()));
  resultPage.lblTotalSize.Caption(platform::vb::CStr(RestoredSize) + " Bytes");
  Refresh();
  resultPage.lblCurrentSize.Caption(platform::vb::CStr(RestoredSize - PreSize) + " Bytes");
  Refresh();
}
