#pragma once
// The options page: start-up, shredding, messages, skin and language. The
// options store keeps the boxes; the page keeps them consistent and writes
// the choices that live outside the store (the log-on entry, the skin and
// the language).
#include <string>

#include "mainwindow/pages/main_window_page.h"

class OptionsPage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_Options);
  TSY_CONTROL_IN(CheckBox, chkLoadStartUp, Frame_Options);
  TSY_CONTROL_IN(CheckBox, chkRunStarted, Frame_Options);
  TSY_CONTROL_IN(CheckBox, chkCloseAfterWash, Frame_Options);
  TSY_CONTROL_IN(CheckBox, chkBleach, Frame_Options);
  TSY_CONTROL_IN(ComboBox, cmbShredder, Frame_Options);
  TSY_CONTROL_IN(CheckBox, chkSkipMessages, Frame_Options);
  TSY_CONTROL_IN(CheckBox, chkCleanAll, Frame_Options);
  TSY_CONTROL_IN(ComboBox, cmb_skin, Frame_Options);
  TSY_CONTROL_IN(ImageCombo, cmb_lang, Frame_Options);
  // The language combo's flag pictures, each tagged with its language.
  TSY_CONTROL(ImageList, imgFlags);
  TSY_CONTROL_IN(Label, lblRestart, Frame_Options);

  platform::forms::Frame& PageFrame() override { return Frame_Options; }
  void Design() override;

  // Handlers the options store raises as it restores the boxes.
  void chkCleanAll_Click();
  void chkLoadStartUp_Click();
  void chkRunStarted_Click();
  void cmb_lang_Click();
  void cmb_skin_Click();
  // The last flag image whose tag is `language` (case ignored); 0 for none.
  int FindFlagImage(const std::string& language);
  // The program's own log-on command with `switchText` (" /STARTUP" ...).
  std::string StartupCommand(const char* switchText) const;

  // Start-up steps of the window.
  // Lists in cmb_lang every language file of "\languages", with its flag.
  void FillLanguageList();
  void SelectLanguageItem(const std::string& language);
  // Lists in cmb_skin the skins whose files are installed ("Skin1" always).
  void OfferInstalledSkins();
  // Shows the stored skin in cmb_skin; a name it does not offer shows "Skin1".
  void SelectSkinItem(const std::string& skin);

 private:
  // Applies a start-up box's click: writes its entry, clears the other box.
  void StartupBoxClicked(platform::forms::CheckBox& box, platform::forms::CheckBox& other, const char* ownSwitch,
                         const char* otherSwitch);

  bool settingStartupBox_ = false;  // a start-up box is being changed by code
};
