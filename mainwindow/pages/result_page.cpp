// The result page: its design, and saving the cleaning log to a file the
// user names.
#include "mainwindow/pages/result_page.h"

#include <optional>
#include <string>

#include "mainwindow/Form1.h"
#include "mainwindow/pages/page_grid.h"
#include "platform/base/runtime_error.h"
#include "platform/files/file_content.h"

using namespace platform::forms;

namespace {

constexpr const char* kLogFilter = "Log file|*.log";

// Creates or replaces the file whole with the log's bytes as they are; a
// failure leaves an existing file as it was. The runtime's text for the
// failure, if any.
std::optional<std::string> WriteTextFile(const std::string& path, const std::string& text) {
  DWORD error = platform::files::WriteFileContent(path, text);
  if (error == ERROR_SUCCESS) return std::nullopt;
  return platform::StandardErrorText(platform::RuntimeErrorForWin32(error));
}

}  // namespace

void ResultPage::Design() {
  using namespace page_grid;
  txtResult.MultiLine(true);
  cmdSaveLog.Caption("Save Log");
  FrmProg.Visible(false);
  // A field no label names is named by its tip, as assistive technology
  // reads it.
  txtResult.ToolTipText("Cleaning log");
  Place({
      // The log, the status line, and the progress frame with its two bars
      // and their sizes.
      {&txtResult, 0, kInset, kFull, 8},
      {&lblcurrentName, 8, kInset, kButtonColumn - 2 * kInset},
      {&cmdSaveLog, 8, kButtonColumn, kButtonWidth},
      {&FrmProg, 9, kInset, kFull, 4},
      {&prgCurrent, 0, kInset, 3900},
      {&lblCurrentSize, 0, kInset + 3960, kInnerWidth - 2 * kInset - 3960},
      {&prgTotal, 1, kInset, 3900},
      {&lblTotalSize, 1, kInset + 3960, kInnerWidth - 2 * kInset - 3960},
  });
  TSY_ON(cmdSaveLog, Click, cmdSaveLog_Click);
}

// The dialog is shared with other pages: a name one of them left behind
// must not count as the user's answer, and a cancel never writes.
void ResultPage::cmdSaveLog_Click() {
  auto& dialog = window().cmdg;
  dialog.FileName = "";
  dialog.Filter = kLogFilter;
  OnErrorResumeNext guard;
  guard([&] { dialog.ShowSave(); });  // CancelError may be on from another page
  const std::string fileName = dialog.FileName;
  if (fileName.empty()) return;
  if (auto failure = WriteTextFile(fileName, txtResult.Text()))
    MsgBox("The log could not be saved to " + fileName + ": " + *failure, vbOKOnly | vbExclamation);
}
