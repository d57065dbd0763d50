// The DLL search's matches under the chosen rule, and what can be done with
// the checked ones: an archive of them, or their deletion (after an
// optional archive, and never when that archive failed).
#include "mainwindow/pages/dll_result_page.h"

#include <unordered_map>

#include "mainwindow/Form1.h"
#include "mainwindow/page_texts.h"
#include "mainwindow/pages/page_grid.h"
#include "support/system_folders.h"

using namespace platform::forms;

namespace {

struct Column {
  const char* header;
  float width;  // twips
};

// The result list's columns; the fifth is the search's work mark.
const Column kDllColumns[] = {{"Name", 1400}, {"Version", 1100}, {"Size", 900}, {"Path", 3000}, {"", 0}};
constexpr int kPathColumn = 3;

const char* const kRuleCaptions[] = {"Name", "Name + Version", "Name + Version + Size"};

// Rule 2 compares sizes as the single-precision numbers the records keep:
// above 16 MiB two lengths may count as equal.
bool Matches(int rule, const DllRecord& system, const DllRecord& other) {
  if (system.name != other.name) return false;
  if (rule >= 1 && system.version != other.version) return false;
  return rule < 2 || static_cast<float>(system.size) == static_cast<float>(other.size);
}

}  // namespace

void DllResultPage::Design() {
  using namespace page_grid;
  Place({
      // The count and the two actions beside the Back button, the matches,
      // the rule and Select All under them.
      {&cmdBack, 0, kInset, kBackWidth},
      {&lblDLLsFound, 0, kInset + 1200, 1300},
      {&Command8, 0, kButtonColumn - kButtonWidth - 60, kButtonWidth},
      {&CmdDeleteDlls, 0, kButtonColumn, kButtonWidth},
      {&lstDlls, 1, kInset, kFull, 10},
      {&redundantlst, 1, kInset, kFull, 10},
      {&optDll(0), 11, kInset, 960},
      {&optDll(1), 11, kInset + 1020, 1860},
      {&optDll(2), 11, kInset + 2940, kInnerWidth - 2940},
      {&chkDLLSelectAll, 12, kInset, 1500},
  });

  Frame_DllResult.Caption("DLLs Found");
  for (ListView* list : {&lstDlls, &redundantlst}) {
    list->View(3);
    list->FullRowSelect(true);
    for (const auto& column : kDllColumns) list->AddColumn(std::nullopt, "", column.header, column.width);
  }
  lstDlls.Checkboxes(true);
  redundantlst.Visible(false);
  for (int i = 0; i < optDll.Count(); ++i) optDll(i).Caption(kRuleCaptions[i]);
  optDll(0).Value(true);
  chkDLLSelectAll.Caption("Select All");
  Command8.Caption("Backup");
  Command8.Enabled(false);
  CmdDeleteDlls.Caption("Delete");

  optDll.Handle(&OptionButton::Click, [this](int index) { optDll_Click(index); });
  TSY_ON(chkDLLSelectAll, Click, chkDLLSelectAll_Click);
  TSY_ON(CmdDeleteDlls, Click, CmdDeleteDlls_Click);
  TSY_ON(Command8, Click, Command8_Click);
}

int DllResultPage::DllRule() {
  for (int i = 0; i < optDll.Count(); ++i)
    if (optDll(i).Value()) return i;
  return 0;
}

// Every rule change groups and checks the registrations again, so a
// registered COM server never comes back as a candidate; the count shown
// is the list's after that check.
void DllResultPage::ListDllMatches() {
  Form1Form& form = window();
  lstDlls.Clear();
  int rule = DllRule();
  // The other records of each name, in their order: each system record
  // meets only the records that can match it.
  std::unordered_map<std::string, std::vector<const DllRecord*>> othersNamed;
  for (const DllRecord& other : form.otherDlls) othersNamed[other.name].push_back(&other);
  for (const DllRecord& system : form.systemDlls) {
    auto named = othersNamed.find(system.name);
    if (named == othersNamed.end()) continue;
    for (const DllRecord* found : named->second) {
      const DllRecord& other = *found;
      if (!Matches(rule, system, other)) continue;
      ListItem& row = lstDlls.Add(std::nullopt, "", other.name);
      row.SubItems(1, other.version);
      row.SubItems(2, SingleText(other.size));
      row.SubItems(kPathColumn, other.path);
    }
  }
  OnErrorResumeNext guard;
  guard([&] { form.tools().DropRegisteredServers(lstDlls, redundantlst, g_WindowsDir); });
  Command8.Enabled(lstDlls.Count() > 0);
  lblDLLsFound.Caption(std::to_string(lstDlls.Count()) + " DLLs Found");
}

std::vector<std::string> DllResultPage::CheckedPaths() {
  std::vector<std::string> paths;
  for (int i = 1; i <= lstDlls.Count(); ++i)
    if (lstDlls.Item(i).Checked) paths.push_back(lstDlls.Item(i).SubItems(kPathColumn));
  return paths;
}

void DllResultPage::optDll_Click(int) { ListDllMatches(); }

void DllResultPage::chkDLLSelectAll_Click() {
  bool check = chkDLLSelectAll.Value() == vbChecked;
  for (int i = 1; i <= lstDlls.Count(); ++i) lstDlls.Item(i).Checked = check;
}

void DllResultPage::CmdDeleteDlls_Click() {
  if (lstDlls.Count() == 0) {
    MsgBox("There is no item to delete!!", vbOKOnly);
    return;
  }
  if (MsgBox("Are you sure you want to delete this DLL filse?", vbYesNo) != vbYes) return;
  if (MsgBox("Do you want to create a backup before deleteing?", vbYesNo) == vbYes &&
      !window().dllBackupsPage.SaveBackUps())
    return;
  int notCopied = 0;
  OnErrorResumeNext guard;
  guard([&] { window().tools().DeleteCheckedDllRows(lstDlls, kPathColumn, "", notCopied); });
  Command8.Enabled(lstDlls.Count() > 0);
  lblDLLsFound.Caption(std::to_string(lstDlls.Count()) + " DLLs Found");
}

void DllResultPage::SetResultButtons(bool enabled) {
  Command8.Enabled(enabled);
  CmdDeleteDlls.Enabled(enabled);
  chkDLLSelectAll.Enabled(enabled);
  for (int i = 0; i < optDll.Count(); ++i) optDll(i).Enabled(enabled);
}

void DllResultPage::Command8_Click() {
  bool anyChecked = false;
  for (int i = 1; i <= lstDlls.Count(); ++i) anyChecked = anyChecked || lstDlls.Item(i).Checked;
  if (!anyChecked) {
    MsgBox("No DLLs selected!!", vbOKOnly);
    return;
  }
  Form1Form& form = window();
  form.StopBackNow = false;
  SetResultButtons(false);
  form.HideAllFrames();
  form.dllBackupsPage.SaveBackUps();
  form.StopBackNow = true;
  SetResultButtons(true);
  form.ShowThatFrame2(form.Frame2_OPTIMIZATION);
}
