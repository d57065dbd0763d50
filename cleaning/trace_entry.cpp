/*
 * Parses a trace line into its root, kind and key path. The text before the first backslash names
 * one of seven predefined roots. The rest is classified by its ending (key or contents), by
 * holding the value marker, or else as plain. An entry stays malformed unless its kind's parts are
 * all found, so callers can skip it without touching the registry.
 */
#include "cleaning/trace_entry.h"

#include <array>
#include <utility>

#include "platform/forms/strings.h"
#include "platform/registry/advapi32.h"

using platform::forms::Trim;
using platform::forms::UCase;

namespace {

// Names are compared whole against text that is already upper-cased. Any other name leaves the
// entry's root unset.
const std::array<std::pair<std::string_view, HKEY>, 7> kRoots = {{
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {"HKEY_USERS", HKEY_USERS},
    {"HKEY_PERFORMANCE_DATA", HKEY_PERFORMANCE_DATA},
    {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
    {"HKEY_DYN_DATA", HKEY_DYN_DATA},
}};

constexpr std::string_view kKeyEnding = "TSYRegKey";
constexpr std::string_view kContentsEnding = "TSYRegSubKeys";
constexpr std::string_view kValueMarker = "Value`";

bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// The key path before the hyphen that opens `ending`; nullopt when that
// hyphen is missing or anything but blanks stands between it and the ending.
std::optional<std::string> PathBeforeEnding(std::string_view trimmedRest, std::string_view ending) {
  // "Software\X - TSYRegKey" loses its ending and becomes "Software\X - ". The last hyphen is
  // followed only by blanks, so the trimmed "Software\X" is returned.
  std::string_view head = trimmedRest.substr(0, trimmedRest.size() - ending.size());
  std::size_t hyphen = head.rfind('-');
  if (hyphen == std::string_view::npos) return std::nullopt;
  if (head.find_first_not_of(' ', hyphen + 1) != std::string_view::npos) return std::nullopt;
  return Trim(head.substr(0, hyphen));
}

}  // namespace

std::optional<HKEY> PredefinedRoot(std::string_view upperName) {
  for (const auto& [name, key] : kRoots)
    if (name == upperName) return key;
  return std::nullopt;
}

bool SplitValueEntry(std::string_view rest, std::string& path, std::string& valueName) {
  // The path ends at the first "+" and is not trimmed, while the name starts after the last "=".
  // For example, "K + Value`= a" gives path "K " and name "a".
  std::size_t plus = rest.find('+');
  std::size_t equals = rest.rfind('=');
  if (plus == std::string_view::npos || equals == std::string_view::npos) return false;
  path = std::string(rest.substr(0, plus));
  valueName = Trim(rest.substr(equals + 1));
  return true;
}

TraceEntry ParseTraceEntry(std::string_view text) {
  TraceEntry entry;
  std::size_t slash = text.find('\\');
  // Without a backslash there is no root, so the default entry comes back: Plain and malformed.
  if (slash == std::string_view::npos) return entry;
  entry.rootName = UCase(Trim(text.substr(0, slash)));
  entry.root = PredefinedRoot(entry.rootName);
  entry.rest = std::string(text.substr(slash + 1));

  std::string trimmed = Trim(entry.rest);
  std::optional<std::string> keyPath;
  // The endings are tested on the trimmed rest before the value marker is searched for in the
  // untrimmed rest. A line ending in "TSYRegKey" is therefore a key entry even if it also holds
  // the marker.
  if (EndsWith(trimmed, kKeyEnding)) {
    entry.kind = TraceKind::Key;
    keyPath = PathBeforeEnding(trimmed, kKeyEnding);
  } else if (EndsWith(trimmed, kContentsEnding)) {
    entry.kind = TraceKind::Contents;
    keyPath = PathBeforeEnding(trimmed, kContentsEnding);
  } else if (entry.rest.find(kValueMarker) != std::string::npos) {
    entry.kind = TraceKind::Value;
    entry.malformed = !SplitValueEntry(entry.rest, entry.path, entry.valueName);
    return entry;
  } else {
    // A plain entry is never malformed; its path is the whole rest.
    entry.kind = TraceKind::Plain;
    entry.path = entry.rest;
    entry.malformed = false;
    return entry;
  }
  // A key or contents entry: a root is never deleted or emptied. The
  // registry reads a path of backslashes alone as the root too.
  if (!keyPath || keyPath->find_first_not_of('\\') == std::string::npos) return entry;
  entry.path = std::move(*keyPath);
  entry.malformed = false;
  return entry;
}
