/*
 * An eight-step wizard that collects TCP settings into the shared tuning::CurrentProfile and
 * applies them. CurrentPage runs from 0 to 8 and tracks the visible frame. Each Next click runs
 * ArriveAt for the page being entered, which fills in recommendations and writes defaults into the
 * profile. Next on the last step runs Finish, which checks every value box and RWIN, copies them
 * into the profile and calls tuning::ApplyTcpSettings. The check boxes and the NDI list write the
 * profile as soon as they are clicked, and puttingBack_ stays set while the code rewrites a text
 * box so that the change handlers ignore that change.
 */
#include "tuning/VLTfrmAdvancedMode.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/base/save_and_restore.h"
#include "platform/runtime/conversions.h"
#include "tuning/suite_page.h"
#include "tuning/tcp_apply.h"
#include "tuning/tcp_profile.h"
#include "tuning/whole_number.h"

using namespace platform::forms;
using tuning::CurrentProfile;

namespace {

// The largest std::int32_t, used as the upper bound of the value boxes that have no tighter limit.
constexpr std::int32_t kMaxLong = 2147483647;
constexpr double kMaxRWIN = 1073741823;

// The captions of the eight wizard frames, by page index; "&&" shows a single "&", where one "&"
// alone would mark an access key.
constexpr std::array<const char*, 8> kStepCaptions = {
    "Step 1 of 8 : Connection type",
    "Step 2 of 8 : MTU Settings",
    "Step 3 of 8 : Other MTU Settings",
    "Step 4 of 8 : RWIN Settings",
    "Step 5 of 8 : TTL && IE Optimization",
    "Step 6 of 8 :  Keep Alive Settigns",
    "Step 7 of 8 :  SYN Flood Attack Settings && NDI Cache",
    "Step 8 of 8 : ICMP Redirect Attack Setting",
};

constexpr std::array<const char*, 4> kConnectionTypes = {
    "Dial Up Connection (Modem).",
    "Cable Modem.",
    "Digital  Subscriber Line (DSL).",
    "LAN Connection(Ethernet).",
};

// MTU and MSS recommended per connection type, with their label texts.
struct Recommendation {
  std::int32_t mtu, mss;
  const char *mtuText, *mssText;
};
// Indexed by ConnectionType, in the order of kConnectionTypes; each MSS is its MTU less 40, for
// example 1500 − 40 = 1460.
constexpr std::array<Recommendation, 4> kRecommendations = {{
    {576, 536, "576 Byte", "536 Byte"},
    {1500, 1460, "1500 Byte", "1460 Byte"},
    {1492, 1452, "1492 Byte", "1452Byte"},
    {1500, 1460, "1500 Byte", "1460 Byte"},
}};

// The NDI cache sizes offered by cmbNDI; Val turns the chosen text into NDICacheSize.
const char* const kNdiItems[] = {"0", "2", "4", "8", "16", "32", "64"};

// What each step's fields hold, beside them.
const std::pair<Label VLTfrmAdvancedModeForm::*, const char*> kFieldLabels[] = {
    {&VLTfrmAdvancedModeForm::lblBlackHoleText, "Black hole detection"},
    {&VLTfrmAdvancedModeForm::lblMTUDiscoveryText, "Path MTU discovery"},
    {&VLTfrmAdvancedModeForm::lblMSSRWINText, "MSS"},
    {&VLTfrmAdvancedModeForm::lblMultiplierText, "Multiplier"},
    {&VLTfrmAdvancedModeForm::lblScaleFactorText, "Scale factor"},
    {&VLTfrmAdvancedModeForm::lblRwinRecom, "Recommended RWIN size"},
    {&VLTfrmAdvancedModeForm::lblTTLText, "TTL"},
    {&VLTfrmAdvancedModeForm::lblHTTP10Text, "HTTP 1.0 connections"},
    {&VLTfrmAdvancedModeForm::lblHTTP11Text, "HTTP 1.1 connections"},
    {&VLTfrmAdvancedModeForm::lblKeepAliveTimeText, "Keep alive time (ms)"},
    {&VLTfrmAdvancedModeForm::lblKeepAliveIntervalText, "Keep alive interval (ms)"},
    {&VLTfrmAdvancedModeForm::lblSYNText, "SYN attack protection"},
    {&VLTfrmAdvancedModeForm::lblNDIText, "NDI cache size"},
    {&VLTfrmAdvancedModeForm::lblICMPText, "ICMP redirects"},
};

// True for the four indexes of kConnectionTypes and kRecommendations; every caller uses it to
// guard an index or a default choice.
bool KnownType(int type) { return type >= 0 && type < 4; }

}  // namespace

