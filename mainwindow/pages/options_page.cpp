// The options page. The two start-up boxes: at most one is ticked; each
// click moves the program's own Run value between "Run" and "Run-" in both
// hives, with the switch of the ticked box. A box cleared by the other's
// handler, and the boxes the options store restores at start-up, write
// nothing: the live value always carries the ticked box's switch.
// The language and skin choosers: both choices are per-user settings read
// at the next start; the language also goes to the skin movie through
// "\Skin2\Lang.ini". A language is named by its file name without the
// final ".ini", so every listed language loads its own file.
#include "mainwindow/pages/options_page.h"

#include "mainwindow/Form1.h"
#include "mainwindow/pages/page_grid.h"
#include "mainwindow/skin_files.h"
#include "platform/base/cp1252.h"
#include "platform/base/save_and_restore.h"
#include "platform/files/file_system_object.h"
#include "platform/files/runtime_files.h"
#include "platform/profile/profile.h"
#include "support/path_helpers.h"

using namespace platform::forms;

namespace {

constexpr const char* kLoadSwitch = " /STARTUP";
constexpr const char* kCleanSwitch = " /STARTRUN";

constexpr const char* kLanguageExtension = ".ini";
constexpr const char* kDefaultSkin = "Skin1";

// The flags the combo is designed with, by language.
const char* const kFlagTags[] = {"English"};

// The language a file in "\languages" names; "" for a name the pattern's
// short-name match let through without a final ".ini".
std::string LanguageOfFile(const std::string& fileName) {
  std::size_t length = fileName.size(), extension = std::char_traits<char>::length(kLanguageExtension);
  if (length <= extension || !platform::EqualsNoCase(fileName.substr(length - extension), kLanguageExtension))
    return "";
  return fileName.substr(0, length - extension);
}

}  // namespace

void OptionsPage::Design() {
  using namespace page_grid;
  chkLoadStartUp.Caption("Load with windows startup");
  chkRunStarted.Caption("Clean with windows startup");
  chkCloseAfterWash.Caption("Close after cleaning");
  chkBleach.Caption("Use shredder");
  // A pass count is one of the list's, never typed: the list alone holds it.
  cmbShredder.Style(2);
  for (int passes = 1; passes <= 9; ++passes) cmbShredder.AddItem(std::to_string(passes));
  cmbShredder.ListIndex(0);
  chkSkipMessages.Caption("Show Popup Messages");
  chkCleanAll.Caption("Clean all sections.");
  cmb_skin.Style(2);
  // Fields no label names are named by their tips, as assistive
  // technology reads them.
  cmbShredder.ToolTipText("Shredder passes");
  cmb_skin.ToolTipText("Skin");
  cmb_lang.ToolTipText("Language");
  Place({
      {&chkLoadStartUp, 0, kInset, kFull},
      {&chkRunStarted, 1, kInset, kFull},
      {&chkCloseAfterWash, 2, kInset, kFull},
      {&chkBleach, 3, kInset, 1800},
      {&cmbShredder, 3, kInset + 1860, 900},
      {&chkSkipMessages, 4, kInset, kFull},
      {&chkCleanAll, 5, kInset, kFull},
      {&cmb_skin, 7, kInset, 1800},
      {&cmb_lang, 8, kInset, 1800},
      {&lblRestart, 9, kInset, kFull, 2},
  });
  TSY_ON(chkCleanAll, Click, chkCleanAll_Click);
  TSY_ON(chkLoadStartUp, Click, chkLoadStartUp_Click);
  TSY_ON(chkRunStarted, Click, chkRunStarted_Click);
  for (const char* tag : kFlagTags) imgFlags.Add(std::nullopt, "", tag);
  lblRestart.Caption("The program shuld be restarted to apply the new settings");
  TSY_ON(cmb_lang, Click, cmb_lang_Click);
  TSY_ON(cmb_skin, Click, cmb_skin_Click);
}

// The movie offers its start button only while clean-all is clear.
void OptionsPage::chkCleanAll_Click() {
  window().FL.SetVariable("_root.StartCleaningButton", std::to_string(1 - chkCleanAll.Value()));
}

