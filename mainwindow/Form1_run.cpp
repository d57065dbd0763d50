// The cleaning run: the start/stop toggle, the size-field check, the walk
// over the twelve sections and the end of a run.
#include <cmath>
#include <limits>
#include <optional>

#include "mainwindow/Form1.h"
#include "platform/runtime/conversions.h"
#include "mainwindow/clean_sections.h"
#include "mainwindow/size_bounds.h"
#include "platform/base/save_and_restore.h"
#include "platform/machine/machine.h"
#include "platform/machine/sysinfo.h"

using namespace platform::forms;

const std::array<CleanSectionInfo, 12> kCleanSections = {{
    {CleanSection::Windows, "Frame_Windows", "WINDOWS", "[Clean Windows]", true, section_boxes::Windows},
    {CleanSection::HardDisk, "Frame_HardDisk", "HARD DISK", "[Clean Hard Disk]", true, section_boxes::HardDisk},
    {CleanSection::Office, "Frame_Office", "OFFICE", "[Clean Office]", true, section_boxes::Office},
    {CleanSection::Opera, "Frame_Opera", "OPERA", "[Clean Opera]", true, section_boxes::Opera},
    {CleanSection::Yahoo, "Frame_Yahoo", "YAHOO", "[Clean Yahoo]", true, section_boxes::Yahoo},
    {CleanSection::ICQ, "Frame_ICQ", "ICQ", "[Clean ICQ]", true, section_boxes::ICQ},
    {CleanSection::MSN, "Frame_MSN", "MSN", "[Clean MSN]", true, section_boxes::MSN},
    {CleanSection::AOL, "Frame_AOL", "AOL", "[Clean AOL]", true, section_boxes::AOL},
    {CleanSection::NetScape, "Frame_NetScape", "NETSCAPE", "[Clean NetScaep]", false, nullptr},
    {CleanSection::IE, "Frame_IE", "IE", "[Clean IE]", false, nullptr},
    {CleanSection::Extra, "Frame_EPI", "EXTRA PLUGINS", "[Clean Extra Plug-ins]", true, nullptr},
    {CleanSection::BuiltIn, "Frame_BPI", "BUILT_IN PLUGINS", "[Clean Built-In]", true, nullptr},
}};

namespace {

constexpr const char* kMaxBelowMin = "Custom files deleting Max size can't be less than Min size!1";

// "Cleaning started at " + Date + " " + Time.
std::string StartLine() {
  Date now = Now();
  double day = std::floor(now);
  return "Cleaning started at " + DateText(day) + " " + DateText(now - day);
}

}  // namespace

void Form1Form::CmdClean_Click() {
  if (runActive_) {
    StopCleanNow = true;
    CmdClean.Caption("START");
    FL.SetVariable("_root.CleaningButtonTitle", "0");
    return;
  }
  // No run starts inside another long operation.
  if (!StopDllNow || !StopBackNow || !StopShredNow) return;
  if (!SizeFieldsAccepted()) return;
  CmdClean.Caption("STOP");
  FL.SetVariable("_root.CleaningButtonTitle", "1");
  ShowThatFrame(resultPage.Frame_Result);
  HideAllFrames();

  std::int64_t total;
  {
    // However the run ends, it ends stopped and the plug-in buttons follow.
    platform::SaveAndRestore running(runActive_, true, [this] {
      StopCleanNow = true;
      extraPluginsPage.RefreshPluginButtons();
    });
    StopCleanNow = false;
    extraPluginsPage.RefreshPluginButtons();
    total = BeginClean();
  }
  // What the run removed from the registry is on disk before it is reported
  // done, whatever happens to the program afterwards.
  platform::WritePendingMachineChanges();
  engine_->AddItem("\r\n\r\nAll Restored Size is " + platform::vb::CStr(static_cast<double>(total) / 1024) + " KB");
  CmdClean.Caption("START");
  FL.SetVariable("_root.CleaningButtonTitle", "0");
  EndRunIfAskedToClose();
}