VLTfrmAdvancedModeForm::VLTfrmAdvancedModeForm() : Form("VLTfrmAdvancedMode") {
  Design();
  // Box order is the order of `numbers` in Finish, which copies entry i into a fixed profile
  // field. Each getter gives the value a rejected entry is put back to, and min and max bound what
  // is accepted.
  valueBoxes_ = {
      {&txtMTUValue, [] { return CurrentProfile.MTU; }, 0, kMaxLong, "MTU"},
      {&txtMSSValue, [] { return CurrentProfile.MSS; }, 0, kMaxLong, "MSS"},
      // A TTL of 0 or 256 is no TTL.
      {&txtTTLValue, [] { return CurrentProfile.TTL; }, 1, 255, "TTL"},
      {&txtHTTP10Value, [] { return CurrentProfile.MaxConnectionsPer1_0Server; }, 4, kMaxLong, "HTTP 1.0"},
      {&txtHTTP11Value, [] { return CurrentProfile.MaxConnectionsPerServer; }, 2, kMaxLong, "HTTP 1.1"},
      {&txtKeepAliveTimeValue, [] { return CurrentProfile.KeepAliveTime; }, 0, kMaxLong, "Keep Alive"},
      {&txtKeepAliveIntervalValue, [] { return CurrentProfile.KeepAliveInterval; }, 0, kMaxLong, "Keep Alive Interval"},
      {&txtSYNValue, [] { return static_cast<std::int32_t>(CurrentProfile.SYNAttackProtect); }, 0, 2, "SYN"},
  };
  // Each handler holds a reference to its element of valueBoxes_, so the vector must not grow or
  // be reassigned after this point.
  for (const ValueBox& box : valueBoxes_) box.box->Change.Handle([this, &box] { ValueBoxChanged(box); });
  cmdNextPage.Click.Handle([this] { cmdNextPage_Click(); });
  cmdPrevPage.Click.Handle([this] { cmdPrevPage_Click(); });
  TSY_ON_ARRAY(optConnType, Click, optConnType_Click);
  chkBlackHoleValue.Click.Handle([this] { chkBlackHoleValue_Click(); });
  chkMTUDisconver.Click.Handle([this] { chkMTUDisconver_Click(); });
  chkICMPValue.Click.Handle([this] { chkICMPValue_Click(); });
  cmbNDI.Click.Handle([this] { cmbNDI_Click(); });
  txtMultiplier.Change.Handle([this] { txtMultiplier_Change(); });
}

