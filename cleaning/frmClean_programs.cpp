// Cleaners of the messengers, AOL, Opera, Yahoo and Office: each a base
// folder or registry value and one deletion.
#include "cleaning/Delete.h"
#include "cleaning/RegistryHelper.h"
#include "cleaning/frmClean.h"
#include "cleaning/protected_folders.h"
#include "support/COpSysInfo.h"
#include "support/system_folders.h"

using platform::forms::Trim;

namespace {

// Cleans leftovers of messengers, AOL, Opera, Yahoo and Office. It joins a base folder to fixed
// relative targets and deletes a file or a folder's files, or runs registry trace entries.
// BaseFolder finds the base: for DriveRoot, the first three characters of the Windows folder;
// otherwise an install value read through ReadTraceValue, with a fixed fallback, passed through
// CheckedBase. RunAll sums the bytes each target reports, and a base of "" makes every target
// report zero. The Office MRU cleaners log to the form and run one trace entry per Office version.
enum class Base { Icq, Opera, Yahoo, DriveRoot, AppData };
// File deletes the one named file; FilesInFolder deletes the files matching "*.*" in the named
// folder.
enum class Action { File, FilesInFolder };

struct BaseRow {
  Base base;
  const char* entry;     // the install value, or none
  const char* fallback;  // when the value is empty
};
// BaseFolder takes the first row with a matching base; AppData's fallback is empty, so a blank
// setting hands "" to CheckedBase.
const BaseRow kBases[] = {
    {Base::Icq, "HKEY_CURRENT_USER\\SOFTWARE\\Mirabilis\\ICQ\\Install\\General+ Value`= InstalledDir",
     "C:\\Program Files\\ICQ"},
    {Base::Opera,
     "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Opera.exe+ Value`= Path",
     "C:\\Program Files\\Opera"},
    {Base::Yahoo, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Yahoo\\Essentials+ Value`= mainDir", "C:\\Program Files\\Yahoo"},
    {Base::AppData,
     "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders+ Value`= AppData", ""},
};

// The base folder; "" when there is none (nothing is then deleted, rather
// than something below the root of the current drive). A folder read from
// the registry is judged first: one naming a guarded folder is refused.
std::string BaseFolder(Base base) {
  // The root of the Windows folder's drive: "C:\Windows" gives "C:\"; anything shorter than three
  // characters gives "", and nothing is deleted.
  if (base == Base::DriveRoot) return g_WindowsDir.size() >= 3 ? g_WindowsDir.substr(0, 3) : "";
  for (const auto& row : kBases) {
    if (row.base != base) continue;
    std::string value = ReadTraceValue(row.entry);
    return cleaning::CheckedBase(Trim(value).empty() ? row.fallback : value);
  }
  // Not reached for any current Base: DriveRoot returns above, and every other value has a row.
  return "";
}

// The target is appended as it is, so it carries its own separator: "C:\Program Files\Opera" and
// "\cookies4.dat" give "C:\Program Files\Opera\cookies4.dat".
std::uint64_t Run(Action action, const std::string& base, const std::string& target) {
  if (base.empty()) return 0;
  const std::string path = base + target;
  if (action == Action::File) return static_cast<std::uint64_t>(Delete().DeleteFile(path));
  return static_cast<std::uint64_t>(Delete().DeleteFilesInFolder(path, "*.*"));
}

// The base is looked up once for all targets; the 64-bit sum goes through ClampedBytes for the
// 32-bit return.
std::int32_t RunAll(Base base, Action action, std::initializer_list<const char*> targets) {
  const std::string folder = BaseFolder(base);
  std::uint64_t total = 0;
  for (const char* target : targets) total += Run(action, folder, target);
  return ClampedBytes(total);
}

std::uint64_t CleanRecentFolder() {
  std::string appData = BaseFolder(Base::AppData);
  // A setting naming a guarded folder is wrong as a whole: nothing is
  // taken from below it either.
  if (!cleaning::MayEmptyFolder(appData)) return 0;
  // Only this Office recent folder below AppData is deleted; its reported size is the return
  // value.
  std::string path = appData + "\\microsoft\\office\\recent";
  return static_cast<std::uint64_t>(Delete().DeleteFolder(path, "*.*"));
}

// The log lines are written before any work is done. PhotoEditor also empties the Office recent
// folder, and its size is dropped. The result is an empty Property, so no byte count reaches the
// caller.
platform::forms::Property CleanOfficeMRU(const std::string& program) {
  frmClean().AddItem("TSY has cleaned the Office " + program + " MRU, with the following results:\r\n");
  frmClean().AddItem("\tRemoved Files - Recent File History");
  if (program == "PhotoEditor") {
    CleanRecentFolder();  // not counted
    frmClean().AddItem("\tRemoved registry entries - Recent File List");
  }
  // Runs the entries for 10.0, 9.0 and 8.0 in that order; for "Word" and "9.0" it runs
  // "HKEY_CURRENT_USER\Software\Microsoft\Office\9.0\Word\Data+ Value`= Settings".
  for (const char* version : {"10.0", "9.0", "8.0"})
    RunTraceEntry(std::string("HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\") + version + "\\" + program +
                  "\\Data+ Value`= Settings");
  return {};
}

}  // namespace

std::int32_t FrmCleanForm::CleanMSNAccountSettings() {
  // A plain key entry: it is opened and nothing changes.
  RunTraceEntry("HKEY_CURRENT_USER\\Software\\Microsoft\\MSNMessenger\\PerPassportSettings");
  return 0;
}

std::int32_t FrmCleanForm::CleanMSNRecivedFolder() {
  // On Win9x the folder is looked for under the drive root, elsewhere under the user profile. The
  // profile path goes straight to Run without BaseFolder's check, and an empty profile gives 0.
  if (g_OSInfo().IsWin9x()) return RunAll(Base::DriveRoot, Action::FilesInFolder, {"My Documents\\My Received Files"});
  return ClampedBytes(Run(Action::FilesInFolder, g_UserProfileDir, "\\My Documents\\My Received Files"));
}

// Both the 5.0 and the 6.0 folders are tried, and their sizes are added.
std::int32_t FrmCleanForm::CleanAOLTemp() {
  return RunAll(Base::DriveRoot, Action::FilesInFolder,
                {"\\America Online 5.0\\AOLTEMP", "\\America Online 6.0\\AOLTEMP"});
}
std::int32_t FrmCleanForm::CleanAOLDownloads() {
  return RunAll(Base::DriveRoot, Action::FilesInFolder,
                {"\\America Online 5.0\\download", "\\America Online 6.0\\download"});
}
std::int32_t FrmCleanForm::CleanICQBookmarks() { return RunAll(Base::Icq, Action::FilesInFolder, {"\\Bookmark"}); }
std::int32_t FrmCleanForm::CleanICQReceivedFiles() {
  return RunAll(Base::Icq, Action::FilesInFolder, {"\\Received Files"});
}
std::int32_t FrmCleanForm::CleanICQChats() { return RunAll(Base::Icq, Action::FilesInFolder, {"\\Chats"}); }
std::int32_t FrmCleanForm::CleanICQBrowserCache() { return RunAll(Base::Icq, Action::FilesInFolder, {"\\AteBrowser"}); }
// Opera's cookies and history are single files and its cache is a folder; all three hang off the
// same install value or its fallback.
std::int32_t FrmCleanForm::CleanOperaCookie() { return RunAll(Base::Opera, Action::File, {"\\cookies4.dat"}); }
std::int32_t FrmCleanForm::CleanOperaHistory() { return RunAll(Base::Opera, Action::File, {"\\vlink4.dat"}); }
std::int32_t FrmCleanForm::CleanOperaCache() { return RunAll(Base::Opera, Action::FilesInFolder, {"\\Cache4"}); }
std::int32_t FrmCleanForm::CleanYahooPager() { return RunAll(Base::Yahoo, Action::File, {"\\messenger\\YPager.log"}); }
std::int32_t FrmCleanForm::CleanYahooProfiles() {
  return RunAll(Base::Yahoo, Action::FilesInFolder, {"\\messenger\\profiles"});
}

// The program name is used both in the log header and in the registry path.
platform::forms::Property FrmCleanForm::CleanOfficeWordMRU() { return CleanOfficeMRU("Word"); }
platform::forms::Property FrmCleanForm::CleanOfficeExcelMRU() { return CleanOfficeMRU("Excel"); }
platform::forms::Property FrmCleanForm::CleanOfficePowerPointMRU() { return CleanOfficeMRU("PowerPoint"); }
platform::forms::Property FrmCleanForm::CleanOfficeAccessMRU() { return CleanOfficeMRU("Access"); }
platform::forms::Property FrmCleanForm::CleanOfficeOutlookMRU() { return CleanOfficeMRU("Outlook"); }
platform::forms::Property FrmCleanForm::CleanOfficePhotoEditorMRU() { return CleanOfficeMRU("PhotoEditor"); }

// The same folder the PhotoEditor MRU clean empties, but here its size is returned.
std::int32_t FrmCleanForm::CleanOfficeRecent() {
  AddItem("TSY has cleaned the Office recent files, with the following results:\r\n");
  AddItem("\tRemoved Files - Recent File Folder");
  return ClampedBytes(CleanRecentFolder());
}
