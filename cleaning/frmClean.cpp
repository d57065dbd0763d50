#include "cleaning/frmClean.h"

#include "cleaning/protected_folders.h"

#include "cleaning/file_walk.h"
#include "cleaning/file_actions.h"
#include "platform/base/runtime_error.h"
#include "platform/files/shortcut.h"
#include "cleaning/run_host.h"
#include "support/language_packs.h"

using platform::forms::DefaultInstance;

FrmCleanForm& frmClean() { return DefaultInstance<FrmCleanForm>(); }

void FrmCleanForm::Form_Load() {
  ApplyLanguage(*this);
  txtResult.Move(0, 0, Width());
}

void FrmCleanForm::Form_Unload(int& Cancel) {
  Cancel = 1;
  Hide();
  TheRunHost().ReenableWindow();
}

void FrmCleanForm::AddItem(std::string& s) {
  TheRunHost().AppendLog(s);
  if (!s.empty() && s.front() == '\t') s.erase(0, 1);
}

int FrmCleanForm::CalculateItems() { return TheRunHost().TickedBuiltInPluginCount(); }

std::string FrmCleanForm::StripTerminator(const std::string& text) { return text.substr(0, text.find('\0')); }

// A shortcut that cannot be read, or names no path, counts as alive.
bool FrmCleanForm::ShortcutTargetExists(const std::string& path) {
  std::string target;
  try {
    target = platform::wsh::Shell().CreateShortcut(path).TargetPath;
  } catch (const platform::RuntimeError&) {
    return true;
  }
  if (target.empty()) return true;
  return cleaning::FileExists(target) || cleaning::FolderExists(target);
}

std::int32_t FrmCleanForm::CleanCustomFile(const std::string& folder, const std::string& pattern, std::int32_t lowerKB,
                                           std::int32_t upperKB) {
  // The user's own folder and pattern: "*.tmp" below the drive root is what
  // the item is for, but a pattern naming every file would empty the tree.
  // The walk passes the program's folder and the files of profile roots by.
  if (!cleaning::MayCleanFolder(folder, pattern)) return 0;
  return FindFilesAPI_Del(folder, pattern, std::to_string(lowerKB), std::to_string(upperKB));
}
