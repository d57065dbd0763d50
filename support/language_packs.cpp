/*
 * Loads a form's captions from the current language's INI file and sets them on its captioned
 * controls. SectionCaptions reads the form's section once into a map keyed by upper-case control
 * name. ApplyLanguage then looks up each control by its name plus any array index. A file larger
 * than kLargestLanguageFile is refused before it is read, both here and at start-up, where
 * FallBackFromRefusedLanguage switches CurrentLanguage to English.
 */
#include "support/language_packs.h"

#include <optional>
#include <unordered_map>

#include "platform/base/cp1252.h"
#include "platform/files/file_content.h"
#include "platform/files/kernel32_files.h"
#include "platform/forms/app_object.h"
#include "platform/forms/controls/captioned.h"
#include "platform/forms/err_object.h"
#include "platform/forms/message_box.h"
#include "platform/profile/ini_text.h"

using platform::forms::ControlKind;

std::string CurrentLanguage;

namespace {

// The kinds that take a caption, in the order the program tests them.
constexpr ControlKind kCaptionedKinds[] = {
    ControlKind::Frame, ControlKind::Label,    ControlKind::SkinLabel,    ControlKind::CommandButton,
    ControlKind::Menu,  ControlKind::CheckBox, ControlKind::OptionButton,
};

bool TakesCaption(const platform::forms::Control& control) {
  for (ControlKind kind : kCaptionedKinds)
    if (control.IsKind(kind)) return true;
  return false;
}

constexpr std::size_t kLongestCaption = 254;  // what the read buffer of 255 holds

// The file's length, when it can be opened.
std::optional<std::uint64_t> FileLength(const std::string& path) {
  HANDLE file =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  // A file that cannot be opened, including a missing one, has no length, so LanguageFileRefusal
  // lets it through.
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  DWORD high = 0;
  DWORD low = GetFileSize(file, &high);
  CloseHandle(file);
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

// The captions of one section as the profile calls read them (names in
// any case, the first of a repeated key wins), by upper-case key; nullopt
// when the file is missing, refused or lacks the section.
std::optional<std::unordered_map<std::string, std::string>> SectionCaptions(const std::string& path,
                                                                            const std::string& section) {
  // The size check comes first, so a refused file is never read or parsed.
  if (!LanguageFileRefusal(path).empty()) return std::nullopt;
  std::string bytes;
  if (platform::files::ReadFileContent(path, bytes) != ERROR_SUCCESS) return std::nullopt;
  platform::profile::IniDocument document(bytes);
  const platform::profile::IniSection* found = document.FindSection(section);
  if (!found) return std::nullopt;
  std::unordered_map<std::string, std::string> captions;
  for (std::size_t index : found->keys) {
    const platform::profile::IniLine& line = document.lines()[index];
    // A value is cut at its first NUL and then to 254 characters. emplace keeps the first of two
    // keys that differ only in case, e.g. lblA before LBLA.
    std::string caption = line.value.substr(0, line.value.find('\0'));
    captions.emplace(platform::ToUpper(line.name), caption.substr(0, kLongestCaption));
  }
  return captions;
}

}  // namespace

// E.g. App.Path C:\Prog with CurrentLanguage French gives C:\Prog\languages\French.ini.
std::string LanguageFilePath() { return platform::forms::App.Path() + "\\languages\\" + CurrentLanguage + ".ini"; }

std::string LanguageFileRefusal(const std::string& path) {
  std::optional<std::uint64_t> length = FileLength(path);
  // A file of exactly 1048576 bytes is still accepted, while one of 1048577 bytes is refused.
  if (length && *length > kLargestLanguageFile) return "it is larger than 1 MB";
  return "";
}

bool FallBackFromRefusedLanguage() {
  const std::string path = LanguageFilePath();
  std::string refusal = LanguageFileRefusal(path);
  if (refusal.empty()) return false;
  platform::forms::MsgBox("The language file " + path + " is not used: " + refusal + ". Tessaly goes on in English.",
                          platform::forms::vbOKOnly | platform::forms::vbExclamation);
  // Only CurrentLanguage changes, so the English file's path comes from the next LanguageFilePath
  // call.
  CurrentLanguage = "English";
  return true;
}

std::string ControlIndexSuffix(const platform::forms::Control& control) {
  auto index = control.IndexIfArray();
  // E.g. index 3 gives "(3)", and a control that is not in an array gives "".
  return index ? "(" + std::to_string(*index) + ")" : std::string();
}

void ApplyLanguage(platform::forms::Form& form) {
  auto captions = SectionCaptions(LanguageFilePath(), form.Name());
  if (!captions) return;
  for (platform::forms::Control* control : form.Controls()) {
    // Each control's work runs through its own guard, made fresh for that control.
    platform::forms::OnErrorResumeNext guard;
    guard([&] {
      if (!TakesCaption(*control)) return;
      // The name and suffix are upper-cased to match the map's keys, so cmdOk with index 2 finds a
      // key written as cmdOK(2).
      auto found = captions->find(platform::ToUpper(control->Name() + ControlIndexSuffix(*control)));
      if (found != captions->end()) control->Let("Caption", found->second);
    });
  }
}