void VLTfrmAdvancedModeForm::Design() {
  Move(0, 0, 6300, 4800);
  for (int i = 0; i < 8; ++i) {
    frmWizardPages(i).Caption(kStepCaptions[i]);
    frmWizardPages(i).Move(120, 120, 6000, 3900);
  }
  frmConnectionType.Caption("Connection Type");
  frmConnectionType.Move(120, 300, 5760, 1700);
  for (int i = 0; i < 4; ++i) {
    optConnType(i).Caption(kConnectionTypes[i]);
    optConnType(i).Move(120, 300 + i * 320, 5400, 285);
  }
  optConnType(0).Value(true);
  lblMTURecom.Caption("Recommended MTU size");
  lblMSSRecom.Caption("Recommended MSS size");
  for (const auto& [label, caption] : kFieldLabels) (this->*label).Caption(caption);
  chkBlackHoleValue.Caption("Enable It?");
  chkMTUDisconver.Caption("Disable it??");
  chkICMPValue.Caption("Enable It?");
  // The starting texts match the defaults ArriveAt writes into the profile (TTL 64, 20
  // connections, 7200000 and 1000 ms, SYN 2); the scale factor feeds ComputeRWIN.
  txtScaleFactor.Text("4");
  txtTTLValue.Text("64");
  txtHTTP10Value.Text("20");
  txtHTTP11Value.Text("20");
  txtKeepAliveTimeValue.Text("7200000");
  txtKeepAliveIntervalValue.Text("1000");
  txtSYNValue.Text("2");
  updwnDescision.Min(0);
  updwnDescision.Max(2);
  // The up-down's range of 0 to 2 matches the SYN box's limits, and its buddy is that box.
  updwnDescision.BuddyControl(&txtSYNValue);
  for (const char* item : kNdiItems) cmbNDI.AddItem(item);
  cmdPrevPage.Caption("<<Back");
  cmdNextPage.Caption("Next>>");
  cmdPrevPage.Enabled(false);
  cmdPrevPage.Move(3000, 4140, 1440, 375);
  cmdNextPage.Move(4560, 4140, 1440, 375);
  // Each step's fields in rows: label column, then the field.
  struct Row {
    Control* control;
    int row;
    float left, width;
  };
  // A label names each field, the recommendation follows it.
  constexpr float kField = 2640, kAfter = 3960;
  const Row rows[] = {
      {&lblMTURecom, 0, 120, 2400},
      {&txtMTUValue, 0, kField, 1200},
      {&lblMTURecValue, 0, kAfter, 1800},
      {&lblMSSRecom, 1, 120, 2400},
      {&txtMSSValue, 1, kField, 1200},
      {&lblMSSRecVaklue, 1, kAfter, 1800},
      {&lblBlackHoleText, 0, 120, 2400},
      {&chkBlackHoleValue, 0, kField, 3000},
      {&lblMTUDiscoveryText, 1, 120, 2400},
      {&chkMTUDisconver, 1, kField, 3000},
      {&lblMSSRWINText, 0, 120, 2400},
      {&txtMSSRWINValue, 0, kField, 1200},
      {&lblMultiplierText, 1, 120, 2400},
      {&txtMultiplier, 1, kField, 900},
      {&lblScaleFactorText, 2, 120, 2400},
      {&txtScaleFactor, 2, kField, 900},
      {&lblRwinRecom, 3, 120, 2400},
      {&txtRWIN, 3, kField, 1200},
      {&lblRWINRecValue, 3, kAfter, 1800},
      {&lblTTLText, 0, 120, 2400},
      {&txtTTLValue, 0, kField, 1200},
      {&lblHTTP10Text, 1, 120, 2400},
      {&txtHTTP10Value, 1, kField, 1200},
      {&lblHTTP11Text, 2, 120, 2400},
      {&txtHTTP11Value, 2, kField, 1200},
      {&lblKeepAliveTimeText, 0, 120, 2400},
      {&txtKeepAliveTimeValue, 0, kField, 1800},
      {&lblKeepAliveIntervalText, 1, 120, 2400},
      {&txtKeepAliveIntervalValue, 1, kField, 1800},
      {&lblSYNText, 0, 120, 2400},
      {&txtSYNValue, 0, kField, 900},
      {&updwnDescision, 0, kField + 900, 255},
      {&lblNDIText, 1, 120, 2400},
      {&cmbNDI, 1, kField, 1200},
      {&lblICMPText, 0, 120, 2400},
      {&chkICMPValue, 0, kField, 3000},
  };
  // Rows are 420 apart starting at 360, each 315 high: row 2 sits at 360 + 2 × 420 = 1200. Fields
  // of different steps share rows, because only one frame shows at a time.
  for (const Row& row : rows) row.control->Move(row.left, 360 + row.row * 420, row.width, 315);
}

void VLTfrmAdvancedModeForm::Form_Load() {
  tuning::ApplySuitePageLook(*this, tuning::PageCaptions::Design);
  frmWizardPages(0).ZOrder(0);
  ShowWizardPage(0);
  cmbNDI.ListIndex(0);
}

void VLTfrmAdvancedModeForm::ShowWizardPage(int index) {
  for (Frame* page : frmWizardPages.Members()) {
    page->Visible(false);
    // Hiding every frame and then showing the match leaves only the frame with that index visible.
    if (page->Index() == index) page->Visible(true);
  }
}

void VLTfrmAdvancedModeForm::cmdNextPage_Click() {
  // Page 8 is no frame; it stands for finishing.
  CurrentPage = std::min(CurrentPage + 1, 8);
  if (CurrentPage == 8) {
    // A failed Finish drops back to 7, so the last step stays current and the next click tries
    // again; a successful one stays at 8 with Next disabled.
    if (!Finish()) CurrentPage = 7;
    return;
  }
  // ArriveAt runs on every forward entry, so going back and then forward again writes that step's
  // defaults into the profile again.
  ArriveAt(CurrentPage);
  frmWizardPages(CurrentPage).ZOrder(0);
  ShowWizardPage(CurrentPage);
  cmdPrevPage.Enabled(true);
}

