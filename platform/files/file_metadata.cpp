/*
 * Keeps per-file Windows metadata in memory and mirrors it to a text state file. The data sits in
 * a sorted map from folder key to two hashed tables: entries by name, and aliases mapped back to
 * names. The constructor loads the file once. After that, queries and edits work only on memory
 * and mark the store dirty on change, and Save writes everything back sorted. FolderAt, FolderFor
 * and Erase share a memo iterator to the last folder touched, so Erase must be the only way a
 * folder table leaves the map. Keys join folder and name with a backslash, and SplitKey undoes
 * this at the last backslash.
 */
#include "platform/files/file_metadata.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

#include "platform/base/host_file.h"
#include "platform/base/machine_error.h"
#include "platform/base/windows_path.h"

namespace platform::files {
namespace {

// Save always writes this as the first line, and Load rejects any file whose first line differs.
constexpr std::string_view kHeader = "TESSALY FILE METADATA 1";

// True only for keys strictly below `folder`, because the prefix must be followed by a backslash:
// "C:\A\B" is under "C:\A" but "C:\AB" is not.
bool StartsWithFolder(const std::string& key, const std::string& folder) {
  return key.size() > folder.size() && key.compare(0, folder.size(), folder) == 0 && key[folder.size()] == '\\';
}

// Parses the whole of `text` in the given base. Trailing characters, a sign the type rejects, or a
// value that overflows T all fail: "21" in base 16 gives 33, while "21 " fails.
template <typename T>
bool ParseField(std::string_view text, T& value, int base) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Splits at the last backslash, so "C:\A\B" gives ("C:\A", "B"). A key with no backslash comes
// back whole as the folder, with an empty name.
std::pair<std::string, std::string> SplitKey(std::string_view key) {
  std::size_t slash = key.rfind('\\');
  if (slash == std::string_view::npos) return {std::string(key), std::string()};
  return {std::string(key.substr(0, slash)), std::string(key.substr(slash + 1))};
}

std::string JoinKey(std::string_view folderKey, std::string_view nameKey) {
  std::string key;
  JoinKey(folderKey, nameKey, key);
  return key;
}

// Reserves first so a reused `out` grows at most once. The result has exactly one separator added,
// so ("C:", "X") gives "C:\X".
void JoinKey(std::string_view folderKey, std::string_view nameKey, std::string& out) {
  out.reserve(folderKey.size() + 1 + nameKey.size());
  out.assign(folderKey);
  out += '\\';
  out += nameKey;
}

// Because loading happens in the constructor, a malformed file throws before any store object
// exists.
MetadataStore::MetadataStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void MetadataStore::Load() {
  std::optional<std::string> text = ReadHostFile(file_);
  if (!text) return;
  std::istringstream in(*text);
  std::string name = file_.string();
  std::string line;
  int number = 0;
  // Every parse failure throws through this lambda, naming the file and the current line number.
  auto fail = [&](const std::string& what) -> void {
    throw MachineError(name + " line " + std::to_string(number) + ": " + what);
  };
  while (std::getline(in, line)) {
    ++number;
    if (number == 1) {
      if (line != kHeader) fail("not a file metadata file");
      continue;
    }
    if (line.empty()) continue;
    // No file name holds one; a name read up to it would be another file's.
    if (line.find('\0') != std::string::npos) fail("NUL byte in a name or value");
    // key TAB attributes TAB creation TAB alias
    std::string fields[4];
    std::size_t start = 0;
    // The first three fields must each be followed by a tab, and the last must not be. So
    // "A\tB\tC" fails at the third field, and a line with five fields fails at the fourth.
    for (int i = 0; i < 4; ++i) {
      std::size_t tab = line.find('\t', start);
      if ((tab == std::string::npos) != (i == 3)) fail("expected four tab-separated fields");
      fields[i] = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
      start = tab + 1;
    }
    // The key must be at least four characters long, as "C:\X" is, and drive-absolute. SplitKey
    // then yields a folder and a name.
    if (fields[0].size() < 4 || !windows_path::IsDriveAbsolute(fields[0])) fail("bad path: " + fields[0]);
    FileMeta meta;
    // An empty field leaves the optional unset, and Save writes an unset optional back as an empty
    // field. Attributes are hex and creation time decimal, the same bases Save uses.
    if (!fields[1].empty()) {
      DWORD attributes = 0;
      if (!ParseField(fields[1], attributes, 16)) fail("bad attributes: " + fields[1]);
      meta.attributes = attributes;
    }
    if (!fields[2].empty()) {
      std::int64_t created = 0;
      if (!ParseField(fields[2], created, 10)) fail("bad creation time: " + fields[2]);
      meta.creationTime = created;
    }
    meta.alias = fields[3];
    // For example, "C:\GAMES\RUN.EXE\t1\t\t" gives folder "C:\GAMES", name "RUN.EXE", attributes
    // 1, no creation time and no alias.
    auto [folderKey, nameKey] = SplitKey(fields[0]);
    // FolderFor uses the memo, so consecutive lines for one folder (the order Save writes them in)
    // cost one map search.
    Folder& folder = FolderFor(folderKey);
    if (!meta.alias.empty()) folder.aliases[meta.alias] = nameKey;
    folder.entries[nameKey] = std::move(meta);
  }
  // A file with no lines at all, not even the header, is refused rather than read as empty.
  // Setting number to 1 makes the message point at the missing header.
  if (number == 0) {
    number = 1;
    fail("empty file");
  }
}

// A repeat request for the same folder hits the memo without a map search. Only a successful
// look-up replaces the memo, so a miss keeps the last hit.
MetadataStore::Folders::iterator MetadataStore::FolderAt(const std::string& folderKey) const {
  if (lastFolder_ != folders_.end() && lastFolder_->first == folderKey) return lastFolder_;
  // The memo keeps a mutable iterator; finding it changes nothing.
  auto folder = const_cast<Folders&>(folders_).find(folderKey);
  if (folder != folders_.end()) lastFolder_ = folder;
  return folder;
}

// Creates the folder's tables on first use. try_emplace leaves an existing folder untouched and
// invalidates no other map iterator, so the memo stays valid.
MetadataStore::Folder& MetadataStore::FolderFor(const std::string& folderKey) {
  if (lastFolder_ == folders_.end() || lastFolder_->first != folderKey)
    lastFolder_ = folders_.try_emplace(folderKey).first;
  return lastFolder_->second;
}

// The memo is cleared before erasing, because std::map::erase invalidates the iterator to the
// erased element.
MetadataStore::Folders::iterator MetadataStore::Erase(Folders::iterator folder) {
  if (folder == lastFolder_) lastFolder_ = folders_.end();
  return folders_.erase(folder);
}

const FileMeta* MetadataStore::Find(const std::string& folderKey, const std::string& nameKey) const {
  auto folder = FolderAt(folderKey);
  if (folder == folders_.end()) return nullptr;
  auto entry = folder->second.entries.find(nameKey);
  return entry == folder->second.entries.end() ? nullptr : &entry->second;
}

// Returns null both when the folder never had metadata and when Remove erased its tables after the
// last entry went.
const std::unordered_map<std::string, FileMeta>* MetadataStore::EntriesOf(const std::string& folderKey) const {
  auto folder = FolderAt(folderKey);
  return folder == folders_.end() ? nullptr : &folder->second.entries;
}

// Marks the store dirty up front, because writes made through the returned reference are not seen
// here. The entry is created if it is missing.
FileMeta& MetadataStore::Edit(const std::string& folderKey, const std::string& nameKey) {
  dirty_ = true;
  return FolderFor(folderKey).entries[nameKey];
}

// try_emplace finds or creates the entry in one hash look-up and reports whether it was new. Only
// an existing entry whose attributes are equal returns without marking the store dirty.
void MetadataStore::SetAttributes(const std::string& folderKey, const std::string& nameKey, DWORD attributes) {
  auto [entry, added] = FolderFor(folderKey).entries.try_emplace(nameKey);
  if (!added && entry->second.attributes == attributes) return;
  entry->second.attributes = attributes;
  dirty_ = true;
}

const std::string* MetadataStore::NameForAlias(const std::string& folderKey, const std::string& aliasKey) const {
  auto folder = FolderAt(folderKey);
  if (folder == folders_.end()) return nullptr;
  auto alias = folder->second.aliases.find(aliasKey);
  return alias == folder->second.aliases.end() ? nullptr : &alias->second;
}

bool MetadataStore::AliasTaken(const std::string& folderKey, const std::string& aliasKey) const {
  return NameForAlias(folderKey, aliasKey) != nullptr;
}

// The old alias is unmapped before the new one is set, so the aliases table never keeps this name
// under an alias it no longer has. An empty aliasKey just clears the alias. The entry is created
// if it did not exist.
void MetadataStore::SetAlias(const std::string& folderKey, const std::string& nameKey, const std::string& aliasKey) {
  Folder& folder = FolderFor(folderKey);
  FileMeta& meta = folder.entries[nameKey];
  if (!meta.alias.empty()) folder.aliases.erase(meta.alias);
  meta.alias = aliasKey;
  if (!aliasKey.empty()) folder.aliases[aliasKey] = nameKey;
  dirty_ = true;
}

// First drops the folder tables keyed by the joined path, and the following keys that lie below
// it; this covers the entry when it is a folder. Then drops the entry and its alias from the
// parent, and the parent's tables once their last entry is gone. A name with no metadata leaves
// the store unchanged.
void MetadataStore::Remove(const std::string& folderKey, const std::string& nameKey) {
  std::string& key = scratchKey_;
  JoinKey(folderKey, nameKey, key);
  // The scan starts at the first key not less than the joined path and stops at the first key that
  // is neither that path nor below it.
  for (auto it = folders_.lower_bound(key);
       it != folders_.end() && (it->first == key || StartsWithFolder(it->first, key));) {
    it = Erase(it);
    dirty_ = true;
  }
  auto folder = FolderAt(folderKey);
  if (folder == folders_.end()) return;
  auto entry = folder->second.entries.find(nameKey);
  if (entry == folder->second.entries.end()) return;
  if (!entry->second.alias.empty()) folder->second.aliases.erase(entry->second.alias);
  folder->second.entries.erase(entry);
  if (folder->second.entries.empty()) Erase(folder);
  dirty_ = true;
}

// Moving an entry onto its own place returns without marking the store dirty. The destination is
// cleared first, so nothing of a replaced entry survives. The source's folder tables are then
// lifted out and reinserted under the new prefix.
void MetadataStore::Move(const std::string& fromFolder, const std::string& fromName, const std::string& toFolder,
                         const std::string& toName) {
  if (fromFolder == toFolder && fromName == toName) return;
  Remove(toFolder, toName);
  std::string fromKey = JoinKey(fromFolder, fromName);
  std::string toKey = JoinKey(toFolder, toName);

  // The subtree: every folder table at or below the moved entry.
  std::vector<std::pair<std::string, Folder>> moved;
  for (auto it = folders_.lower_bound(fromKey);
       it != folders_.end() && (it->first == fromKey || StartsWithFolder(it->first, fromKey));) {
    // substr keeps the tail after the old prefix, including its leading backslash. So "C:\A\B\X"
    // moved from "C:\A\B" to "C:\C" becomes "C:\C\X".
    moved.emplace_back(toKey + it->first.substr(fromKey.size()), std::move(it->second));
    it = Erase(it);
  }
  // Reinsertion waits until the scan has finished, so new keys never land inside the range being
  // walked.
  for (auto& [key, folder] : moved) FolderFor(key) = std::move(folder);

  std::optional<FileMeta> own;
  // The entry's own metadata is copied out before Remove drops the source.
  if (const FileMeta* found = Find(fromFolder, fromName)) own = *found;
  Remove(fromFolder, fromName);
  if (own) {
    own->alias.clear();
    // With the alias cleared, an entry left with neither attributes nor creation time is not
    // stored, just as Save skips empty entries.
    if (!own->empty()) FolderFor(toFolder).entries[toName] = std::move(*own);
  }
  dirty_ = true;
}

// Folders come out in map order and each folder's names are sorted, so equal contents always give
// the same file. Empty entries are not written, and dirty_ is cleared only after the write call
// returns.
void MetadataStore::Save() {
  if (!dirty_) return;
  std::ostringstream out;
  out << kHeader << '\n';
  std::vector<const std::pair<const std::string, FileMeta>*> sorted;
  for (const auto& [folderKey, folder] : folders_) {
    sorted.clear();
    for (const auto& entry : folder.entries) sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    for (const auto* entry : sorted) {
      const auto& [nameKey, meta] = *entry;
      if (meta.empty()) continue;
      out << folderKey << '\\' << nameKey << '\t';
      if (meta.attributes) {
        char hex[16];
        // Writes hex with no prefix or padding, which Load parses back in base 16. A DWORD needs
        // at most 8 of the 16 characters.
        auto [end, ec] = std::to_chars(hex, hex + sizeof hex, *meta.attributes, 16);
        out.write(hex, end - hex);
      }
      out << '\t';
      if (meta.creationTime) out << *meta.creationTime;
      out << '\t' << meta.alias << '\n';
    }
  }
  WriteHostFileAtomically(file_, out.str());
  dirty_ = false;
}

}  // namespace platform::files
