#include "tuning/VLTfrmMain.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <string>

#include "platform/forms/strings.h"
#include "support/language_packs.h"
#include "support/main_window_link.h"
#include "support/skins.h"
#include "tuning/VLTfrmAdvancedMode.h"
#include "tuning/VLTfrmBackUp.h"
#include "tuning/VLTfrmMainSettings.h"
#include "tuning/VLTfrmNetPingerSettings.h"
#include "tuning/VLTfrmRamConfiguration.h"
#include "tuning/VLTfrmSystemStatus.h"
#include "tuning/VLTfrmWizardMode.h"
#include "tuning/control_panel.h"
#include "tuning/os_version.h"
#include "tuning/suite_page.h"
#include "tuning/suite_registry.h"
#include "tuning/suite_settings.h"
#include "tuning/tcp_profile.h"
#include "tuning/whole_number.h"

using namespace platform::forms;

namespace {

struct ButtonDesign {
  ControlArray<CommandButton>* array;
  int index;
  const char* caption;
};

// The window's corner where it was last closed, when that still lies on
// the screen with room for the window.
std::optional<std::pair<float, float>> RememberedCorner(float width, float height) {
  std::optional<std::int32_t> left =
      tuning::WholeNumber(tuning::GetSettingHKLM(tuning::kWindowSettingsKey, "Left", ""));
  std::optional<std::int32_t> top = tuning::WholeNumber(tuning::GetSettingHKLM(tuning::kWindowSettingsKey, "Top", ""));
  if (!left || !top) return std::nullopt;
  float x = static_cast<float>(*left), y = static_cast<float>(*top);
  if (x < 0 || y < 0 || x + width > Screen.Width() || y + height > Screen.Height()) return std::nullopt;
  return std::pair{x, y};
}

// Unloads a page when it is loaded, without creating it.
template <class Page>
void UnloadPage() {
  if (IsLoaded<Page>()) Unload(DefaultInstance<Page>());
}

}  // namespace

VLTfrmMainForm::VLTfrmMainForm() : Form("VLTfrmMain") {
  Caption("Velotune");
  Design();
  TSY_ON_ARRAY(cmdVelotune, Click, cmdVelotune_Click);
  TSY_ON_ARRAY(cmdSystemSettings, Click, cmdSystemSettings_Click);
  TSY_ON_ARRAY(cmdRamBooster, Click, cmdRamBooster_Click);
  TSY_ON_ARRAY(cmdNetPinger, Click, cmdNetPinger_Click);
  cmdMainSettings.Click.Handle([this] { cmdMainSettings_Click(); });
}

void VLTfrmMainForm::Design() {
  const ButtonDesign buttons[] = {
      {&cmdVelotune, 1, "Wizard Mode111"},
      {&cmdVelotune, 2, "Advanced Mode"},
      {&cmdVelotune, 3, "Backup"},
      {&cmdSystemSettings, 1, "Internet Settings"},
      {&cmdSystemSettings, 2, "System Properties"},
      {&cmdSystemSettings, 3, "Modem Settings"},
      {&cmdSystemSettings, 4, "Network Settings"},
      {&cmdRamBooster, 1, "System Status"},
      {&cmdRamBooster, 2, "Ram Configuration"},
      {&cmdNetPinger, 1, "Ping Settings"},
  };
  // A column of buttons beside the frame that hosts the pages.
  constexpr float kInset = 120, kButtonWidth = 2160, kButtonHeight = 375, kPitch = 420;
  float top = kInset;
  for (const ButtonDesign& button : buttons) {
    CommandButton& member = button.array->Load(button.index);
    member.Caption(button.caption);
    member.Move(kInset, top, kButtonWidth, kButtonHeight);
    top += kPitch;
  }
  cmdMainSettings.Caption("Main Settings");
  cmdMainSettings.Move(kInset, top, kButtonWidth, kButtonHeight);
  const float frameLeft = 2 * kInset + kButtonWidth;
  framChildWindow.Move(frameLeft, kInset, 6300, 4800);
  // The window ends a margin after the taller of the column and the page.
  const float height = std::max(top + kPitch, kInset + 4800 + kInset);
  // The skin's labels carry no text: they lie at the column's foot and take
  // no room (left unplaced they would be stacked below everything).
  for (platform::activex::SkinLabel* label : {&SkinLabel2, &SkinLabel3, &SkinLabel4})
    label->Move(kInset, top, kButtonWidth, 0);
  const float width = frameLeft + 6300 + kInset;
  // The skin's background behind the column and the frame alike.
  SkinFrame1.Move(0, 0, width, height);
  // Unplaced, the window opens over the one that opened it.
  Move(0, 0, width, height);
}

