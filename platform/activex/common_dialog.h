#pragma once
// Stand-in for MSComDlg.CommonDialog: ShowOpen and ShowSave are answered by
// the answer provider (choices "OK" and "Cancel", Cancel the default). The
// answer's text is one full path, or several full paths separated by "|"
// for a multi-select; a multi-select with the explorer style then gives
// FileName = the folder, NUL, name 1, NUL, name 2 ... A choice whose names
// do not fit MaxFileSize characters (as the dialog hands them over, each
// ended by a NUL and the whole by one more) is refused as Windows refuses
// it: runtime error 20476, FileName unchanged.
#include <string>

#include "platform/forms/control.h"

namespace platform::activex {

constexpr std::int32_t cdlOFNAllowMultiselect = 0x200;
constexpr std::int32_t cdlOFNExplorer = 0x80000;

class CommonDialog : public forms::Control {
 public:
  CommonDialog(forms::Form& form, std::string name, forms::Control* container = nullptr, std::optional<int> index = {})
      : Control(form, std::move(name), forms::ControlKind::CommonDialog, container, index) {}

  std::string Filter, FileName, InitDir, DialogTitle;
  int FilterIndex = 0;
  std::int32_t Flags = 0;
  // 1 to 32,767 characters: room for the chosen names; anything else is
  // refused with 380 when the dialog opens.
  std::int32_t MaxFileSize = 260;
  static constexpr std::int32_t kLargestMaxFileSize = 32767;
  bool CancelError = false;

  // Cancel: FileName unchanged, or runtime error 32755 when CancelError.
  void ShowOpen() { Show("ShowOpen"); }
  void ShowSave() { Show("ShowSave"); }

 private:
  void Show(const char* call);
};

}  // namespace platform::activex
