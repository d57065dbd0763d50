/*
 * Settings page for a timed ping, stored under the pinger settings key and mirrored into
 * tuning::PingerHost and PingerIntervalText. LoadPingerSettings fills the controls from storage,
 * and SavePingerSettings writes them back; both end in TakePingerTarget, which fixes the host and
 * tick count the pinger uses, so edits reach the pinger only after Save. tmrPinger counts ticks
 * and pings every intervalMinutes_ ticks; Ping Now pings at once, and the pinging_ flag lets one
 * ping run at a time. SetChanged keeps the Save button in step with unsaved edits.
 */
#include "tuning/VLTfrmNetPingerSettings.h"

#include <algorithm>

#include "platform/base/save_and_restore.h"
#include "platform/runtime/conversions.h"
#include "tuning/VLTmdlPing.h"
#include "tuning/design_cells.h"
#include "tuning/message_turns.h"
#include "tuning/stored_settings.h"
#include "tuning/whole_number.h"
#include "tuning/suite_page.h"
#include "tuning/suite_registry.h"
#include "tuning/suite_settings.h"

using namespace platform::forms;

namespace tuning {
// Written only by TakePingerTarget; both the timer and Ping Now ping PingerHost.
std::string PingerHost;
std::string PingerIntervalText;
}  // namespace tuning

namespace {

constexpr int kIntervalEntries = 60;
constexpr int kDefaultIntervalPosition = 5;
constexpr std::int32_t kPingTimeoutMs = 10000;
constexpr int kYieldsBeforePingNow = 6;
// Display text only: in automatic mode the ping goes to kDefaultPingHost.
constexpr const char* kAutomaticHostText = "Automatic";
// Automatic mode pings every six timer minutes, whatever the list shows.
constexpr const char* kAutomaticIntervalText = "5";

// Ticks between pings: the interval text's number of minutes plus one. One
// rule for loading and saving, so automatic mode keeps its six minutes.
std::int16_t IntervalFromText(const std::string& text) {
  // Any text yields 1..60 ticks: "5" gives 6, list position 4 gives 5, and an unselected list
  // ("-1") or text without a leading number gives 1.
  return static_cast<std::int16_t>(std::clamp(static_cast<int>(platform::vb::Val(text)), 0, kIntervalEntries - 1) + 1);
}

}  // namespace

// Twips: the description and the switch, the configuration frame (its rows
// placed inside it), then the two buttons along the bottom.
void VLTfrmNetPingerSettingsForm::Design() {
  Move(0, 0, 6300, 4800);
  tuning::PlaceCells({
      {lblDescription, 120, 120, 6000, 900},
      {chkDoPinging, 120, 1080, 3000, 285},
      {frameConfiguration, 120, 1440, 6000, 2520},
      {optAuto, 120, 300, 2700, 285},
      {optManual, 3000, 300, 2700, 285},
      {lblPingHost, 120, 720, 1200, 285},
      {txtPingHost, 1440, 720, 4320, 315},
      {lblPingInterval, 120, 1200, 1200, 285},
      {cmbPingInterval, 1440, 1200, 1500, 315},
      {chkSound, 120, 1740, 4000, 285},
      {cmdPingNow, 2940, 4140, 1440, 375},
      {cmdSave, 4560, 4140, 1440, 375},
  });
}