void VLTfrmAdvancedModeForm::ArriveAt(int page) {
  tuning::TcpProfile& p = CurrentProfile;
  switch (page) {
    // Case numbers are page indexes, one below the step: case 1 is step 2, the MTU page. An
    // unknown connection type shows "Error" and leaves the boxes and the profile as they were.
    case 1: {
      if (!KnownType(ConnectionType)) return void(MsgBox("Error", vbOKOnly));
      const Recommendation& r = kRecommendations[ConnectionType];
      txtMTUValue.Text(std::to_string(r.mtu));
      txtMSSValue.Text(std::to_string(r.mss));
      lblMTURecValue.Caption(r.mtuText);
      lblMSSRecVaklue.Caption(r.mssText);
      p.MTU = r.mtu;
      p.MSS = r.mss;
      break;
    }
    case 2:
      // Step 3 starts with discovery on and black-hole detection off, whatever the check boxes
      // show; Finish later reads the boxes.
      p.PMTUDiscovery = true;
      p.PMTUBlackHoleDetect = false;
      break;
    case 3: {
      txtMSSRWINValue.Text(std::to_string(p.MSS));
      if (!KnownType(ConnectionType)) return void(MsgBox("Error", vbOKOnly));
      txtMultiplier.Text(DefaultMultiplier());
      // For a cable modem with scale factor 4, RWIN is 1460 × 44 × 4 = 256960, shown as
      // "256960Bytes"; for dial-up it is 536 × 3 × 4 = 6432.
      ComputeRWIN();
      // A text that is not a whole number leaves the profile's earlier RWIN.
      if (auto rwin = tuning::WholeNumber(txtRWIN.Text())) p.RWIN = *rwin;
      lblRWINRecValue.Caption(std::to_string(p.RWIN) + "Bytes");
      break;
    }
    case 4:
      p.TTL = 64;
      p.MaxConnectionsPer1_0Server = 20;
      p.MaxConnectionsPerServer = 20;
      break;
    case 5:
      p.KeepAliveTime = 7200000;
      p.KeepAliveInterval = 1000;
      break;
    case 6:
      p.SYNAttackProtect = 2;
      p.NDICacheSize = 0;
      break;
    case 7:
      p.EnableICMPRedirects = false;
      cmdNextPage.Caption("Finish");
      break;
  }
}

bool VLTfrmAdvancedModeForm::Finish() {
  // Values are gathered first and assigned only after all of them pass, so a rejected value leaves
  // the whole profile unchanged.
  std::array<std::int32_t, 8> numbers{};
  for (std::size_t i = 0; i < valueBoxes_.size(); ++i) {
    const ValueBox& box = valueBoxes_[i];
    auto number = tuning::WholeNumber(box.box->Text());
    // The first box out of range ends the check, for example "Error: TTL must be a whole number
    // from 1 to 255."
    if (!number || *number < box.min || *number > box.max) {
      MsgBox("Error: " + std::string(box.name) + " must be a whole number from " + std::to_string(box.min) + " to " +
                 std::to_string(box.max) + ".",
             vbOKOnly | vbExclamation);
      return false;
    }
    numbers[i] = *number;
  }
  auto rwin = tuning::WholeNumber(txtRWIN.Text());
  if (!rwin || *rwin < 1 || *rwin > kMaxRWIN) {
    MsgBox("Error: RWIN must be a whole number from 1 to 1073741823.", vbOKOnly | vbExclamation);
    return false;
  }
  tuning::TcpProfile& p = CurrentProfile;
  p.MTU = numbers[0];
  p.MSS = numbers[1];
  p.TTL = numbers[2];
  p.MaxConnectionsPer1_0Server = numbers[3];
  p.MaxConnectionsPerServer = numbers[4];
  p.KeepAliveTime = numbers[5];
  p.KeepAliveInterval = numbers[6];
  p.SYNAttackProtect = static_cast<std::int16_t>(numbers[7]);
  p.RWIN = *rwin;
  // What the boxes show is what is applied.
  p.PMTUBlackHoleDetect = chkBlackHoleValue.Value() == vbChecked;
  // The MTU check box is captioned to disable discovery, so a checked box sets PMTUDiscovery to
  // false.
  p.PMTUDiscovery = chkMTUDisconver.Value() != vbChecked;
  p.EnableICMPRedirects = chkICMPValue.Value() == vbChecked;
  p.NDICacheSize = static_cast<std::int32_t>(platform::vb::Val(cmbNDI.Text()));
  tuning::ApplyTcpSettings();
  cmdNextPage.Enabled(false);
  return true;
}

