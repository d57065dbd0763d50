// Emptying the recycle bins of the machine's drives.
#include <string>
#include <vector>

#include "platform/base/journal.h"
#include "platform/base/windows_path.h"
#include "platform/files/kernel32_files.h"
#include "platform/forms/window_messages.h"
#include "platform/machine/machine.h"
#include "platform/shell/folder_tree.h"
#include "platform/shell/shell32.h"

namespace {

// GetDriveTypeA's value for a fixed drive; with no root given, only drives of this type are
// emptied.
constexpr UINT kDriveFixed = 3;

// The recycle-bin folder of a drive on the machine's family.
std::string BinFolder(const platform::Machine& machine, char drive) {
  std::string root = platform::windows_path::DriveRoot(drive);
  if (!machine.isNt()) return root + "RECYCLED";
  return root + "RECYCLER\\" + machine.description().userSid;
}

std::vector<char> FixedDrives() {
  std::vector<char> drives;
  DWORD mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    // Bit i of the mask is drive 'A'+i: a mask of 0x5 gives A and C.
    if (!(mask & (1u << i))) continue;
    char root[] = {static_cast<char>('A' + i), ':', '\\', '\0'};
    if (GetDriveTypeA(root) == kDriveFixed) drives.push_back(root[0]);
  }
  return drives;
}

}  // namespace

HRESULT SHEmptyRecycleBinA(HWND owner, LPCSTR rootPath, DWORD flags) {
  // Journaled first, so calls that fail below are recorded too.
  platform::TheJournal().Record(
      "SHEmptyRecycleBin", {platform::forms::HexText(owner), rootPath ? rootPath : "(null)", std::to_string(flags)});
  platform::Machine* machine = platform::CurrentMachine();
  if (!machine) return E_FAIL;
  std::vector<char> drives;
  if (!rootPath) {
    drives = FixedDrives();
  } else {
    // "C:\" and "c:" are accepted; a root that does not begin with a drive letter is E_INVALIDARG.
    if (!platform::windows_path::StartsWithDriveLetter(rootPath)) return E_INVALIDARG;
    char drive = platform::windows_path::UpperDriveOf(rootPath);
    // GetDriveTypeA returns 0 for an unknown drive type and 1 for a root that does not exist; both
    // fail.
    if (GetDriveTypeA(platform::windows_path::DriveRoot(drive).c_str()) <= 1) return E_FAIL;
    drives.push_back(drive);
  }
  // Every drive is tried even after one fails; a single failure makes the result E_FAIL.
  bool complete = true;
  for (char drive : drives)
    if (!platform::shell::RemoveFolderContents(BinFolder(*machine, drive), {"desktop.ini", "INFO2"})) complete = false;
  return complete ? S_OK : E_FAIL;
}

HRESULT SHUpdateRecycleBinIcon() {
  platform::TheJournal().Record("SHUpdateRecycleBinIcon");
  return S_OK;
}
