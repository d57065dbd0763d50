// Members the cleaning engine and the support library call back: the
// built-in plug-in runner and the DLL list.
#include <optional>

#include "mainwindow/Form1.h"
#include "platform/base/runtime_error.h"
#include "platform/base/windows_path.h"
#include "platform/files/runtime_files.h"
#include "platform/files/stand_in.h"

using namespace platform::forms;

namespace {

constexpr const char* kPluginQuestion =
    "Are you sure that you want to clean all plugins which contains email contacts and emails?";

}  // namespace

// Resets the runner's byte counter first, so the returned total covers only this call; an answer
// other than Yes cleans nothing and returns the total right after the reset.
double Form1Form::BPI_Do_Plugins() {
  pluginRunner_->ResetCleanedBytes();
  if (MsgBox(kPluginQuestion, vbYesNo | vbQuestion | vbDefaultButton2) == vbYes) {
    // Only the selected rows of the built-in list are cleaned, each by its text, and each counts
    // as one item done in the built-in section.
    for (int i = 0; i < builtInPluginsPage.lstBPI.ListCount(); ++i) {
      if (!builtInPluginsPage.lstBPI.Selected(i)) continue;
      pluginRunner_->CleanStandardPlugins(builtInPluginsPage.lstBPI.List(i));
      CountItemDone(CleanSection::BuiltIn);
    }
  }
  return pluginRunner_->CleanedBytesTotal();
}

// A path whose text exactly equals an entry of the files the search leaves alone adds no record;
// any other path is shown and the window repainted before the file is read.
void Form1Form::AddToDllList(const std::string& path, bool& isSystem) {
  for (int i = 0; i < dllSearchPage.lstDllFiles.ListCount(); ++i)
    if (dllSearchPage.lstDllFiles.List(i) == path) return;
  dllSearchPage.lblDLL_Name.Caption(path);
  Refresh();
  DllRecord record;
  record.path = path;
  record.name = platform::windows_path::FileName(path);
  std::optional<platform::files::StandInHeader> header;
  if (platform::files::ReadStandInHeader(path, header) == ERROR_SUCCESS && header) record.version = header->version();
  try {
    record.size = static_cast<double>(platform::vb::FileLen(path));
  } catch (const platform::RuntimeError&) {
    // gone since the walk found it: size 0
  }
  (isSystem ? systemDlls : otherDlls).push_back(std::move(record));
}