// Only with the size filter ticked: both bounds must be usable (see
// size_bounds.h), and a maximum below the minimum is refused.
bool Form1Form::SizeFieldsAccepted() {
  if (hardDiskPage.chkCertainSize.Value() == vbUnchecked) return true;
  SizeBound lower = MinimumSizeBound(hardDiskPage.txtMinSize.Text());
  SizeBound upper = MaximumSizeBound(hardDiskPage.txtMaxSize.Text());
  if (const char* refusal = lower.refusal ? lower.refusal : upper.refusal) {
    MsgBox(refusal, vbOKOnly);
    return false;
  }
  if (lower.kb != -1 && upper.kb != -1 && upper.kb < lower.kb) {
    MsgBox(kMaxBelowMin, vbOKOnly);
    return false;
  }
  return true;
}

std::int64_t Form1Form::BeginClean() {
  OnErrorResumeNext guard;
  resultPage.FrmProg.Visible(true);
  resultPage.cmdSaveLog.Visible(false);
  resultPage.txtResult.Text("");
  engine_->AddItem(StartLine());
  resultPage.prgCurrent.Value(0);
  resultPage.prgTotal.Value(0);
  resultPage.lblCurrentSize.Caption("0 KB");
  resultPage.lblTotalSize.Caption("0 KB");
  resultPage.lblcurrentName.Caption("WINDOWS");
  guard([&] { CalcCleanSessions(); });
  RestoredSize = 0;

  for (int section = 0; section < static_cast<int>(kCleanSections.size()) && !StopCleanNow; ++section) {
    // The Firefox profiles are cleaned on every run, between IE and the
    // extra plug-ins.
    if (kCleanSections[section].section == CleanSection::Extra) guard([&] { firefoxPage.CleanFIREFOX(); });
    const auto& info = kCleanSections[section];
    if (optionsPage.chkCleanAll.Value() == vbUnchecked && resultPage.Frame_Result.Tag() != info.frame) continue;
    RunSection(section);
  }

  resultPage.FrmProg.Visible(false);
  resultPage.cmdSaveLog.Visible(true);
  resultPage.lblcurrentName.Caption("Finished!!");
  Refresh();
  return RestoredSize;
}

void Form1Form::RunSection(int section) {
  const auto& info = kCleanSections[section];
  resultPage.lblcurrentName.Caption(info.label);
  engine_->AddItem(std::string(info.title) + "\r\n");
  Refresh();
  Sleep(100);
  PreSize = RestoredSize;
  int items = info.boxes ? info.boxes(*this).Count() : 1;
  for (int index = 0; index < items; ++index) {
    if (info.boxes && info.boxes(*this)(index).Value() == vbUnchecked) continue;
    RestoredSize += RunSectionItem(section, index);
    if (info.countsItems) CountItemDone(info.section);
    if (StopCleanNow) return;
  }
}

std::int64_t Form1Form::RunSectionItem(int section, int index) {
  std::int64_t bytes = 0;
  OnErrorResumeNext guard;
  guard([&] {
    switch (kCleanSections[section].section) {
      case CleanSection::HardDisk:
        if (index != kCustomFileItem) {
          bytes = engine_->CleanItem(CleanSection::HardDisk, index);
        } else if (!Trim(hardDiskPage.txtPath.Text()).empty()) {  // never a drive root by omission
          HardDiskPage& page = hardDiskPage;
          bool sized = page.chkCertainSize.Value() != vbUnchecked;
          SizeBound lower = sized ? MinimumSizeBound(page.txtMinSize.Text()) : SizeBound{};
          SizeBound upper = sized ? MaximumSizeBound(page.txtMaxSize.Text()) : SizeBound{};
          // Fields changed since the start into something unusable never
          // widen the filter to every size.
          if (!lower.refusal && !upper.refusal)
            bytes = engine_->CleanCustomFile(page.txtPath.Text(), page.txtPattern.Text(), lower.kb, upper.kb);
        }
        break;
      case CleanSection::NetScape: bytes = engine_->CleanNetscape(); break;
      case CleanSection::IE: bytes = engine_->CleanIE(); break;
      case CleanSection::Extra: bytes = extraPluginsPage.EPI_Do_Plugins(); break;
      case CleanSection::BuiltIn: bytes = std::llround(BPI_Do_Plugins()); break;
      default: bytes = engine_->CleanItem(kCleanSections[section].section, index); break;
    }
  });
  return bytes;
}

// Close-after-cleaning ends the program two seconds after the run, through
// the orderly shut-down so the options are kept and the tray icon goes.
void Form1Form::EndRunIfAskedToClose() {
  if (optionsPage.chkCloseAfterWash.Value() != vbChecked) return;
  Sleep(2000);
  ShutDown();
}
