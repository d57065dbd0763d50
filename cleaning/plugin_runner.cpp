// The built-in plug-in runner: finds an entry by its exact name and runs its
// actions in order, logging through the engine form.
#include "cleaning/frmClean.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "cleaning/Delete.h"
#include "cleaning/RegistryHelper.h"
#include "cleaning/file_actions.h"
#include "cleaning/modPlugins.h"
#include "cleaning/plugin_catalogue.h"
#include "cleaning/protected_folders.h"
#include "platform/base/runtime_error.h"
#include "platform/base/windows_path.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/strings.h"

namespace {

std::string RegistryFolder(const RegistryValueBase& base) {
  std::string value = ReadTraceValue(base.TraceEntry());
  if (base.fallback && platform::forms::Trim(value).empty()) return *base.fallback;
  return value;
}

// The folder a base names; "" when it reads blank.
std::string ResolveBase(const PluginBase& base) {
  if (const auto* install = std::get_if<InstallFolderBase>(&base))
    return GetPluginFolder(install->section, install->key, install->defaultFolder);
  if (const auto* value = std::get_if<RegistryValueBase>(&base)) return RegistryFolder(*value);
  if (const auto* fixed = std::get_if<FixedFolderBase>(&base)) return fixed->folder;
  return cleaning::CurrentWindowsFolder();
}

// An install folder from WIN.INI or a folder from the registry is the
// machine's word, not the catalogue's: it is judged before anything is taken
// from it. The Windows folder and the fixed folder are the catalogue's own.
bool ReadFromOutside(const PluginBase& base) {
  return std::holds_alternative<InstallFolderBase>(base) || std::holds_alternative<RegistryValueBase>(base);
}

// The entry's bases, each read once, just before the first action using it.
// A base that reads blank yields no folder: nothing is ever deleted at the
// root of a drive through it.
class EntryBases {
 public:
  explicit EntryBases(const BuiltInPlugin& plugin)
      : plugin_(plugin), folders_(plugin.bases.size()), refused_(plugin.bases.size(), false) {}

  std::optional<std::string> Folder(std::size_t index) {
    auto& folder = folders_.at(index);
    if (!folder) {
      const PluginBase& base = plugin_.bases.at(index);
      folder = ResolveBase(base);
      // A refused base is logged once; its actions then do nothing.
      if (ReadFromOutside(base) && cleaning::CheckedBase(*folder).empty() && !platform::forms::Trim(*folder).empty())
        refused_.at(index) = true;
    }
    if (platform::forms::Trim(*folder).empty()) return std::nullopt;
    return *folder;
  }
  bool Refused(std::size_t index) const { return refused_.at(index); }

 private:
  const BuiltInPlugin& plugin_;
  std::vector<std::optional<std::string>> folders_;
  std::vector<bool> refused_;
};

void RunAction(const PluginAction& action, EntryBases& bases) {
  if (const auto* reg = std::get_if<RegistryAction>(&action)) {
    RunTraceEntry(reg->TraceEntry());
  } else if (const auto* folder = std::get_if<FolderCleanAction>(&action)) {
    std::optional<std::string> base = bases.Folder(folder->base);
    if (bases.Refused(folder->base)) return;
    if (!base) {
      // A blank base logs the same line a missing folder gives.
      frmClean().AddItem(platform::StandardErrorText(platform::kPathNotFound));
      return;
    }
    std::string path =
        folder->relative ? platform::windows_path::JoinIgnoringTrailingBlanks(*base, *folder->relative) : *base;
    CleanedBytesTotal += Delete().DeleteFilesInFolder(path, folder->mask);
  } else {
    const auto& file = std::get<FileDeleteAction>(action);
    std::optional<std::string> base = bases.Folder(file.base);
    if (base && !bases.Refused(file.base))
      CleanedBytesTotal +=
          Delete().DeleteFile(platform::windows_path::JoinIgnoringTrailingBlanks(*base, file.relative));
  }
}

}  // namespace

std::int32_t FrmCleanForm::CleanStandardPlugins(const std::string& name) {
  platform::forms::DoEvents();
  AddItem("\r\n\r\nTSY has cleaned " + name + " , with the following results:");
  AddItem("\tDeleting registry items for " + name);
  const BuiltInPlugin* plugin = FindBuiltInPlugin(name);
  if (!plugin) return 0;
  try {
    EntryBases bases(*plugin);
    for (const auto& action : plugin->actions) RunAction(action, bases);
  } catch (const std::exception& error) {
    AddItem("\t" + std::string(error.what()));
    return 0;
  }
  return 1000;
}
