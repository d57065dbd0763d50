#pragma once
// The skins the program knows, which of them are installed, and the files
// the window is drawn with. A skin is only usable with all its files: a
// window drawn without its navigation movie has no way back to the options
// page, so a skin whose files are missing (or a name no skin has) is drawn
// as the first skin.
#include <string>
#include <vector>

// The files and the movie size of one skin (program folder +).
struct SkinFiles {
  const char* skin;  // as the chooser lists it
  const char* skinFile;
  const char* movie;
  const char* splash;
  float movieWidth, movieHeight;  // twips
};

// The files of `skin` when all of them are installed, of the first skin
// otherwise.
const SkinFiles& DrawnSkinFiles(const std::string& skin);

// The skins a user may choose: the first always (any other choice falls
// back to it, installed or not), the others when all their files are
// installed.
std::vector<std::string> OfferedSkins();