VLTfrmNetPingerSettingsForm::VLTfrmNetPingerSettingsForm() : Form("VLTfrmNetPingerSettings") {
  Caption("Ping Settings");
  lblDescription.Caption(
      "The PING utility helps to keep you from getting your modem connection disconnected by your service provider. "
      "While it is enabled it sends one echo request to the host at the chosen interval.");
  chkDoPinging.Caption("Enable Pinger");
  frameConfiguration.Caption("Configuration");
  optAuto.Caption("Automatic Mode");
  optManual.Caption("Manual Mode");
  lblPingHost.Caption("Host:");
  lblPingInterval.Caption("Interval:");
  cmbPingInterval.Style(2);
  chkSound.Caption("Play &Sound at Ping");
  cmdPingNow.Caption("Ping &Now");
  cmdSave.Caption("&Save");
  // 65535 ms, about 65.5 s, is the tick that the interval counts.
  tmrPinger.Interval(65535);
  Design();
  TSY_ON(chkDoPinging, Click, chkDoPinging_Click);
  TSY_ON(optAuto, Click, optAuto_Click);
  TSY_ON(optManual, Click, optManual_Click);
  TSY_ON(txtPingHost, Change, txtPingHost_Change);
  TSY_ON(cmbPingInterval, Click, cmbPingInterval_Click);
  TSY_ON(chkSound, Click, chkSound_Click);
  TSY_ON(cmdPingNow, Click, cmdPingNow_Click);
  TSY_ON(cmdSave, Click, cmdSave_Click);
  TSY_ON(tmrPinger, TimerEvent, tmrPinger_Timer);
}

void VLTfrmNetPingerSettingsForm::SetChanged(bool changed) {
  settingsChanged_ = changed;
  cmdSave.Enabled(changed);
}

void VLTfrmNetPingerSettingsForm::Form_Load() {
  tuning::ApplySuitePageLook(*this);
  cmbPingInterval.Clear();
  for (int minutes = 1; minutes <= kIntervalEntries; ++minutes)
    cmbPingInterval.AddItem(std::to_string(minutes) + " min.");
  cmdSave.Enabled(false);
  LoadPingerSettings();
  tmrPinger.Enabled(chkDoPinging.Value() == vbChecked);
}

void VLTfrmNetPingerSettingsForm::TakePingerTarget() {
  if (optAuto.Value()) {
    tuning::PingerHost = tuning::kDefaultPingHost;
    tuning::PingerIntervalText = kAutomaticIntervalText;
  } else {
    tuning::PingerHost = txtPingHost.Text();
    // The list position is taken, not the minutes shown: "5 min." is position 4, which becomes 5
    // ticks.
    tuning::PingerIntervalText = std::to_string(cmbPingInterval.ListIndex());
  }
  intervalMinutes_ = IntervalFromText(tuning::PingerIntervalText);
}

void VLTfrmNetPingerSettingsForm::LoadPingerSettings() {
  using tuning::kNetPingerSettingsKey;
  chkDoPinging.Value(tuning::StoredCheckValue(kNetPingerSettingsKey, chkDoPinging.Name()));
  bool automatic = tuning::StoredBoolean(kNetPingerSettingsKey, optAuto.Name(), true);
  bool manual = tuning::StoredBoolean(kNetPingerSettingsKey, optManual.Name(), false);
  if (automatic == manual) automatic = true, manual = false;  // exactly one of the pair
  optAuto.Value(automatic);
  optManual.Value(manual);
  txtPingHost.Text(tuning::GetSettingHKLM(kNetPingerSettingsKey, txtPingHost.Name(), tuning::kDefaultPingHost));
  auto position = tuning::WholeNumber(
      tuning::GetSettingHKLM(kNetPingerSettingsKey, cmbPingInterval.Name(), std::to_string(kDefaultIntervalPosition)));
  // A stored position of 75 becomes 59; a stored text that is no number gives position 5.
  cmbPingInterval.ListIndex(std::clamp(position.value_or(kDefaultIntervalPosition), 0, kIntervalEntries - 1));
  chkSound.Value(tuning::StoredCheckValue(kNetPingerSettingsKey, chkSound.Name()));
  // In automatic mode the host box shows the display text and the list shows position 0, so saving
  // from automatic stores "Automatic" as the host; optManual_Click puts the default host back.
  if (automatic) {
    txtPingHost.Enabled(false);
    txtPingHost.Text(kAutomaticHostText);
    cmbPingInterval.Enabled(false);
    cmbPingInterval.ListIndex(0);
  } else {
    txtPingHost.Enabled(true);
    cmbPingInterval.Enabled(true);
  }
  // TakePingerTarget reads optAuto, so it must come after the options are set. chkDoPinging_Click
  // marks the page changed, which the final SetChanged(false) undoes.
  TakePingerTarget();
  chkDoPinging_Click();
  SetChanged(false);
}

