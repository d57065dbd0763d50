/*
 * Manages start-up entries as rows of a list view. Enabled rows come from the registry places and
 * disabled rows from the disabled-items file; each row's Tag holds the encoded original value.
 * Disable writes the file before deleting the registry value, and Enable writes and flushes the
 * value before saving the file; either undoes its first step when the second fails. Every save
 * rewrites the whole file from the list's disabled rows plus the kept lines, so the list must hold
 * every disabled row. fileWritable_, set while loading, blocks every save once the file could not
 * be read.
 */
#include "tools/startup_manager.h"

#include "cleaning/RegistryHelper.h"
#include "support/CRegister.h"
#include "tools/disabled_items_file.h"
#include "tools/registry_value.h"
#include "tools/startup_places.h"

using platform::forms::ListItem;
using platform::forms::ListView;

namespace tools {
namespace {

// Sub-items of a row.
constexpr int kStatus = 1, kCommand = 2, kLocation = 3;

// A row's Tag holds the disabled value's encoded type and bytes.
void AddRow(ListView& list, const std::string& name, const char* status, const std::string& command,
            const std::string& location, std::string original = "") {
  ListItem& row = list.Add(std::nullopt, "", name);
  row.SubItems(kStatus, status);
  row.SubItems(kCommand, command);
  row.SubItems(kLocation, location);
  // An empty Tag means no original value; DecodeOriginal turns "" into an empty inner optional.
  row.Tag = std::move(original);
}

bool IsDisabled(const ListItem& row) { return row.SubItems(kStatus) == kDisabledStatus; }

DisabledItem ItemOf(const ListItem& row) {
  DisabledItem item{row.Text, row.SubItems(kCommand), row.SubItems(kLocation), std::nullopt};
  // A Tag that does not decode also leaves the item without an original value.
  if (auto original = DecodeOriginal(row.Tag, row.Text)) item.original = std::move(*original);
  return item;
}

void SetStatus(ListItem& row, const char* status, std::string original) {
  row.SubItems(kStatus, status);
  row.Tag = std::move(original);
}

std::string NotWritten(const std::string& why) {
  return "the list of disabled programs (" + DisabledItemsPath() + ") can't be written: " + why + ".";
}

}  // namespace

void StartUpManager::LoadStartUpPrograms(ListView& list) {
  for (const StartUpPlace& place : StartUpPlaces()) {
    std::vector<std::string> names, data;
    // The returned count bounds the indexes used in both names and data.
    int count = EnumTraceValues(std::string(place.rootName) + "\\" + place.path, names, data);
    for (int i = 0; i < count; ++i) AddRow(list, names[i], kEnabledStatus, data[i], LocationText(place));
  }
  LoadDisabledItems(list);
}

void StartUpManager::LoadDisabledItems(ListView& list) {
  FileText file = ReadDisabledItemsFile();
  // An unreadable file blocks every later save, so the list never overwrites contents it could not
  // load.
  fileWritable_ = file.readable;
  DisabledItems parsed = ParseDisabledItems(file.text);
  // Lines that are not records are kept so each save can write them back after the records.
  keptLines_ = std::move(parsed.keptLines);
  for (const auto& item : parsed.items)
    AddRow(list, item.name, kDisabledStatus, item.command, item.location, EncodeOriginal(item.original));
}

std::string StartUpManager::SaveDisabledItems(ListView& list) {
  if (!fileWritable_) return NotWritten("it could not be read, so it is left as it is");
  std::vector<DisabledItem> items;
  for (int i = 1; i <= list.Count(); ++i) {
    const ListItem& row = list.Item(i);
    // Only rows showing the disabled status are written; enabled rows never reach the file.
    if (IsDisabled(row)) items.push_back(ItemOf(row));
  }
  DWORD error = WriteDisabledItemsFile(FormatDisabledItems(items, keptLines_));
  if (error == ERROR_SUCCESS) return "";
  return NotWritten(error == ERROR_DISK_FULL ? "the disk is full" : "error " + std::to_string(error));
}

std::string StartUpManager::ToggleSelected(ListView& list) {
  ListItem* row = list.SelectedItemOrNull();
  // A row whose location does not parse is ignored, so Disable and Enable can dereference their
  // parsed key without checking.
  if (!row || !ParseLocation(row->SubItems(kLocation))) return "";
  if (row->SubItems(kStatus) == kEnabledStatus) return Disable(list, *row);
  return Enable(list, *row);
}

// The record goes to the file before the value leaves the registry, so a
// failure at any step loses nothing.
std::string StartUpManager::Disable(ListView& list, ListItem& row) {
  auto key = ParseLocation(row.SubItems(kLocation));
  DisabledItem item{row.Text, row.SubItems(kCommand), row.SubItems(kLocation),
                    ReadNamedValue(key->root, key->path, row.Text)};
  // Such a record would not read back from the file: the entry stays on.
  if (!FitsOnOneLine(item))
    return "\"" + row.Text + "\" can't be disabled: its name or command holds \"|\" or a line break, " +
           "which the list of disabled programs can't keep. It stays enabled.";
  std::string before = row.SubItems(kStatus);
  // The row has to show the disabled status before saving, because SaveDisabledItems builds the
  // file from the list's rows.
  SetStatus(row, kDisabledStatus, EncodeOriginal(item.original));
  if (std::string problem = SaveDisabledItems(list); !problem.empty()) {
    // Puts back the row's earlier status and clears its Tag, leaving the entry enabled.
    SetStatus(row, before.c_str(), "");
    return "\"" + row.Text + "\" can't be disabled: " + problem + " It stays enabled.";
  }
  // If the value cannot be deleted, the row goes back to enabled and the file is saved again
  // without its record. The result of that save is ignored and no message is returned.
  if (!DeleteNamedValue(key->root, key->path, row.Text)) {
    SetStatus(row, before.c_str(), "");
    SaveDisabledItems(list);
  }
  return "";
}

// The value comes back with the type and bytes it had; a record without
// them comes back as the string it shows. A live value of the same name is
// never overwritten. The value is on disk before its record leaves the
// file, so a crash between the two loses nothing.
std::string StartUpManager::Enable(ListView& list, ListItem& row) {
  auto key = ParseLocation(row.SubItems(kLocation));
  DisabledItem item = ItemOf(row);
  // A live value of the same name blocks enabling without any message.
  if (ReadNamedValue(key->root, key->path, item.name)) return "";
  bool written = item.original ? cleaning::WriteStoredValues(key->root, key->path, {*item.original})
                               : CRegister().REGSaveSetting(static_cast<std::int32_t>(key->root), key->path, item.name,
                                                            item.command);
  if (!written) return "";
  // If the flush fails, the value just written is deleted again, so the registry matches the row,
  // which stays disabled.
  if (!FlushNamedKey(key->root, key->path)) {
    DeleteNamedValue(key->root, key->path, item.name);
    return "\"" + row.Text + "\" can't be enabled: the registry could not be written. It stays disabled.";
  }
  // The status and Tag are kept so the row can be put back if the save fails.
  std::string before = row.SubItems(kStatus), original = row.Tag;
  SetStatus(row, kEnabledStatus, "");
  if (std::string problem = SaveDisabledItems(list); !problem.empty()) {
    // The save failed, so the value leaves the registry again and the row returns to disabled with
    // its original value.
    DeleteNamedValue(key->root, key->path, item.name);
    SetStatus(row, before.c_str(), original);
    return "\"" + row.Text + "\" can't be enabled: " + problem + " It stays disabled.";
  }
  return "";
}

std::string StartUpManager::ClearSelected(ListView& list) {
  bool removedDisabled = false;
  // Walks backwards so Remove(i) does not shift rows not yet visited.
  for (int i = list.Count(); i >= 1; --i) {
    ListItem& row = list.Item(i);
    if (!row.Selected()) continue;
    auto key = ParseLocation(row.SubItems(kLocation));
    if (!key) continue;
    bool disabled = IsDisabled(row);
    // An enabled row goes only once its registry value is deleted. A disabled row leaves the list
    // at once, and its record is dropped by the save below.
    if (!disabled && !DeleteNamedValue(key->root, key->path, row.Text)) continue;
    removedDisabled = removedDisabled || disabled;
    list.Remove(i);
  }
  // The file changes only when a disabled row was removed.
  if (!removedDisabled) return "";
  std::string problem = SaveDisabledItems(list);
  return problem.empty() ? "" : "The cleared disabled programs come back at the next start: " + problem;
}

std::string StartUpManager::ToggleCaption(const ListItem& row) { return IsDisabled(row) ? "Enable" : "Disable"; }

}  // namespace tools
