/*
 * Turns what the skin controls have applied into SkinLook values. Gather walks every loaded form's
 * skin controls and records, per window, either the skin that dresses it whole or the merged looks
 * of the named objects applied to it. OfWindow and OfControl start from the whole skin's "Form"
 * object or the control's kind object, then merge that window's applied looks over it. LookOf
 * reads one object's key/value pairs, matching keys without regard to case.
 */
#include "gui/skin_look.h"

#include "platform/base/cp1252.h"
#include "platform/forms/form.h"
#include "platform/forms/runtime_state.h"

namespace tessaly::gui {
namespace {

using platform::activex::Skin;
using platform::activex::SkinObject;
using platform::forms::Control;
using platform::forms::ControlKind;

struct KindObject {
  ControlKind kind;
  const char* object;
};

// The object a whole-skin application gives each kind of control.
constexpr KindObject kKindObjects[] = {
    {ControlKind::CommandButton, "Button"}, {ControlKind::CheckBox, "Check"}, {ControlKind::OptionButton, "Radio"},
    {ControlKind::Frame, "Frame"},          {ControlKind::Label, "Static"},   {ControlKind::SkinLabel, "Static"},
};

// The first key that matches decides, even when its value is no colour: a bad value gives no
// colour rather than a later entry's. Only "#"-prefixed values count, so colour names QColor could
// parse are refused.
std::optional<QColor> ColorValue(const SkinObject& object, std::string_view key) {
  for (const auto& [name, value] : object.look) {
    if (!platform::EqualsNoCase(name, key)) continue;
    QColor color(QString::fromStdString(value));
    if (value.starts_with('#') && color.isValid()) return color;
    return std::nullopt;
  }
  return std::nullopt;
}

// An absent key gives an empty string, which LookOf reads as unset: no font name, size 0, not
// bold, not rounded.
std::string TextValue(const SkinObject& object, std::string_view key) {
  for (const auto& [name, value] : object.look)
    if (platform::EqualsNoCase(name, key)) return value;
  return {};
}

SkinLook ObjectLook(const Skin& skin, const std::string& name) {
  const SkinObject* object = skin.FindObject(name);
  // A missing object gives the default look, which sets nothing and so changes nothing when
  // merged.
  return object ? LookOf(*object) : SkinLook{};
}

}  // namespace

// Colours, font name and size replace only when `over` sets them; bold and rounded can be switched
// on by a later look but never back off.
void SkinLook::Merge(const SkinLook& over) {
  if (over.back) back = over.back;
  if (over.fore) fore = over.fore;
  if (!over.fontName.isEmpty()) fontName = over.fontName;
  if (over.fontSize > 0) fontSize = over.fontSize;
  bold = bold || over.bold;
  rounded = rounded || over.rounded;
}

std::string SkinLook::Signature() const {
  // Example: back #ff0000, no fore, Arial, 10, bold, not rounded gives "#ff0000/-/Arial/10/b-".
  auto color = [](const std::optional<QColor>& c) { return c ? c->name().toStdString() : std::string("-"); };
  return color(back) + '/' + color(fore) + '/' + fontName.toStdString() + '/' + std::to_string(fontSize) + '/' +
         (bold ? 'b' : '-') + (rounded ? 'r' : '-');
}

SkinLook LookOf(const SkinObject& object) {
  SkinLook look;
  look.back = ColorValue(object, "BackColor");
  look.fore = ColorValue(object, "ForeColor");
  // The skin's font name is Windows-1252 text and is converted to UTF-8 before it becomes a
  // QString.
  look.fontName = QString::fromStdString(platform::Cp1252ToUtf8(TextValue(object, "FontName")));
  // Non-numeric text gives 0 from atoi and negatives are clamped to 0; both mean the widget's own
  // size.
  look.fontSize = std::max(0, std::atoi(TextValue(object, "FontSize").c_str()));
  look.bold = TextValue(object, "FontBold") == "1";
  look.rounded = platform::EqualsNoCase(TextValue(object, "Shape"), "rounded");
  return look;
}

SkinLooks SkinLooks::Gather() {
  SkinLooks looks;
  for (platform::forms::Form* form : platform::forms::runtime::LoadedForms())
    for (Control* control : form->Controls()) {
      if (!control->IsKind(ControlKind::Skin)) continue;
      const auto& skin = static_cast<const Skin&>(*control);
      for (const auto& application : skin.applied()) {
        // An empty object name is a whole-skin application; a later one on the same window
        // replaces the skin recorded for it.
        if (!application.known) continue;
        if (application.object.empty())
          looks.wholeSkin_[application.window] = &skin;
        else
          looks.applied_[application.window].Merge(ObjectLook(skin, application.object));
      }
    }
  return looks;
}

SkinLook SkinLooks::Applied(HWND window) const {
  auto it = applied_.find(window);
  return it == applied_.end() ? SkinLook{} : it->second;
}

SkinLook SkinLooks::OfWindow(HWND window) const {
  SkinLook look;
  if (auto it = wholeSkin_.find(window); it != wholeSkin_.end()) look = ObjectLook(*it->second, "Form");
  look.Merge(Applied(window));
  return look;
}

SkinLook SkinLooks::OfControl(const Control& control, HWND form) const {
  SkinLook look;
  // Every row is tried, so a control of several listed kinds takes the last matching row's object;
  // a control of no listed kind gets nothing from the whole skin.
  if (auto it = wholeSkin_.find(form); it != wholeSkin_.end())
    for (const auto& row : kKindObjects)
      if (control.IsKind(row.kind)) look = ObjectLook(*it->second, row.object);
  // Only a windowed control has a window of its own that named objects can be applied to.
  if (control.windowed()) look.Merge(Applied(control.hWnd()));
  return look;
}

}  // namespace tessaly::gui
