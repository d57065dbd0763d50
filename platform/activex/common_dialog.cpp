/*
 * Runs a file dialog through the answers layer and stores the choice in FileName. Show checks
 * MaxFileSize, asks, and reads the answer as bar-separated paths, treating "Cancel" or no path as
 * a cancel. It journals the outcome and raises an error on cancel only when CancelError is set.
 * With the multiselect and Explorer flags, several paths are packed as their folder followed by
 * NUL-separated names before the buffer size check.
 */
#include "platform/activex/common_dialog.h"

#include <vector>

#include "platform/base/journal.h"
#include "platform/base/runtime_error.h"
#include "platform/base/windows_path.h"
#include "platform/forms/answers.h"

namespace platform::activex {
namespace {

// Empty pieces are dropped: "a||b|" gives "a" and "b". Because the loop runs while start <= size,
// the piece after the last bar is still read.
std::vector<std::string> SplitPaths(const std::string& text) {
  std::vector<std::string> paths;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t bar = text.find('|', start);
    if (bar == std::string::npos) bar = text.size();
    if (bar > start) paths.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  return paths;
}

}  // namespace

void CommonDialog::Show(const char* call) {
  // Checked before the dialog is shown, so an out-of-range size raises even when the user would
  // cancel.
  if (MaxFileSize < 1 || MaxFileSize > kLargestMaxFileSize) RaiseRuntimeError(kInvalidPropertyValue);
  forms::AskRequest request;
  request.kind = forms::AskKind::FileDialog;
  request.prompt = call;
  request.title = DialogTitle;
  request.style = Flags;
  request.choices = {"OK", "Cancel"};
  request.defaultChoice = 1;
  request.defaultText = FileName;
  request.filter = Filter;
  forms::AskAnswer answer = forms::Answers().Ask(request);
  bool cancelled = answer.choice != "OK";
  std::vector<std::string> paths = cancelled ? std::vector<std::string>{} : SplitPaths(answer.text);
  if (paths.empty()) cancelled = true;
  TheJournal().Record("CommonDialog." + std::string(call),
                      {Filter, std::to_string(Flags), DialogTitle, cancelled ? "Cancel" : answer.text});
  if (cancelled) {
    if (CancelError) RaiseRuntimeError(kCancelWasSelected);
    return;
  }
  // Several paths are packed only when both flags are set; otherwise only the first path is kept.
  bool multi = (Flags & cdlOFNAllowMultiselect) && (Flags & cdlOFNExplorer) && paths.size() > 1;
  std::string chosen = paths.front();
  if (multi) {
    chosen = windows_path::ParentKeepingDriveRoot(paths.front());
    // Uses the first path's folder for every name: "C:\D\a.txt|C:\D\b.txt" becomes "C:\D", NUL,
    // "a.txt", NUL, "b.txt".
    for (const auto& path : paths) chosen += std::string(1, '\0') + windows_path::FileName(path);
  }
  // The dialog's buffer holds the names with a NUL after each, and one
  // more NUL after a list of several.
  std::size_t needed = chosen.size() + (multi ? 2 : 1);
  // For example, "C:\a.txt" has 8 characters and needs 9, so a MaxFileSize of 8 raises. The error
  // leaves FileName unchanged.
  if (needed > static_cast<std::size_t>(MaxFileSize)) RaiseRuntimeError(kFileNameBufferTooSmall);
  FileName = chosen;
}

}  // namespace platform::activex
