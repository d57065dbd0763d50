#pragma once
// What the cookie keep-list dialogs say when they cannot take OK: the
// dialog then stays open and the ticked rows stay as they are; and the
// names their two fields are read by.
#include <string>

namespace cleaning {

// No label stands before the list and the text of a keep-list dialog:
// assistive technology reads these tips as their names.
inline constexpr const char* kCookieListTip = "Cookies";
inline constexpr const char* kCookieTextTip = "Content of the cookie";

// A cleaning run is using the cookie lists.
void SayKeepListBusy();
// The rows on display were not read whole, so they cannot be kept.
void SayKeepListIncomplete();
// The keep-list file could not be written.
void SayKeepListNotSaved(const std::string& reason);

}  // namespace cleaning
