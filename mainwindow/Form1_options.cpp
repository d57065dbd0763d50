// The options store: every section box, the general options, the plug-in
// selection and the DLL lists, under HKLM "SOFTWARE\TESSALY\SETTINGS", all
// as strings. A value that does not fit its control is skipped.
#include <cstdint>
#include <optional>

#include "mainwindow/Form1.h"
#include "mainwindow/section_boxes.h"
#include "platform/runtime/variant.h"
#include "platform/base/cp1252.h"
#include "platform/base/save_and_restore.h"
#include "platform/registry/advapi32.h"
#include "support/CRegister.h"

using namespace platform::forms;

namespace {

constexpr std::int32_t kMachineRoot = static_cast<std::int32_t>(HKEY_LOCAL_MACHINE);
const std::string kSettings = "SOFTWARE\\TESSALY\\SETTINGS";
const std::string kOptions = kSettings + "\\OPTIONS";

// Each box of a section is stored under kSettings\key as a value named by its index, holding the
// box's Value as number text; table order is the order both save and load walk.
struct SectionKey {
  const char* key;
  SectionBoxes boxes;
  bool restored;  // OUTLOOK is written and never read back
};

const SectionKey kSectionKeys[] = {
    {"IE", section_boxes::IE, true},
    {"NETSCAPE", section_boxes::NetScape, true},
    {"OPERA", section_boxes::Opera, true},
    {"AOL", section_boxes::AOL, true},
    {"WINDOWS", section_boxes::Windows, true},
    {"OFFICE", section_boxes::Office, true},
    {"HARDDISK", section_boxes::HardDisk, true},
    {"MSN", section_boxes::MSN, true},
    {"ICQ", section_boxes::ICQ, true},
    {"YAHOO", section_boxes::Yahoo, true},
    {"OUTLOOK", section_boxes::Outlook, false},
};

// Names the value under kOptions and the options-page box it holds.
struct OptionBox {
  const char* value;
  CheckBox OptionsPage::*box;
};

// Save order.
const OptionBox kOptionBoxes[] = {
    {"LoadStartup", &OptionsPage::chkLoadStartUp},        {"CleanStartup", &OptionsPage::chkRunStarted},
    {"CloseAfterClean", &OptionsPage::chkCloseAfterWash}, {"UseShredding", &OptionsPage::chkBleach},
    {"SkipMessages", &OptionsPage::chkSkipMessages},      {"CleanThis", &OptionsPage::chkCleanAll},
};
// Load order of the boxes read before the shredder's pass count.
const char* const kBoxesBeforePasses[] = {"LoadStartup", "CleanStartup", "SkipMessages", "CloseAfterClean",
                                          "UseShredding"};

// Finds an option by its value name; a name not in the table yields the first entry, LoadStartup.
const OptionBox& Option(std::string_view value) {
  for (const auto& option : kOptionBoxes)
    if (value == option.value) return option;
  return kOptionBoxes[0];
}

std::string Flag(bool value) { return value ? "True" : "False"; }

// CBool of a stored text; nothing for text that is no truth value.
std::optional<bool> ParseFlag(const std::string& text) {
  // Case is ignored; other text counts as a number, so "-1" gives true and "0" false, while text
  // that is neither gives nothing.
  if (platform::EqualsNoCase(text, "True")) return true;
  if (platform::EqualsNoCase(text, "False")) return false;
  if (auto number = platform::vb::ParseNumber(text)) return *number != 0;
  return std::nullopt;
}

std::string Index(int i) { return std::to_string(i); }

// Writes Count first and then one value per row, 0 to Count-1; LoadList reads back only as many
// rows as Count says.
void SaveList(CRegister& reg, const std::string& key, const ListBox& list) {
  reg.REGSaveSetting(kMachineRoot, key, "Count", Index(list.ListCount()));
  for (int i = 0; i < list.ListCount(); ++i) reg.REGSaveSetting(kMachineRoot, key, Index(i), list.List(i));
}

// The list is emptied first; a Count that cannot be converted leaves count at 0 and so the list
// empty, and a missing row comes back as an empty item.
void LoadList(CRegister& reg, const std::string& key, ListBox& list) {
  OnErrorResumeNext guard;
  list.Clear();
  int count = 0;
  guard([&] { count = platform::vb::CInt(reg.REGGetSetting(kMachineRoot, key, "Count", "")); });
  for (int i = 0; i < count; ++i) list.AddItem(reg.REGGetSetting(kMachineRoot, key, Index(i), ""));
}

// Stores one True or False per row by index, with no count; the load walks the rows the list has
// at that time.
void SaveSelection(CRegister& reg, const std::string& key, const ListBox& list) {
  for (int i = 0; i < list.ListCount(); ++i) reg.REGSaveSetting(kMachineRoot, key, Index(i), Flag(list.Selected(i)));
}

// fallback stands in for a missing value; text that is no truth value, or a row the list refuses,
// leaves that row's selection as it was.
void LoadSelection(CRegister& reg, const std::string& key, ListBox& list, const std::string& fallback) {
  OnErrorResumeNext guard;
  for (int i = 0; i < list.ListCount(); ++i)
    if (auto flag = ParseFlag(reg.REGGetSetting(kMachineRoot, key, Index(i), fallback)))
      guard([&] { list.Selected(i, *flag); });
}

}  // namespace

