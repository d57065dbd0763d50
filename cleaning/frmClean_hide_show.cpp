// Hide and show of Internet Explorer's stored passwords, typed addresses and
// favourites, backed up under HKEY_LOCAL_MACHINE "SOFTWARE\TESSALY".
#include "cleaning/Delete.h"
#include "cleaning/favorites_backup.h"
#include "cleaning/file_actions.h"
#include "cleaning/file_walk.h"
#include "cleaning/frmClean.h"
#include "cleaning/stored_values.h"
#include "cleaning/run_host.h"
#include "platform/base/cp1252.h"
#include "platform/files/kernel32_files.h"
#include "platform/files/runtime_files.h"
#include "platform/registry/advapi32.h"
#include "support/COpSysInfo.h"
#include "support/CRegister.h"
#include "support/system_folders.h"

using namespace platform::forms;
namespace vb = platform::vb;

namespace {

// Moves Internet Explorer's stored passwords, typed addresses and favourite .url files into backup
// keys under HKEY_LOCAL_MACHINE, and puts them back when asked. Each hide reads the live data,
// writes it to the backup, sets the backup key's "Hide" value to "True" and only then removes the
// originals. Each show writes the backup back first and clears the marker afterwards. Every hide
// and show checks the "Hide" value first, so a second hide, or a show with nothing hidden, changes
// nothing. Each reports its result in a message box and then refreshes the run host's show/hide
// state.
const std::int32_t kHKLM = static_cast<std::int32_t>(HKEY_LOCAL_MACHINE);
const std::int32_t kHKCU = static_cast<std::int32_t>(HKEY_CURRENT_USER);
// Holds only the "Hide" marker for favourites; the records themselves are in the "Name" value of
// kFavoritesTextKey.
constexpr const char* kFavoritesKey = "SOFTWARE\\TESSALY\\TempF";
constexpr const char* kFavoritesTextKey = "SOFTWARE\\TESSALY\\TempFP";
// The typed-URL hide sets AutoSuggest under this key to "no", and the show sets it back to "yes".
constexpr const char* kAutoCompleteKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoComplete";

// A kind of data kept in a registry key and its backup key.
struct RegistryPair {
  const char* what;  // as the messages name it
  // Hive of the live key; the backup is always under HKEY_LOCAL_MACHINE.
  HKEY root;
  const char* path;
  // Its "Hide" value is the marker that Hidden reads.
  const char* backup;
  // Set only for typed URLs, whose hide and show also switch AutoSuggest.
  bool typedURLs;
};
const RegistryPair kPasswords = {"Passwords", HKEY_LOCAL_MACHINE,
                                 "Software\\Microsoft\\Internet Explorer\\Intelliforms\\SPW",
                                 "SOFTWARE\\TESSALY\\TempP", false};
const RegistryPair kTypedURLs = {"Typed URLs", HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\TypedURLs",
                                 "SOFTWARE\\TESSALY\\TempU", true};

// Done and Failed follow an attempted change; AlreadyHidden and NotHidden mean the marker stopped
// the change before anything was read.
enum class Outcome { Done, Failed, AlreadyHidden, NotHidden };

// For example, "Show", "Passwords" and Failed give "Show Passwords could not be finished; the
// hidden data is kept."; any action other than "Hide" takes the Show wording.
std::string Message(const std::string& action, const std::string& what, Outcome outcome) {
  switch (outcome) {
    case Outcome::Done: return action + " " + what + " is successfully finished!";
    case Outcome::Failed:
      return action == "Hide" ? "Hide " + what + " could not be finished; the data was left where it was."
                              : "Show " + what + " could not be finished; the hidden data is kept.";
    case Outcome::AlreadyHidden: return what + " are already hidden; nothing was changed.";
    case Outcome::NotHidden: return what + " are not hidden; nothing was changed.";
  }
  // Reached only for a value outside the four enumerators.
  return "";
}

void Finish(const std::string& action, const std::string& what, Outcome outcome) {
  MsgBox(Message(action, what, outcome), vbOKOnly, App.Title());
  // Runs for every outcome, including those where nothing changed.
  TheRunHost().RefreshShowHide();
}

// Only the exact string "True" counts; a missing key or value reads as the default "False", so a
// pair never hidden counts as shown.
bool Hidden(const char* backupKey) { return CRegister().REGGetSetting(kHKLM, backupKey, "Hide", "False") == "True"; }

// Compared ignoring case, so a live value named "HIDE" also counts as the marker.
bool IsHideMarker(const cleaning::StoredValue& value) { return platform::EqualsNoCase(value.name, "Hide"); }

// Steps run copy, mark, remove, so a failure before the removal leaves the live data untouched.
Outcome HidePair(const RegistryPair& pair) {
  if (Hidden(pair.backup)) return Outcome::AlreadyHidden;
  std::vector<cleaning::StoredValue> values;
  // A failed read stops before anything is written.
  if (!cleaning::ReadStoredValues(pair.root, pair.path, values)) return Outcome::Failed;
  // The marker's name is taken by the backup key itself.
  for (const auto& value : values)
    if (IsHideMarker(value)) return Outcome::Failed;
  if (!cleaning::WriteStoredValues(HKEY_LOCAL_MACHINE, pair.backup, values)) return Outcome::Failed;
  CRegister registry;
  if (!registry.REGSaveSetting(kHKLM, pair.backup, "Hide", "True")) return Outcome::Failed;
  if (!cleaning::RemoveStoredValues(pair.root, pair.path, values)) {
    // Only the marker is undone, so a later hide can try again; the values already copied stay in
    // the backup key.
    registry.REGSaveSetting(kHKLM, pair.backup, "Hide", "False");
    return Outcome::Failed;
  }
  // Reached only after the removal succeeded, so AutoSuggest is switched off only once the
  // addresses are gone.
  if (pair.typedURLs) registry.REGSaveSetting(kHKCU, kAutoCompleteKey, "AutoSuggest", "no");
  return Outcome::Done;
}

// Only a failed read of the backup or a failed write to the live key counts as failure; the
// cleanup after that is not checked.
Outcome ShowPair(const RegistryPair& pair) {
  if (!Hidden(pair.backup)) return Outcome::NotHidden;
  std::vector<cleaning::StoredValue> backup, values;
  if (!cleaning::ReadStoredValues(HKEY_LOCAL_MACHINE, pair.backup, backup)) return Outcome::Failed;
  // The marker is dropped so that it is never written into the live key.
  for (const auto& value : backup)
    if (!IsHideMarker(value)) values.push_back(value);
  if (!cleaning::WriteStoredValues(pair.root, pair.path, values)) return Outcome::Failed;
  CRegister registry;
  // The list still holds the "Hide" value; the next line sets it to "False" whatever this removal
  // did.
  cleaning::RemoveStoredValues(HKEY_LOCAL_MACHINE, pair.backup, backup);
  registry.REGSaveSetting(kHKLM, pair.backup, "Hide", "False");
  if (pair.typedURLs) registry.REGSaveSetting(kHKCU, kAutoCompleteKey, "AutoSuggest", "yes");
  return Outcome::Done;
}

// On Win9x the base is the Windows folder, elsewhere the user profile; a blank base gives "", and
// callers then fail instead of using a relative "\Favorites".
std::string FavoritesFolder() {
  const std::string& base = g_OSInfo().IsWin9x() ? g_WindowsDir : g_UserProfileDir;
  if (platform::forms::Trim(base).empty()) return "";
  return base + "\\Favorites";
}

// Creates the missing folders of `path`'s parent below `favorites`.
void MakeParentFolders(const std::string& favorites, const std::string& path) {
  // The search starts one past the favourites prefix, so no folder at or above it is made. For
  // "C:\F" and "C:\F\a\b\x.url" it starts at index 5 and makes "C:\F\a", then "C:\F\a\b"; the file
  // name is never made. Failures, such as a folder that already exists, are ignored.
  for (std::size_t at = path.find('\\', favorites.size() + 1); at != std::string::npos; at = path.find('\\', at + 1))
    CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
}

enum class Restore { Done, Refused, Failed };

// Refused: the record names no file inside the favourites folder (the hide
// never writes such a record), so retrying cannot help. Failed: the file
// could not be written; the favourite is still hidden.
Restore RestoreFavorite(const std::string& favorites, const cleaning::FavoriteEntry& entry) {
  // A record without its complete flag is refused, just like one outside the folder.
  if (!entry.complete) return Restore::Refused;
  auto path = cleaning::SafeFavoritePath(favorites, entry.path);
  if (!path) return Restore::Refused;
  std::string existing;
  // A file the hide could not remove is already what the backup holds.
  if (cleaning::FileExists(*path) && cleaning::ReadWholeFile(*path, existing) && existing == entry.content)
    return Restore::Done;
  // Parent folders come first, since a subfolder may no longer exist.
  MakeParentFolders(favorites, *path);
  // ReplaceWholeFile reports success with an empty string; any other text counts as Failed.
  return cleaning::ReplaceWholeFile(*path, entry.content).empty() ? Restore::Done : Restore::Failed;
}

}  // namespace

