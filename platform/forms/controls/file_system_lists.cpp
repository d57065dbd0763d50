/*
 * Implements the file, folder and drive list boxes over the Win32 file and volume functions. Each
 * keeps its current path or drive and rebuilds its entries in Refresh, sorted without case; the
 * Path, Pattern and Drive setters validate first, refresh, and raise their change event only when
 * the value changed.
 */
#include "platform/forms/controls/file_system_lists.h"

#include <algorithm>
#include <set>

#include "platform/base/cp1252.h"
#include "platform/base/runtime_error.h"
#include "platform/base/windows_path.h"
#include "platform/files/kernel32_files.h"
#include "platform/forms/strings.h"
#include "platform/machine/machine.h"

namespace platform::forms {
namespace {

constexpr UINT kRemovable = 2, kFixed = 3, kRemote = 4, kCdRom = 5, kRamDisk = 6;

std::string CurrentDirectory() {
  char buffer[MAX_PATH + 1] = {};
  DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  // Zero means failure and a length not below the buffer size means the path did not fit; both
  // give an empty path, which leaves the file and folder lists empty.
  return length && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

// Raises the runtime error a list box gives for a path that is no folder:
// 68 for an unmapped drive, 71 for a drive without media, 76 otherwise.
void CheckFolder(const std::string& path) {
  // A path on a drive letter whose root does not exist, such as "Q:\Data" with no Q drive, is
  // reported as unavailable before its attributes are read.
  bool unmappedDrive = windows_path::IsDriveQualified(path) &&
                       GetDriveTypeA(windows_path::DriveRoot(path[0]).c_str()) == DRIVE_NO_ROOT_DIR;
  if (unmappedDrive) RaiseRuntimeError(kDeviceUnavailable);
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    RaiseRuntimeError(GetLastError() == ERROR_NOT_READY ? kDiskNotReady : kPathNotFound);
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) RaiseRuntimeError(kPathNotFound);
}

// Each entry of folder + pattern once; "." and ".." left out.
template <class Visit>
void ForEachFound(const std::string& folder, const std::string& pattern, Visit visit) {
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA(windows_path::Join(folder, pattern).c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    std::string name = data.cFileName;
    if (name != "." && name != "..") visit(name, data.dwFileAttributes);
  } while (FindNextFileA(search, &data));
  FindClose(search);
}

std::vector<std::string> InOrder(const std::set<std::string, LessNoCase>& names) {
  return std::vector<std::string>(names.begin(), names.end());
}

std::string DriveEntry(char letter) {
  const std::string root = windows_path::DriveRoot(letter);
  // The letter is shown in lower case with a colon, so 'D' gives "d:"; the argument must be upper
  // case for this arithmetic.
  std::string entry{static_cast<char>(letter - 'A' + 'a'), ':'};
  switch (GetDriveTypeA(root.c_str())) {
    case kFixed:
    case kRamDisk: {
      char label[MAX_PATH + 1] = {};
      // Fixed and RAM disks add a non-empty volume label in brackets, e.g. "c: [SYSTEM]".
      if (GetVolumeInformationA(root.c_str(), label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0) &&
          label[0] != '\0')
        entry += std::string(" [") + label + "]";
      break;
    }
    case kRemote: {
      const Machine* machine = CurrentMachine();
      // Network drives show the share from the current machine's description; with no machine or
      // no share the entry stays bare.
      const DriveDescription* drive = machine ? machine->description().drive(letter) : nullptr;
      if (drive && !drive->share.empty()) entry += " [" + drive->share + "]";
      break;
    }
    case kRemovable:
    case kCdRom:
    default: break;
  }
  return entry;
}

// The drive letter (upper case) a Drive text names: "d", "d:" or an entry.
char LetterOf(const std::string& text) {
  std::string trimmed = Trim(text);
  // Gives 0 for empty text, a first character outside A to Z, or a second character other than a
  // colon; "d: [DATA]" still yields 'D' since only two characters are checked.
  if (trimmed.empty()) return 0;
  char letter = UpperChar(trimmed[0]);
  if (letter < 'A' || letter > 'Z') return 0;
  if (trimmed.size() > 1 && trimmed[1] != ':') return 0;
  return letter;
}

}  // namespace

// ---- FileListBox ----

FileListBox::FileListBox(Form& form, std::string name, Control* container, std::optional<int> index)
    : ListBox(form, std::move(name), ControlKind::FileListBox, container, index), path_(CurrentDirectory()) {
  Refresh();
}

void FileListBox::Path(const std::string& path) {
  // The folder is checked before anything changes, so a path that raises leaves path_ and the
  // entries as they were.
  std::string folder = windows_path::WithoutTrailingSlashesDriveAsRoot(path);
  CheckFolder(folder);
  // The comparison ignores case, so "C:\TEMP" after "c:\temp" keeps the old spelling, still
  // refreshes, and raises no PathChange.
  bool changed = !EqualsNoCase(folder, path_);
  if (changed) path_ = folder;
  Refresh();
  if (changed) PathChange.Raise();
}

void FileListBox::Pattern(const std::string& pattern) {
  std::string next = pattern.empty() ? "*.*" : pattern;
  bool changed = next != pattern_;
  pattern_ = next;
  Refresh();
  if (changed) PatternChange.Raise();
}

bool FileListBox::Shows(DWORD attributes) const {
  // Folders never show; each of the hidden, system, read-only and archive bits hides a file unless
  // its flag is set, and a file with none of them shows only when normal_ is set.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  if ((attributes & FILE_ATTRIBUTE_HIDDEN) && !hidden_) return false;
  if ((attributes & FILE_ATTRIBUTE_SYSTEM) && !system_) return false;
  if ((attributes & FILE_ATTRIBUTE_READONLY) && !readOnly_) return false;
  if ((attributes & FILE_ATTRIBUTE_ARCHIVE) && !archive_) return false;
  constexpr DWORD kAnyBit =
      FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
  return (attributes & kAnyBit) || normal_;
}

void FileListBox::Refresh() {
  std::set<std::string, LessNoCase> names;
  if (!path_.empty()) {
    // Each ';'-separated pattern is searched on its own and the set merges repeats, so "*.txt;a*"
    // lists a.txt once.
    for (const auto& part : Split(pattern_, ";")) {
      std::string one = Trim(part);
      ForEachFound(path_, one.empty() ? "*.*" : one, [&](const std::string& name, DWORD attributes) {
        if (Shows(attributes)) names.insert(name);
      });
    }
  }
  ReplaceEntries(InOrder(names));
}

const ControlMembers& FileListBox::Members() const {
  static const ControlMembers members = ControlMembers::Extend<FileListBox>(ListBox::Members())
                                            .Property("Path", &FileListBox::Path, &FileListBox::Path)
                                            .Property("Pattern", &FileListBox::Pattern, &FileListBox::Pattern);
  return members;
}

// ---- DirListBox ----

DirListBox::DirListBox(Form& form, std::string name, Control* container, std::optional<int> index)
    : ListBox(form, std::move(name), ControlKind::DirListBox, container, index), path_(CurrentDirectory()) {
  Refresh();
}

void DirListBox::Path(const std::string& path) {
  std::string folder = windows_path::WithoutTrailingSlashesDriveAsRoot(path);
  CheckFolder(folder);
  bool changed = !EqualsNoCase(folder, path_);
  if (changed) path_ = folder;
  Refresh();
  if (changed) Change.Raise();
}

// Negative indices walk up from the current folder: -1 is path_ itself, -2 one level up, and so
// on, giving "" once the folder is three characters or fewer or has no backslash.
std::string DirListBox::List(int index) const {
  if (index >= 0) return ListBox::List(index);
  std::string folder = path_;
  for (int up = -1; up > index; --up) {
    if (folder.size() <= 3) return {};
    if (folder.find('\\') == std::string::npos) return {};
    // One up: the text up to and with its last "\", in the list's form.
    folder = windows_path::WithoutTrailingSlashesDriveAsRoot(
        windows_path::WithTrailingSeparator(windows_path::Parent(folder)));
  }
  return folder;
}

void DirListBox::Refresh() {
  std::set<std::string, LessNoCase> folders;
  if (!path_.empty())
    ForEachFound(path_, "*", [&](const std::string& name, DWORD attributes) {
      // Entries are full paths joined to path_, not bare names.
      if (attributes & FILE_ATTRIBUTE_DIRECTORY) folders.insert(windows_path::Join(path_, name));
    });
  ReplaceEntries(InOrder(folders));
}

const ControlMembers& DirListBox::Members() const {
  static const ControlMembers members =
      ControlMembers::Extend<DirListBox>(ListBox::Members()).Property("Path", &DirListBox::Path, &DirListBox::Path);
  return members;
}

// ---- DriveListBox ----

DriveListBox::DriveListBox(Form& form, std::string name, Control* container, std::optional<int> index)
    : ListBox(form, std::move(name), ControlKind::DriveListBox, container, index) {
  Refresh();
  // Selects through ListBox::ListIndex rather than Drive, so this class's Change is not raised
  // here.
  std::string current = CurrentDirectory();
  int entry = current.empty() ? -1 : EntryOf(UpperChar(current[0]));
  if (entry >= 0) ListBox::ListIndex(entry);
}

void DriveListBox::Refresh() {
  // The selection is remembered by letter before the entries are replaced, then restored if that
  // drive is still listed.
  char selected = LetterOf(Text());
  std::vector<std::string> entries;
  // Each root is "X:\" plus a null, four characters for each of 26 letters, plus the list's final
  // null.
  char buffer[26 * 4 + 2] = {};
  DWORD length = GetLogicalDriveStringsA(sizeof buffer, buffer);
  if (length && length < sizeof buffer)
    for (const char* root = buffer; *root; root += std::char_traits<char>::length(root) + 1)
      entries.push_back(DriveEntry(UpperChar(root[0])));
  ReplaceEntries(entries);
  int entry = selected ? EntryOf(selected) : -1;
  if (entry >= 0) ListBox::ListIndex(entry);
}

int DriveListBox::EntryOf(char letter) const {
  for (int i = 0; i < ListCount(); ++i)
    if (UpperChar(List(i)[0]) == letter) return i;
  return -1;
}

void DriveListBox::Drive(const std::string& drive) {
  char letter = LetterOf(drive);
  std::string root = windows_path::DriveRoot(letter);
  // Text naming no letter, or a drive without a root, raises device unavailable.
  if (!letter || GetDriveTypeA(root.c_str()) == DRIVE_NO_ROOT_DIR) RaiseRuntimeError(kDeviceUnavailable);
  int entry = EntryOf(letter);
  if (entry < 0) RaiseRuntimeError(kDeviceUnavailable);  // mapped after the list was filled
  if (entry == ListIndex()) return;
  ListBox::ListIndex(entry);
  Change.Raise();
}

const ControlMembers& DriveListBox::Members() const {
  static const ControlMembers members = ControlMembers::Extend<DriveListBox>(ListBox::Members())
                                            .Property("Drive", &DriveListBox::Drive, &DriveListBox::Drive);
  return members;
}

}  // namespace platform::forms
