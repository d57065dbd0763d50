/*
 * Cuts text from fixed system buffers at its first NUL, and builds paths under the program's
 * folder.
 */
#include "support/path_helpers.h"

#include "platform/base/windows_path.h"
#include "platform/machine/app_path.h"

std::string TrimNullChars(std::string_view text) {
  auto nul = text.find('\0');
  // Without a NUL the result is "", where TrimNullToVariant gives nullopt instead.
  if (nul == std::string_view::npos) return {};
  return std::string(text.substr(0, nul));
}

std::optional<std::string> TrimNullToVariant(std::string_view text) {
  auto nul = text.find('\0');
  if (nul == std::string_view::npos) return std::nullopt;
  return std::string(text.substr(0, nul));
}

std::string StripNulls(std::string& text) {
  auto nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  // Returns a copy of the shortened text.
  return text;
}

std::string AppPathFile(const std::string& name) {
  return platform::windows_path::JoinIgnoringTrailingBlanks(platform::AppPath(), name);
}