void VLTfrmAdvancedModeForm::cmdPrevPage_Click() {
  // Clamped at page 0; going back from 8 after a finish returns to 7 and enables Next again.
  CurrentPage = std::max(CurrentPage - 1, 0);
  if (CurrentPage == 0) cmdPrevPage.Enabled(false);
  if (CurrentPage == 7) cmdNextPage.Enabled(true);
  frmWizardPages(CurrentPage).ZOrder(0);
  ShowWizardPage(CurrentPage);
  // Step 8's next click finishes, so its button says so.
  cmdNextPage.Caption(CurrentPage == 7 ? "Finish" : "Next>>");
}

void VLTfrmAdvancedModeForm::chkBlackHoleValue_Click() {
  // These handlers write the profile at once; Finish writes the same fields again from the boxes.
  CurrentProfile.PMTUBlackHoleDetect = chkBlackHoleValue.Value() == vbChecked;
}

void VLTfrmAdvancedModeForm::chkMTUDisconver_Click() {
  CurrentProfile.PMTUDiscovery = chkMTUDisconver.Value() != vbChecked;
}

void VLTfrmAdvancedModeForm::chkICMPValue_Click() {
  CurrentProfile.EnableICMPRedirects = chkICMPValue.Value() == vbChecked;
}

void VLTfrmAdvancedModeForm::cmbNDI_Click() {
  CurrentProfile.NDICacheSize = static_cast<std::int32_t>(platform::vb::Val(cmbNDI.Text()));
}

void VLTfrmAdvancedModeForm::ValueBoxChanged(const ValueBox& box) {
  // Ignores the change made by the putting back below.
  if (puttingBack_) return;
  auto number = tuning::WholeNumber(box.box->Text());
  bool accepted = number && *number >= box.min && *number <= box.max;
  if (accepted) {
    // Accepted values stay only in their box until Finish, except SYN, which goes to the profile
    // at once.
    if (box.box == &txtSYNValue) CurrentProfile.SYNAttackProtect = static_cast<std::int16_t>(*number);
    return;
  }
  platform::SaveAndRestore puttingBack(puttingBack_, true);
  // A rejected text, an empty box included, is replaced by the profile's value: typing 300 into
  // TTL shows 64 again once step 5 has been entered.
  box.box->Text(std::to_string(box.field()));
}

std::string VLTfrmAdvancedModeForm::DefaultMultiplier() const {
  if (!KnownType(ConnectionType)) return "Error";
  // Dial-up (type 0) gets 3; the other three types get 44.
  return ConnectionType == 0 ? "3" : "44";
}

void VLTfrmAdvancedModeForm::ComputeRWIN() {
  // Val turns text that is not numeric into 0, so a blank multiplier or scale factor gives an RWIN
  // of 0.
  double rwin = CurrentProfile.MSS * platform::vb::Val(txtMultiplier.Text()) * platform::vb::Val(txtScaleFactor.Text());
  platform::SaveAndRestore puttingBack(puttingBack_, true);
  txtRWIN.Text(platform::vb::CStr(rwin));
}

void VLTfrmAdvancedModeForm::txtMultiplier_Change() {
  if (puttingBack_) return;
  {
    platform::SaveAndRestore puttingBack(puttingBack_, true);
    // A multiplier that is not a whole number is replaced by the type's default before RWIN is
    // computed.
    if (!tuning::WholeNumber(txtMultiplier.Text())) txtMultiplier.Text(DefaultMultiplier());
  }
  if (!KnownType(ConnectionType)) return;
  ComputeRWIN();
  double rwin = platform::vb::Val(txtRWIN.Text());
  // RWIN must lie between MSS and kMaxRWIN. With MSS 1460 and scale factor 4, a multiplier of
  // 200000 gives 1168000000, which is over the limit, so the multiplier goes back to 44 and RWIN
  // to 256960.
  if (CurrentProfile.MSS > rwin || rwin > kMaxRWIN) {
    // Back to the type's multiplier, computed once: a scale factor of 0
    // leaves RWIN 0 rather than resetting for ever.
    {
      platform::SaveAndRestore puttingBack(puttingBack_, true);
      txtMultiplier.Text(DefaultMultiplier());
    }
    ComputeRWIN();
  }
}

VLTfrmAdvancedModeForm& VLTfrmAdvancedMode() { return DefaultInstance<VLTfrmAdvancedModeForm>(); }