void FrmCleanForm::HidePassword() { Finish("Hide", kPasswords.what, HidePair(kPasswords)); }
void FrmCleanForm::ShowPassword() { Finish("Show", kPasswords.what, ShowPair(kPasswords)); }

void FrmCleanForm::HideTypedURL() {
  // Shown before the hide starts; the hide runs on OK whether or not the browser is still open.
  MsgBox("Be sure that Internt Explorer is not running! and then click OK", vbOKOnly, App.Title());
  Finish("Hide", kTypedURLs.what, HidePair(kTypedURLs));
}
void FrmCleanForm::ShowTypedURL() { Finish("Show", kTypedURLs.what, ShowPair(kTypedURLs)); }

// For callers that need only the text: the recorded paths and the byte total are discarded.
std::int32_t FrmCleanForm::FindFilesAPI_Hide(std::string folder, const std::string& pattern, std::string& text) {
  std::vector<std::string> recorded;
  std::uint64_t bytes = 0;
  return FindFilesAPI_Hide(std::move(folder), pattern, text, recorded, bytes);
}

std::int32_t FrmCleanForm::FindFilesAPI_Hide(std::string folder, const std::string& pattern, std::string& text,
                                             std::vector<std::string>& recorded, std::uint64_t& bytes) {
  cleaning::WalkActions actions;
  // Each readable file adds its record to text and its path to recorded, so recorded lists exactly
  // the files the backup holds; HideFavorites deletes only those.
  actions.onFile = [&](const std::string& path, std::uint64_t size, std::uint64_t& total) {
    std::string content;
    // An unreadable file stays where it is and out of the backup.
    if (!cleaning::ReadWholeFile(path, content)) return;
    text += cleaning::FavoriteRecord(path, content);
    recorded.push_back(path);
    total += size;
  };
  // Adds to bytes rather than setting it, so several walks can be summed; the return is the
  // running total passed through ClampedBytes.
  bytes += cleaning::WalkFiles(folder, pattern, actions);
  return ClampedBytes(bytes);
}

