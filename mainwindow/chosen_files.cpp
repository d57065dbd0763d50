/*
 * Runs the shared Open dialog for choosing several files at once and turns what it returns into
 * full file paths. ChooseFilesToOpen sets the dialog up, shows it and hands its FileName to
 * ChosenFiles, which splits that text at NUL characters.
 */
#include "mainwindow/chosen_files.h"

#include "platform/base/runtime_error.h"
#include "platform/forms/message_box.h"
#include "platform/forms/strings.h"

namespace {

constexpr std::int32_t kMultiSelectExplorer = 0x80200;

}  // namespace

std::vector<std::string> ChosenFiles(const std::string& fileName) {
  if (fileName.empty()) return {};
  std::vector<std::string> parts = platform::forms::Split(fileName, std::string(1, '\0'));
  // One part is already a full path. Several parts are the folder and then the names, so "C:\a",
  // "x.txt", "y.txt" gives C:\a\x.txt and C:\a\y.txt.
  if (parts.size() == 1) return parts;
  std::vector<std::string> files;
  for (std::size_t i = 1; i < parts.size(); ++i) files.push_back(parts[0] + "\\" + parts[i]);
  return files;
}

std::vector<std::string> ChooseFilesToOpen(platform::activex::CommonDialog& dialog) {
  using platform::activex::CommonDialog;
  dialog.Flags = kMultiSelectExplorer;
  dialog.MaxFileSize = CommonDialog::kLargestMaxFileSize;
  dialog.FileName = "";  // the dialog is shared: a cancel must add nothing
  try {
    dialog.ShowOpen();
  } catch (const platform::RuntimeError& error) {
    // Only a name buffer too small is caught and reported, returning nothing; any other error goes
    // on to the caller.
    if (error.number() != platform::kFileNameBufferTooSmall) throw;
    platform::forms::MsgBox("Too many files were chosen at once: their names take more than the " +
                                std::to_string(CommonDialog::kLargestMaxFileSize) +
                                " characters the Open dialog can return.\r\nNothing was added. Please choose "
                                "fewer files at a time.",
                            platform::forms::vbOKOnly | platform::forms::vbExclamation);
    return {};
  }
  return ChosenFiles(dialog.FileName);
}