void VLTfrmMainForm::ShowChildForm(Form& page) {
  SetParent(page.hWnd(), framChildWindow.hWnd());
  // A page merely covered by a smaller one would stay live around it and
  // within reach of Tab: the frame shows one page at a time.
  for (Form* other : LoadedForms())
    if (other != &page && GetParent(other->hWnd()) == framChildWindow.hWnd() && other->Visible()) other->Hide();
  page.Show();
  framChildWindow.ZOrder(0);
}

void VLTfrmMainForm::Form_Load() {
  ApplyLanguage(*this);
  std::string skin = LCase(tuning::CurrentSkinName());
  if (skin == "skin1")
    BackColor(0);
  else if (skin == "skin2")
    BackColor(0xFFFFFF);
  ApplySkinToControls(*this);
  // The back colour shows nowhere: the skin's page colour lies behind the
  // buttons and around every page, as on the pages themselves.
  MainWindow().SkinControl().ApplySkinObject(SkinFrame1.hWnd(), "Form");
  framChildWindow.ZOrder(0);
  if (auto corner = RememberedCorner(Width(), Height())) Move(corner->first, corner->second);
  tuning::DetectOSVersion();
  for (int k = 0; k < tuning::kPresetCount; ++k) tuning::LoadPreset(k);
  VLTfrmWizardMode();
  VLTfrmAdvancedMode();
  VLTfrmBackUp();
  VLTfrmNetPingerSettings();
  VLTfrmSystemStatus();
  VLTfrmRamConfiguration();
  // The opener's Show follows this load, so the window shows all the same.
  if (VLTfrmMainSettings().chkRunProgramMini.Value() == vbChecked) Hide();
  ShowChildForm(VLTfrmWizardMode());
}

void VLTfrmMainForm::Form_Unload(int& Cancel) {
  tuning::SaveSettingHKLM(tuning::kWindowSettingsKey, "Left", std::to_string(static_cast<long>(Left())));
  tuning::SaveSettingHKLM(tuning::kWindowSettingsKey, "Top", std::to_string(static_cast<long>(Top())));
  UnloadPage<VLTfrmWizardModeForm>();
  UnloadPage<VLTfrmAdvancedModeForm>();
  UnloadPage<VLTfrmBackUpForm>();
  UnloadPage<VLTfrmNetPingerSettingsForm>();
  // The status page owns the usage object the RAM page reads: it goes last.
  UnloadPage<VLTfrmRamConfigurationForm>();
  UnloadPage<VLTfrmMainSettingsForm>();
  UnloadPage<VLTfrmSystemStatusForm>();
}

void VLTfrmMainForm::cmdVelotune_Click(int Index) {
  switch (Index) {
    case 1: return ShowChildForm(VLTfrmWizardMode());
    case 2: return ShowChildForm(VLTfrmAdvancedMode());
    case 3: VLTfrmBackUp().intializeList(); return ShowChildForm(VLTfrmBackUp());
    default: MsgBox("Nothandeled", vbOKOnly);
  }
}

void VLTfrmMainForm::cmdSystemSettings_Click(int Index) {
  switch (Index) {
    case 1: tuning::OpenInternetOptions(); break;
    case 2: tuning::OpenSystemProperties(); break;
    case 3: tuning::OpenModemSettings(); break;
    case 4: tuning::OpenNetworkSettings(); break;
    default: MsgBox("Not handeled", vbOKOnly);
  }
}

void VLTfrmMainForm::cmdRamBooster_Click(int Index) {
  switch (Index) {
    case 1: return ShowChildForm(VLTfrmSystemStatus());
    case 2: return ShowChildForm(VLTfrmRamConfiguration());
    default: MsgBox("Not handeled yet", vbOKOnly);
  }
}

void VLTfrmMainForm::cmdNetPinger_Click(int Index) {
  if (Index == 1) return ShowChildForm(VLTfrmNetPingerSettings());
  MsgBox("Nothandeled", vbOKOnly);
}

void VLTfrmMainForm::cmdMainSettings_Click() { ShowChildForm(VLTfrmMainSettings()); }

VLTfrmMainForm& VLTfrmMain() { return DefaultInstance<VLTfrmMainForm>(); }
