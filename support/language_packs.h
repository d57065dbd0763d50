#pragma once
// Language packs: "<App.Path>\languages\<CurrentLanguage>.ini", one section
// per form Name, one key per control Name (plus "(Index)" for an array
// member), the value being the caption.
#include <cstdint>
#include <string>

#include "platform/forms/control.h"
#include "platform/forms/form.h"

// The name of the current language, set by the main window at start-up.
extern std::string CurrentLanguage;

// Sets the captions of the form's frames, labels, skin labels, buttons,
// menus, check boxes and option buttons from the current language file,
// read once in a single pass. A missing or refused file, section or key
// leaves a caption as it is; a key present with an empty value blanks it.
// The form's own title is untouched.
void ApplyLanguage(platform::forms::Form& form);
// "(i)" for a member of a control array, else "".
std::string ControlIndexSuffix(const platform::forms::Control& control);
// The language file's path for the current language.
std::string LanguageFilePath();

// The largest language file read, far above any real pack (a few KB): a
// larger one is refused whole, never parsed.
inline constexpr std::uint64_t kLargestLanguageFile = 1024 * 1024;
// Why the language file `path` is not used ("it is larger than 1 MB"); ""
// when it may be (a missing file too: it changes nothing).
std::string LanguageFileRefusal(const std::string& path);
// At start-up: when the current language's file is refused, says so with
// its name and goes on in English. True when it did.
bool FallBackFromRefusedLanguage();