void FrmCleanForm::HideFavorites() {
  const std::string favorites = FavoritesFolder();
  // The marker is checked before the folder, so AlreadyHidden is reported even when no folder can
  // be found.
  if (Hidden(kFavoritesKey)) return Finish("Hide", "Favorites", Outcome::AlreadyHidden);
  if (favorites.empty()) return Finish("Hide", "Favorites", Outcome::Failed);
  std::string text;
  std::vector<std::string> recorded;
  std::uint64_t bytes = 0;
  FindFilesAPI_Hide(favorites, "*.url", text, recorded, bytes);
  CRegister registry;
  // Nothing is removed until the backup reads back whole.
  bool stored = registry.REGSaveSetting(kHKLM, kFavoritesTextKey, "Name", text) &&
                registry.REGGetSetting(kHKLM, kFavoritesTextKey, "Name", "") == text &&
                registry.REGSaveSetting(kHKLM, kFavoritesKey, "Hide", "True");
  // On failure, every favourite is still on disk.
  if (!stored) return Finish("Hide", "Favorites", Outcome::Failed);
  // A file DeleteFileA could not remove is still in the backup, so a later show finds it matching
  // and counts it as restored.
  int kept = 0;
  for (const auto& path : recorded)
    if (!DeleteFileA(path.c_str())) ++kept;
  if (kept == 0) return Finish("Hide", "Favorites", Outcome::Done);
  // Partly done: the marker stays "True" and the removed favourites are hidden.
  MsgBox(
      "Hide Favorites is finished, but " + std::to_string(kept) + " favourites could not be removed and stay visible.",
      vbOKOnly, App.Title());
  TheRunHost().RefreshShowHide();
}

void FrmCleanForm::ShowFavorites() {
  const std::string favorites = FavoritesFolder();
  if (!Hidden(kFavoritesKey)) return Finish("Show", "Favorites", Outcome::NotHidden);
  if (favorites.empty()) return Finish("Show", "Favorites", Outcome::Failed);
  CRegister registry;
  int failed = 0, refused = 0;
  for (const auto& entry :
       cleaning::ParseFavoriteRecords(registry.REGGetSetting(kHKLM, kFavoritesTextKey, "Name", "DEF"))) {
    Restore result = RestoreFavorite(favorites, entry);
    // A bool adds as 0 or 1, so each entry raises at most one counter; Done entries raise neither.
    failed += result == Restore::Failed;
    refused += result == Restore::Refused;
  }
  // Still hidden while a favourite the backup can place is not back on disk.
  if (failed != 0) return Finish("Show", "Favorites", Outcome::Failed);
  // Cleared even when records were refused, since a retry could not place them; the text value is
  // left as it was.
  registry.REGSaveSetting(kHKLM, kFavoritesKey, "Hide", "False");
  if (refused == 0) return Finish("Show", "Favorites", Outcome::Done);
  MsgBox("Show Favorites is finished, but " + std::to_string(refused) +
             " records of the backup name no file in the favourites folder and were not written.",
         vbOKOnly, App.Title());
  TheRunHost().RefreshShowHide();
}
