/*
 * Supplies the cleaning engine and the built-in plug-in runner that the main window's runs call
 * into. Engine maps a section and box index to the cleaner tables of section_cleaners.h. It hands
 * custom files, shredding, logging, trace entries, hidden data and cookie-keep lists to the
 * frmClean, Delete and cookie-keep forms or to free functions. EnginePluginRunner resets and reads
 * the global CleanedBytesTotal around frmClean's standard plug-in cleaning. ConnectCleaningEngine
 * connects the main window as host and then installs the engine, the runner and the plug-in names.
 */
#include "mainwindow/run/engine_link.h"

#include "cleaning/Delete.h"
#include "cleaning/RegistryHelper.h"
#include "cleaning/file_actions.h"
#include "cleaning/frmClean.h"
#include "cleaning/frmIECookieKeep.h"
#include "cleaning/frmNSCookieKeep.h"
#include "cleaning/modPlugins.h"
#include "cleaning/plugin_names.h"
#include "cleaning/protected_folders.h"
#include "mainwindow/Form1.h"
#include "mainwindow/run/main_window_host.h"
#include "mainwindow/run/section_cleaners.h"

namespace {

// IE, NetScape, Extra, BuiltIn and any other value fall to the default and get an empty span, so
// CleanItem returns 0 for every index of them.
std::span<const SectionCleaner> CleanersOf(CleanSection section) {
  switch (section) {
    case CleanSection::Windows: return WindowsCleaners();
    case CleanSection::HardDisk: return HardDiskCleaners();
    case CleanSection::Office: return OfficeCleaners();
    case CleanSection::Opera: return OperaCleaners();
    case CleanSection::Yahoo: return YahooCleaners();
    case CleanSection::ICQ: return ICQCleaners();
    case CleanSection::MSN: return MSNCleaners();
    case CleanSection::AOL: return AOLCleaners();
    default: return {};
  }
}

class Engine : public CleaningEngine {
 public:
  std::int64_t CleanItem(CleanSection section, int index) override {
    auto cleaners = CleanersOf(section);
    // A negative or past-the-end index cleans nothing and returns 0 instead of reading outside the
    // table; for example, index 7 in Office, which has 7 items, returns 0.
    if (index < 0 || static_cast<std::size_t>(index) >= cleaners.size()) return 0;
    return cleaners[index]();
  }
  std::int64_t CleanCustomFile(const std::string& folder, const std::string& pattern, std::int32_t minKB,
                               std::int32_t maxKB) override {
    return frmClean().CleanCustomFile(folder, pattern, minKB, maxKB);
  }
  std::int64_t CleanNetscape() override { return NetscapeCleaner()(); }
  std::int64_t CleanIE() override { return IECleaner()(); }
  void AddItem(const std::string& line) override { frmClean().AddItem(std::string(line)); }
  void PrepareShredStr() override { Delete().PrepareShredStr(); }
  std::int64_t ShredFile(const std::string& path) override { return Delete().xShredFile(path); }
  std::int64_t ShredFolder(const std::string& path) override { return Delete().xShredFolder(path); }
  // The folder guard keeps xShredFolder off drive roots, so the whole-drive
  // shred walks the root itself; the root stays, as on Windows.
  std::int64_t ShredDriveRoot(const std::string& root) override { return frmClean().ShredWholeDrive(root); }
  // Reads frmClean's result box, not the main window's result page that
  // MainWindowRunHost::AppendLog writes to.
  std::string ResultBoxText() override { return frmClean().txtResult.Text(); }
  bool TraceKeyExists(const std::string& entry) override { return ::TraceKeyExists(entry); }
  std::string ReadTraceValue(const std::string& entry) override { return ::ReadTraceValue(entry); }
  // HideData and ShowData toggle the same three kinds of data in opposite directions; a value
  // outside the three enumerators does nothing.
  void HideData(HiddenData what) override {
    switch (what) {
      case HiddenData::TypedURLs: return frmClean().HideTypedURL();
      case HiddenData::Passwords: return frmClean().HidePassword();
      case HiddenData::Favorites: return frmClean().HideFavorites();
    }
  }
  void ShowData(HiddenData what) override {
    switch (what) {
      case HiddenData::TypedURLs: return frmClean().ShowTypedURL();
      case HiddenData::Passwords: return frmClean().ShowPassword();
      case HiddenData::Favorites: return frmClean().ShowFavorites();
    }
  }
  // Any value other than InternetExplorer opens the Netscape list.
  void ShowCookieKeepList(CookieKeepList which) override {
    if (which == CookieKeepList::InternetExplorer)
      frmIECookieKeep().Show();
    else
      frmNSCookieKeep().Show();
  }
  void RunTraceEntry(const std::string& entry) override { ::RunTraceEntry(entry); }
  std::int64_t DeleteTreeFiles(const std::string& folder, const std::string& pattern) override {
    // A folder that MayEmptyFolder refuses gets a result of 0 before any walk starts.
    if (!cleaning::MayEmptyFolder(folder)) return 0;
    return frmClean().FindFilesAPI_Del(folder, pattern, "-1", "-1");
  }
  // As the delete walker treats each file it finds: not forced, logged and
  // counted only when it is really gone.
  std::int64_t DeleteOneFile(const std::string& path) override {
    if (!cleaning::MayDeleteFile(path)) return 0;
    std::uint64_t length = 0;
    // The length is read before the delete, while the file still exists; if it cannot be read, the
    // file is left untouched and counts 0.
    if (cleaning::FileLength(path, length) != 0) return 0;
    // Success needs both a zero result from the delete and the file being absent afterwards. A
    // delete that reports success but leaves the file counts 0 and logs nothing.
    if (cleaning::FsoDeleteFile(path, false) != 0 || cleaning::FileExists(path)) return 0;
    frmClean().AddItem(std::string(path));
    return static_cast<std::int64_t>(length);
  }
  bool MayDelete(const std::string& path) override {
    // A path whose part after the last backslash holds * or ? is checked as a folder plus a
    // pattern; for example, C:\Temp\*.tmp is checked as folder C:\Temp with pattern *.tmp. A path
    // with no backslash is always checked as a single file, wildcards or not.
    std::size_t last = path.find_last_of('\\');
    if (last != std::string::npos && path.find_first_of("*?", last) != std::string::npos)
      return cleaning::MayCleanFolder(path.substr(0, last), path.substr(last + 1));
    return cleaning::MayDeleteCleanedFile(path);
  }
};

class EnginePluginRunner : public BuiltInPluginRunner {
 public:
  // Both methods act on the one global ::CleanedBytesTotal. A total read after
  // CleanStandardPlugins holds whatever has built up since the last reset, across every runner.
  void ResetCleanedBytes() override { ::CleanedBytesTotal = 0; }
  void CleanStandardPlugins(const std::string& pluginName) override { frmClean().CleanStandardPlugins(pluginName); }
  double CleanedBytesTotal() override { return static_cast<double>(::CleanedBytesTotal); }
};

}  // namespace

std::shared_ptr<BuiltInPluginRunner> MakeBuiltInPluginRunner() { return std::make_shared<EnginePluginRunner>(); }

void ConnectBuiltInPluginNames() {
  InstallBuiltInPluginNames(std::vector<std::string>(kBuiltInPluginNames.begin(), kBuiltInPluginNames.end()));
}

// The main window is set as host before the engine and the runner are installed.
void ConnectCleaningEngine() {
  ConnectMainWindowHost();
  InstallCleaningEngine(std::make_shared<Engine>());
  InstallBuiltInPluginRunner(MakeBuiltInPluginRunner());
  ConnectBuiltInPluginNames();
}