void VLTfrmNetPingerSettingsForm::SavePingerSettings() {
  using tuning::kNetPingerSettingsKey;
  using tuning::SaveSettingHKLM;
  SaveSettingHKLM(kNetPingerSettingsKey, chkDoPinging.Name(), std::to_string(chkDoPinging.Value()));
  SaveSettingHKLM(kNetPingerSettingsKey, optAuto.Name(), optAuto.Value() ? "True" : "False");
  SaveSettingHKLM(kNetPingerSettingsKey, optManual.Name(), optManual.Value() ? "True" : "False");
  SaveSettingHKLM(kNetPingerSettingsKey, txtPingHost.Name(), txtPingHost.Text());
  SaveSettingHKLM(kNetPingerSettingsKey, cmbPingInterval.Name(), std::to_string(cmbPingInterval.ListIndex()));
  SaveSettingHKLM(kNetPingerSettingsKey, chkSound.Name(), std::to_string(chkSound.Value()));
  // Only here do saved values reach the pinger. tickCount_ is not reset, so a shorter interval can
  // ping at the very next tick.
  TakePingerTarget();
  tmrPinger.Enabled(chkDoPinging.Value() == vbChecked);
}

void VLTfrmNetPingerSettingsForm::chkDoPinging_Click() {
  bool ticked = chkDoPinging.Value() == vbChecked;
  frameConfiguration.Enabled(ticked);
  if (ticked) cmdSave.Enabled(true);
  SetChanged(true);
}

void VLTfrmNetPingerSettingsForm::optAuto_Click() {
  SetChanged(true);
  txtPingHost.Enabled(false);
  cmbPingInterval.Enabled(false);
  txtPingHost.Text(kAutomaticHostText);
  cmbPingInterval.ListIndex(0);
}

void VLTfrmNetPingerSettingsForm::optManual_Click() {
  SetChanged(true);
  txtPingHost.Text(tuning::kDefaultPingHost);
  txtPingHost.Enabled(true);
  cmbPingInterval.Enabled(true);
}

void VLTfrmNetPingerSettingsForm::txtPingHost_Change() { SetChanged(true); }
void VLTfrmNetPingerSettingsForm::cmbPingInterval_Click() { SetChanged(true); }
void VLTfrmNetPingerSettingsForm::chkSound_Click() { SetChanged(true); }

void VLTfrmNetPingerSettingsForm::cmdSave_Click() {
  SetChanged(false);
  SavePingerSettings();
}

void VLTfrmNetPingerSettingsForm::cmdPingNow_Click() {
  if (pinging_) return;
  // Ping Now and a due timer tick share pinging_, so a ping asked for while another is under way
  // is skipped.
  platform::SaveAndRestore underWay(pinging_, true);
  YieldTurns(kYieldsBeforePingNow);
  PingHost(tuning::PingerHost, kPingTimeoutMs);
}

void VLTfrmNetPingerSettingsForm::tmrPinger_Timer() {
  // With intervalMinutes_ at 6, tickCount_ climbs from 0 to 5 and the sixth tick pings; with 1,
  // every tick pings. The count resets even when a ping is still under way, so that tick's ping is
  // dropped rather than delayed.
  if (tickCount_ >= intervalMinutes_ - 1) {
    tickCount_ = 0;
    if (pinging_) return;  // a ping is already on its way
    platform::SaveAndRestore underWay(pinging_, true);
    PingHost(tuning::PingerHost, kPingTimeoutMs);
  } else {
    ++tickCount_;
  }
}

VLTfrmNetPingerSettingsForm& VLTfrmNetPingerSettings() { return DefaultInstance<VLTfrmNetPingerSettingsForm>(); }