// The path is quoted: unquoted, a path with blanks would be resolved by trial.
std::string OptionsPage::StartupCommand(const char* switchText) const {
  return "\"" + AppPathFile(App.EXEName() + ".exe") + "\"" + switchText;
}

void OptionsPage::chkLoadStartUp_Click() {
  StartupBoxClicked(chkLoadStartUp, chkRunStarted, kLoadSwitch, kCleanSwitch);
}

void OptionsPage::chkRunStarted_Click() { StartupBoxClicked(chkRunStarted, chkLoadStartUp, kCleanSwitch, kLoadSwitch); }

// Only a tick (1) switches the entry on; a grey box counts as cleared.
void OptionsPage::StartupBoxClicked(CheckBox& box, CheckBox& other, const char* ownSwitch, const char* otherSwitch) {
  if (window().loadingOptions() || settingStartupBox_) return;
  SystemTools& tools = window().tools();
  const std::string& title = App.Title();
  if (box.Value() != vbChecked) {
    tools.DisableStartupEntry(StartupCommand(ownSwitch), title);
    return;
  }
  tools.DisableStartupEntry(StartupCommand(otherSwitch), title);
  tools.EnableStartupEntry(StartupCommand(ownSwitch), title);
  {
    platform::SaveAndRestore setting(settingStartupBox_, true);
    other.Value(vbUnchecked);
  }
  other.Refresh();
}

void OptionsPage::FillLanguageList() {
  for (std::string file = platform::vb::Dir(App.Path() + "\\languages\\*" + kLanguageExtension); !file.empty();
       file = platform::vb::Dir()) {
    std::string language = LanguageOfFile(file);
    if (!language.empty()) cmb_lang.Add(std::nullopt, "", language, FindFlagImage(language));
  }
}

int OptionsPage::FindFlagImage(const std::string& language) {
  int found = 0;
  for (int i = 1; i <= imgFlags.Count(); ++i)
    if (platform::EqualsNoCase(imgFlags.ListImages(i).Tag, language)) found = i;
  return found;
}

void OptionsPage::SelectLanguageItem(const std::string& language) {
  for (int i = 1; i <= cmb_lang.Count(); ++i) {
    ComboItem& item = cmb_lang.ComboItems(i);
    if (platform::EqualsNoCase(item.Text, language)) {
      cmb_lang.SelectedItem(&item);
      return;
    }
  }
}

// The first skin stays offered even without its files: it is the one any
// other choice falls back to.
void OptionsPage::OfferInstalledSkins() {
  cmb_skin.Clear();
  for (const std::string& skin : OfferedSkins()) cmb_skin.AddItem(skin);
}

// Showing the stored choice writes nothing back.
void OptionsPage::SelectSkinItem(const std::string& skin) {
  window().WhileLoadingOptions([&] {
    for (int i = 0; i < cmb_skin.ListCount(); ++i) {
      if (platform::EqualsNoCase(cmb_skin.List(i), skin)) {
        cmb_skin.ListIndex(i);
        return;
      }
    }
    cmb_skin.Text(kDefaultSkin);
  });
}

// The movie reads "&strLanguage=<name>&" as a variable list; the folder is
// made when missing, and a file that still cannot be written is reported.
void OptionsPage::cmb_lang_Click() {
  if (window().loadingOptions()) return;
  std::string language = cmb_lang.Text();
  SaveSetting("tsy", "lang", "lang", language);
  std::string folder = App.Path() + "\\Skin2";
  OnErrorResumeNext guard;
  guard([&] {
    platform::scripting::FileSystemObject fso;
    if (!fso.FolderExists(folder)) fso.CreateFolder(folder);
  });
  std::string file = folder + "\\Lang.ini";
  if (!WritePrivateProfileStringA("Lang", "&strLanguage", (language + "&").c_str(), file.c_str()))
    MsgBox("The language could not be written to " + file + ".", vbOKOnly);
}

void OptionsPage::cmb_skin_Click() {
  if (window().loadingOptions()) return;
  SaveSetting("tsy", "skin", "skin", cmb_skin.Text());
}
