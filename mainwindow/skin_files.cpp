/*
 * Chooses which skin's files are drawn and which skins are offered, from a fixed table of skin
 * names and file paths under the program folder. A skin counts as installed only when its skin,
 * movie and splash files all exist. The first row is the fallback and is offered without any file
 * check.
 */
#include "mainwindow/skin_files.h"

#include "platform/base/cp1252.h"
#include "platform/files/file_system_object.h"
#include "platform/forms/app_object.h"

namespace {

// The first row is the one drawn when the chosen skin cannot be.
const SkinFiles kSkinFiles[] = {
    {"Skin1", "\\Skin\\TSY.skn", "\\Skin\\TSY.swf", "\\Skin\\TSY.spl", 7125, 7680},
    {"Skin2", "\\Skin2\\TSY.skn", "\\Skin2\\TSY.swf", "\\Skin2\\TSY.spl", 8250, 6300},
};

bool Installed(const SkinFiles& files) {
  platform::scripting::FileSystemObject fso;
  for (const char* file : {files.skinFile, files.movie, files.splash})
    if (!fso.FileExists(platform::forms::App.Path() + file)) return false;
  return true;
}

}  // namespace

const SkinFiles& DrawnSkinFiles(const std::string& skin) {
  for (const auto& files : kSkinFiles)
    if (platform::EqualsNoCase(skin, files.skin) && Installed(files)) return files;
  // An unknown name, or a skin with any file missing, falls back to row 0, whose files are not
  // checked here.
  return kSkinFiles[0];
}

std::vector<std::string> OfferedSkins() {
  std::vector<std::string> skins;
  for (const auto& files : kSkinFiles)
    if (&files == &kSkinFiles[0] || Installed(files)) skins.push_back(files.skin);
  return skins;
}