void Form1Form::SaveCleanSettings() {
  OnErrorResumeNext guard;
  CRegister reg;
  for (const auto& section : kSectionKeys) {
    auto& boxes = section.boxes(*this);
    for (int i = 0; i < boxes.Count(); ++i)
      reg.REGSaveSetting(kMachineRoot, kSettings + "\\" + section.key, Index(i), Index(boxes(i).Value()));
  }
  SaveSelection(reg, kSettings + "\\BUILTIN", builtInPluginsPage.lstBPI);
  for (const auto& option : kOptionBoxes) {
    if (std::string_view(option.value) == "SkipMessages")  // the pass count sits before it
      reg.REGSaveSetting(kMachineRoot, kOptions, "UseShreddingNom", Index(optionsPage.cmbShredder.ListIndex()));
    reg.REGSaveSetting(kMachineRoot, kOptions, option.value, Index((optionsPage.*option.box).Value()));
  }
  guard([&] { extraPluginsPage.EPI_Save_Settings(); });
  // The same selection goes to a second key; LoadCleanSettings reads both, and this one last.
  SaveSelection(reg, kOptions + "\\BPI", builtInPluginsPage.lstBPI);
  // Drive checks are stored by item index from 1, as True or False; the load walks the same index
  // range.
  for (int i = 1; i < dllSearchPage.lstDllDrives.Count(); ++i)
    reg.REGSaveSetting(kMachineRoot, kOptions + "\\DLLDrives", Index(i),
                       Flag(dllSearchPage.lstDllDrives.Item(i).Checked));
  SaveList(reg, kOptions + "\\DLLFiles", dllSearchPage.lstDllFiles);
  SaveList(reg, kOptions + "\\DLLFolders", dllSearchPage.lstDllFolders);
}

void Form1Form::LoadCleanSettings() {
  OnErrorResumeNext guard;
  CRegister reg;
  // Handlers that write outside the window hold still meanwhile.
  platform::SaveAndRestore loading(loadingOptions_, true);

  // Reads the value, or fallback when it is missing, and sets the box under the guard, so text
  // CInt cannot convert leaves the box as it was.
  auto restoreBox = [&](CheckBox& box, const std::string& key, const std::string& value, const char* fallback) {
    std::string text = reg.REGGetSetting(kMachineRoot, key, value, fallback);
    guard([&] { box.Value(platform::vb::CInt(text)); });
  };
  for (const auto& section : kSectionKeys) {
    if (!section.restored) continue;
    auto& boxes = section.boxes(*this);
    for (int i = 0; i < boxes.Count(); ++i) restoreBox(boxes(i), kSettings + "\\" + section.key, Index(i), "0");
  }
  Refresh();
  LoadSelection(reg, kSettings + "\\BUILTIN", builtInPluginsPage.lstBPI, "True");
  Refresh();
  for (const char* value : kBoxesBeforePasses) restoreBox(optionsPage.*Option(value).box, kOptions, value, "");
  guard([&] {
    // Val takes the leading number, so a missing value gives 0 and selects the first pass count;
    // an index the combo refuses is dropped by the guard.
    double passes = platform::vb::Val(reg.REGGetSetting(kMachineRoot, kOptions, "UseShreddingNom", ""));
    optionsPage.cmbShredder.ListIndex(platform::vb::CInt(passes));
  });
  restoreBox(optionsPage.chkCleanAll, kOptions, "CleanThis", "");
  Refresh();
  // Missing rows read as False here, so this pass decides every row: a row stored True under
  // BUILTIN but absent under BPI ends unselected.
  LoadSelection(reg, kOptions + "\\BPI", builtInPluginsPage.lstBPI, "False");
  Refresh();
  // A drive with no stored value is unchecked.
  for (int i = 1; i < dllSearchPage.lstDllDrives.Count(); ++i)
    if (auto flag = ParseFlag(reg.REGGetSetting(kMachineRoot, kOptions + "\\DLLDrives", Index(i), "False")))
      dllSearchPage.lstDllDrives.Item(i).Checked = *flag;
  Refresh();
  LoadList(reg, kOptions + "\\DLLFiles", dllSearchPage.lstDllFiles);
  Refresh();
  LoadList(reg, kOptions + "\\DLLFolders", dllSearchPage.lstDllFolders);
  Refresh();
}

void Form1Form::WhileLoadingOptions(const std::function<void()>& show) {
  // The callback runs with loadingOptions_ raised, so the language and skin choosers do not store
  // what it displays; the earlier value comes back when it returns.
  platform::SaveAndRestore raised(loadingOptions_, true);
  show();
}
