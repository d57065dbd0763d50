/*
 * Skin loads a description file into a skin name and a list of named objects. It then records each
 * application of the whole skin, or of one object, to a window, so AppliedTo can report them per
 * window. Each Apply call is also written to the journal.
 */
#include "platform/activex/skin.h"

#include "platform/base/cp1252.h"
#include "platform/base/journal.h"
#include "platform/base/runtime_error.h"

namespace platform::activex {

void Skin::LoadSkin(const std::string& path) {
  // Cleared first, so a missing file leaves no path, name or objects from an earlier load.
  skinPath_.clear();
  skinName_.clear();
  objects_.clear();
  auto sections = ReadDescription(path);
  TheJournal().Record("Skin.LoadSkin", {path, sections ? "loaded" : "missing"});
  if (!sections) return;
  skinPath_ = path;
  for (const auto& section : *sections) {
    if (EqualsNoCase(section.name, "Skin")) {
      skinName_ = section.ValueOr("Name", "");
      continue;
    }
    // Every other section, repeats included, becomes an object with its pairs copied in file
    // order. FindObject returns the first of same-named ones.
    objects_.push_back({section.name, section.values});
  }
}

const SkinObject* Skin::FindObject(const std::string& name) const {
  for (const auto& object : objects_)
    if (EqualsNoCase(object.name, name)) return &object;
  return nullptr;
}

void Skin::Record(HWND window, const std::string& object, bool known) { applied_.push_back({window, object, known}); }

void Skin::ApplySkin(HWND window) {
  // A whole-skin application is recorded with an empty object name and with whether a skin was
  // loaded at that moment.
  Record(window, "", loaded());
  TheJournal().Record("Skin.ApplySkin", {HandleText(window), loaded() ? skinPath_ : ""});
}

std::int32_t Skin::ApplySkinObject(HWND window, const std::string& objectName) {
  // Unknown object names are still recorded, marked unknown, and the call returns 0 either way.
  Record(window, objectName, FindObject(objectName) != nullptr);
  TheJournal().Record("Skin.ApplySkinObject", {HandleText(window), objectName});
  return 0;
}

std::vector<std::string> Skin::AppliedTo(HWND window) const {
  std::vector<std::string> names;
  // Names come back in the order applied, with "" for each whole-skin application and duplicates
  // kept.
  for (const auto& application : applied_)
    if (application.window == window) names.push_back(application.object);
  return names;
}

const forms::ControlMembers& Skin::Members() const {
  static const forms::ControlMembers members =
      forms::ControlMembers::Extend<Skin>(Control::Members())
          .Method("ApplySkinObject", kDispidApplySkinObject, &Skin::ApplySkinObject);
  return members;
}

const forms::ControlMembers& SkinLabel::Members() const {
  static const forms::ControlMembers members =
      forms::ControlMembers::Extend<SkinLabel>(CaptionedControl::Members())
          .Property("Active", kDispidSkinLabelActive, &SkinLabel::Active, &SkinLabel::Active);
  return members;
}

}  // namespace platform::activex
