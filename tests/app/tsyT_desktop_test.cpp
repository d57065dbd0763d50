// tsyT on a desktop as a person has it: a virtual display with a window
// manager (openbox), real pointer presses through the X server (xdotool),
// and a screen reader's view through the accessibility bus (AT-SPI).
#include "desktop_fixture.h"
#include "fixtures/foreign_task.h"

namespace {

using namespace tessaly::testing::desktop;
using namespace std::chrono_literals;

TEST_F(TsyTDesktopTest, ADragByTheSkinsTitleStripEndsWhenTheButtonIsReleased) {
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  std::string window = StartProgram();
  ASSERT_FALSE(window.empty()) << ReadText(log());
  auto buttons = Buttons();
  ASSERT_TRUE(buttons.count("IDC_FS_DRAG") && buttons.count("IDC_FS_CLOSE"));
  Point before = Position(window);
  PointerAt(window, buttons["IDC_FS_DRAG"], "mousedown 1");
  for (int step = 0; step < 5; ++step) {
    std::this_thread::sleep_for(100ms);
    Run("xdotool mousemove_relative 20 10");
  }
  std::this_thread::sleep_for(200ms);
  Run("xdotool mouseup 1");
  std::this_thread::sleep_for(500ms);
  Point moved = Position(window);
  EXPECT_EQ(moved.x - before.x, 100) << ReadText(log());
  EXPECT_EQ(moved.y - before.y, 50);

  // Released: the window no longer follows the pointer.
  Point after = AfterPointerWandersFromTheStrip(window, "");
  EXPECT_EQ(after.x, moved.x);
  EXPECT_EQ(after.y, moved.y);
  Screenshot("desktop_after_drag");

  // A click on the strip (the button up before the program sees the press)
  // starts no move that would follow the pointer afterwards.
  Point clicked = AfterPointerWandersFromTheStrip(window, "click 1");
  EXPECT_EQ(clicked.x, after.x);
  EXPECT_EQ(clicked.y, after.y);

  // The next click on X closes the program instead of moving the window.
  PointerAt(window, buttons["IDC_FS_CLOSE"], "click 1");
  EXPECT_EQ(program_->Wait(30s), std::optional<int>(0)) << ReadText(log());
}

TEST_F(TsyTDesktopTest, ACheckBoxToggledThroughTheAccessibilityBusChangesWhatTheProgramDoes) {
  ASSERT_TRUE(Installed("/usr/bin/python3"));
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  ASSERT_FALSE(StartProgram().empty()) << ReadText(log());
  // Found by its caption, as a screen reader finds it, and toggled.
  std::string report = Run("timeout 90 /usr/bin/python3 '" TESSALY_SCRIPTS_DIR "/atspi_toggle.py' 'Temp Folder' 60");
  ASSERT_TRUE(report == "before=0 after=1" || report == "before=1 after=0") << report << "\n" << ReadText(log());
  bool ticked = report.back() == '1';
  std::this_thread::sleep_for(500ms);

  // The program's own state is what the shut-down stores.
  ASSERT_EQ(kill(program_->pid(), SIGTERM), 0);
  ASSERT_EQ(program_->Wait(30s), std::optional<int>(0)) << ReadText(log());
  EXPECT_EQ(StoredSetting("SOFTWARE\\TESSALY\\SETTINGS\\WINDOWS", "2"), ticked ? "1" : "0");
}

// A stored skin that cannot be drawn (Skin2 without its files, a name no
// skin has) is drawn as Skin1 at the next start: the navigation shows, the
// options page opens by a pointer click on it, and its controls are in
// reach of the pointer.
TEST_F(TsyTDesktopTest, AStoredSkinThatCannotBeDrawnLeavesTheNavigationAndTheOptionsInReach) {
  ASSERT_TRUE(Installed("/usr/bin/python3"));
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  const std::string find = "timeout 60 /usr/bin/python3 '" TESSALY_SCRIPTS_DIR "/atspi_find.py' 'Show Popup Messages' ";
  for (const char* skin : {"Skin2", "Velvet"}) {
    SCOPED_TRACE(skin);
    StoreSkin(skin);
    bool wasTicked = StoredSetting("SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS", "SkipMessages") == "1";
    std::string window = StartProgram();
    ASSERT_FALSE(window.empty()) << ReadText(log());
    EXPECT_EQ(Run(find + "2"), "hidden");  // the program opens on the Windows page
    PointerAt(window, Buttons()["IDC_FS_OPTIONS"], "click 1");
    std::string shown = Run(find + "20");
    int x = 0, y = 0, checked = 0;
    ASSERT_EQ(std::sscanf(shown.c_str(), "showing %d %d checked=%d", &x, &y, &checked), 3) << shown << "\n"
                                                                                           << ReadText(log());
    EXPECT_EQ(checked, wasTicked ? 1 : 0);  // the page shows the stored option
    Screenshot(std::string("skin_drawn_as_skin1_for_") + skin);
    Run("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    // The click has reached the box once the bus shows it flipped.
    const std::string flipped =
        "showing " + std::to_string(x) + " " + std::to_string(y) + " checked=" + std::to_string(1 - checked);
    auto until = std::chrono::steady_clock::now() + 30s;
    while (Run(find + "2") != flipped && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(200ms);
    ASSERT_EQ(Run(find + "2"), flipped) << ReadText(log());
    ASSERT_EQ(kill(program_->pid(), SIGTERM), 0);
    ASSERT_EQ(program_->Wait(30s), std::optional<int>(0)) << ReadText(log());
    EXPECT_EQ(StoredSetting("SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS", "SkipMessages"), wasTicked ? "0" : "1");
    EXPECT_EQ(StoredSkin(), skin);
  }
}

// The program driven through the accessibility bus alone: text set through
// the editable text interface, a list row ticked by its action and option
// buttons told as radio buttons are what the program uses, and a run over
// 20,000 files is told as it goes (the bars' values, the log's text).
TEST_F(TsyTDesktopTest, AScreenReaderDrivesARunThroughTheAccessibilityBus) {
  ASSERT_TRUE(Installed("/usr/bin/python3"));
  constexpr int kFiles = 20000;
  {
    // Room for the files beside the installed program.
    auto builder = tessaly::testing::TestMachine();
    builder.systemDriveCapacity(1ull << 30);
    std::filesystem::remove_all(machine());
    builder.Build(machine());
  }
  std::filesystem::path drive = machine() / "drives" / "C";
  std::filesystem::path temp = drive / "Documents and Settings" / "User" / "Local Settings" / "Temp";
  std::filesystem::create_directories(temp);
  for (int i = 0; i < kFiles; ++i) std::ofstream(temp / ("bulk" + std::to_string(i) + ".tmp")) << "x";
  std::filesystem::create_directories(drive / "Bulk");
  for (const char* name : {"a.xyz", "b.xyz", "keep.tmp"}) std::ofstream(drive / "Bulk" / name) << "x";
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  ASSERT_FALSE(StartProgram().empty()) << ReadText(log());
  // The first built-in plug-in row, whatever its tick was.
  std::string report = Run("timeout 1500 /usr/bin/python3 '" TESSALY_SCRIPTS_DIR "/atspi_run.py' 'ACDSee' 60");
  std::map<std::string, std::string> told;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);)
    if (auto at = line.find('='); at != std::string::npos) told[line.substr(0, at)] = line.substr(at + 1);
  // What the bus told, kept in the test output for whoever reads a run.
  std::cout << report << "\n";
  ASSERT_FALSE(told.count("failed")) << report << "\n" << ReadText(log());

  for (const char* option : {"Name", "Name + Version", "Name + Version + Size"})
    EXPECT_NE(("|" + told["radio"] + "|").find(std::string("|") + option + "|"), std::string::npos)
        << option << " is not a radio button: " << told["radio"];
  // The bars stood between 0 and 100 during the run, read and told by
  // events; the log told its new lines; read through the bus it names
  // every file it deleted.
  auto between = [](const std::string& values) {
    std::istringstream list(values);
    for (std::string value; std::getline(list, value, ',');)
      if (!value.empty() && std::stoi(value) > 0 && std::stoi(value) < 100) return true;
    return false;
  };
  EXPECT_TRUE(between(told["polled_values"])) << report;
  EXPECT_TRUE(between(told["bar_values"])) << report;
  EXPECT_GT(std::stoi(told["log_inserts"]), 0) << report;
  EXPECT_EQ(std::stoi(told["log_bulk_lines"]), kFiles) << report;

  // The run used the fields' texts set through the bus: the custom folder
  // and pattern, not the ones they showed before.
  EXPECT_TRUE(std::filesystem::is_empty(temp));
  EXPECT_FALSE(std::filesystem::exists(drive / "Bulk" / "a.xyz"));
  EXPECT_FALSE(std::filesystem::exists(drive / "Bulk" / "b.xyz"));
  EXPECT_TRUE(std::filesystem::exists(drive / "Bulk" / "keep.tmp"));

  // The row's tick as the bus told it is the program's own, which the
  // shut-down stores.
  ASSERT_EQ(kill(program_->pid(), SIGTERM), 0);
  ASSERT_EQ(program_->Wait(60s), std::optional<int>(0)) << ReadText(log());
  EXPECT_EQ(StoredSetting("SOFTWARE\\TESSALY\\SETTINGS\\BUILTIN", "0"), told["row_checked"] == "1" ? "True" : "False");
}

// The task "TSY" as another scheduler tool left it: a daily trigger with
// the end-date flag, its end before its begin and a reserved field set.
// Add of a one-time trigger, pressed with the pointer, shows no message and
// the task file then holds both triggers; Remove of the new row leaves the
// other as it was.
TEST_F(TsyTDesktopTest, AddAndRemoveWorkBesideATriggerAnotherToolWrote) {
  ASSERT_TRUE(Installed("/usr/bin/python3"));
  std::filesystem::create_directories(TaskFile().parent_path());
  std::ofstream(TaskFile(), std::ios::binary) << tessaly::testing::ForeignTriggerTaskFile();
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  std::string window = StartProgram();
  ASSERT_FALSE(window.empty()) << ReadText(log());
  PointerAt(window, Buttons()["IDC_FS_SCHEDULE"], "click 1");
  const std::string where = "timeout 60 /usr/bin/python3 '" TESSALY_SCRIPTS_DIR "/atspi_where.py' ";
  const std::string foreignRow = where + "'" + tessaly::testing::kForeignTriggerText + "' 20";
  ASSERT_NE(Run(foreignRow), "missing") << ReadText(log());
  const std::string foreign = TriggerLinesOnceThere(1).at(0);

  // The date and time boxes hold now: the new trigger is for now.
  ASSERT_TRUE(ClickAtReported(Run(where + "Add 20"))) << ReadText(log());
  auto lines = TriggerLinesOnceThere(2);
  Screenshot("schedule_added_beside_a_foreign_trigger");
  EXPECT_EQ(Run("xdotool search --onlyvisible --name '^TSY Scheduler$'"), "") << "a message was shown";
  ASSERT_EQ(lines.size(), 2u) << ReadText(log());
  // Its schedule as it was; it now says its own size, its reserved fields
  // and random delay read 0.
  const std::string kept = tessaly::testing::WrittenBack(foreign);
  EXPECT_EQ(lines[0], kept);

  // The new row, just below the other.
  ASSERT_TRUE(ClickAtReported(Run(foreignRow + " 1"))) << ReadText(log());
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(ClickAtReported(Run(where + "Remove 20"))) << ReadText(log());
  EXPECT_EQ(TriggerLinesOnceThere(1), (std::vector<std::string>{lines[0]}));
  EXPECT_EQ(Run("xdotool search --onlyvisible --name '^TSY Scheduler$'"), "") << "a message was shown";
  Screenshot("schedule_removed_beside_a_foreign_trigger");

  ASSERT_EQ(kill(program_->pid(), SIGTERM), 0);
  ASSERT_EQ(program_->Wait(30s), std::optional<int>(0)) << ReadText(log());
}

// The skinned windows draw their own frames, so the window manager is asked
// for none and cannot stretch them; Enter presses the focused button; the
// suite shows one page at a time; a screen reader hears one focused object,
// a name for every field and never a value for one, and nothing from a
// hidden page or a closed list.
TEST_F(TsyTDesktopTest, SkinnedWindowsOnADesktopHaveOneFrameAnswerEnterAndTellAScreenReaderTheTruth) {
  ASSERT_TRUE(Installed("/usr/bin/python3") && Installed("xprop"));
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  std::string window = StartProgram();
  ASSERT_FALSE(window.empty()) << ReadText(log());
  EXPECT_EQ(Decorations(window), 0);
  EXPECT_TRUE(FixedSize(window));
  Screenshot("i43_main_window");

  // The options button, focused by a press whose release lands elsewhere,
  // is pressed by Enter.
  auto buttons = Buttons();
  PointerAt(window, buttons["IDC_FS_OPTIONS"], "mousedown 1 mousemove_relative 0 200 mouseup 1");
  EXPECT_EQ(Run("timeout 60 /usr/bin/python3 '" TESSALY_SCRIPTS_DIR "/atspi_find.py' 'Show Popup Messages' 2"),
            "hidden");
  Run("xdotool key Return");
  EXPECT_TRUE(Run("timeout 60 /usr/bin/python3 '" TESSALY_SCRIPTS_DIR "/atspi_find.py' 'Show Popup Messages' 20")
                  .starts_with("showing"))
      << ReadText(log());

  // Every field of the main pages has a name.
  auto pages = Audit(
      "pages 60 System 'Hard Disk' Office Browsers IE NetScape Opera AOL FireFox Messengers MSN ICQ Yahoo "
      "Plug-ins Built-In Extra Optimization Programs Start-Up Optimization Programs UnInstall Optimization Shredder "
      "Optimization DLLs Options Schedule About");
  ASSERT_FALSE(pages.count("failed")) << pages["report"];
  EXPECT_EQ(pages["unnamed"], "") << pages["report"];
  EXPECT_EQ(pages["value_named"], "") << pages["report"];
  EXPECT_EQ(pages["showing_hidden"], "0") << pages["hidden_names"];
  EXPECT_LE(Count(pages, "focused"), 1);

  // The suite, by the pointer.
  std::optional<Point> velotune = Where("push_button", "Velotune");
  ASSERT_TRUE(velotune) << ReadText(log());
  ClickAt(*velotune);
  std::string suite = WindowNamed("Velotune");
  ASSERT_FALSE(suite.empty()) << ReadText(log());
  EXPECT_EQ(Decorations(suite), 0);
  EXPECT_TRUE(FixedSize(suite));
  for (const char* caption : {"Ping Settings", "Main Settings"}) {
    std::optional<Point> at = Where("push_button", caption);
    ASSERT_TRUE(at) << caption;
    ClickAt(*at);
    std::this_thread::sleep_for(500ms);
  }
  Screenshot("i43_suite_after_page_switch");
  const std::vector<std::string> pingPage = {"Ping Now", "Enable Pinger", "Automatic Mode", "Manual Mode",
                                             "Play Sound at Ping"};
  auto told = Audit("audit 30");
  EXPECT_LE(Count(told, "focused"), 1) << told["report"];
  EXPECT_EQ(told["unnamed"], "") << told["report"];
  for (const std::string& control : pingPage)
    EXPECT_EQ(("|" + told["shown_names"] + "|").find("|" + control + "|"), std::string::npos)
        << control << " is still shown: " << told["shown_names"];
  // Tab goes round the suite's controls without reaching the ping page's.
  auto tabs = Audit("tabs 30 24");
  EXPECT_LE(Count(tabs, "focused"), 1) << tabs["report"];
  EXPECT_NE(tabs["focus_names"].find("Main Settings"), std::string::npos) << tabs["report"];
  for (const std::string& control : pingPage)
    EXPECT_EQ(tabs["focus_names"].find(control), std::string::npos) << control << ": " << tabs["focus_names"];

  // Every field of the suite's pages has a name.
  auto suitePages = Audit(
      "pages 60 'Wizard Mode111' 'Advanced Mode' Backup 'System Status' 'Ram Configuration' 'Ping Settings' "
      "'Main Settings'");
  ASSERT_FALSE(suitePages.count("failed")) << suitePages["report"];
  EXPECT_EQ(suitePages["unnamed"], "") << suitePages["report"];
  EXPECT_EQ(suitePages["value_named"], "") << suitePages["report"];
  EXPECT_EQ(suitePages["showing_hidden"], "0") << suitePages["hidden_names"];
  EXPECT_LE(Count(suitePages, "focused"), 1);
}

// Files of a folder tree read since their access time was set back: the
// host records a read as a later access time.
int FilesReadSince(const std::filesystem::path& root, std::filesystem::file_time_type setBack) {
  int read = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    struct stat status {};
    if (!entry.is_regular_file() || stat(entry.path().c_str(), &status) != 0) continue;
    read += status.st_atime > std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(setBack));
  }
  return read;
}

// A DLL search over a drive of many folders, each holding a copy of a
// system DLL, is stopped by a real pointer click on "Stop Search" while it
// runs: the search reads few of the copies, not all. The program runs off
// the accessibility bus, as on a plain desktop; a first run on the bus
// tells where the page's buttons are.
TEST_F(TsyTDesktopTest, APointerClickOnStopSearchEndsARunningDllSearch) {
  ASSERT_TRUE(Installed("/usr/bin/python3"));
  constexpr int kFolders = 300, kFilesPerFolder = 100;
  {
    auto builder = tessaly::testing::TestMachine();
    builder.systemDriveCapacity(1ull << 30);
    std::filesystem::remove_all(machine());
    builder.Build(machine());
  }
  std::filesystem::path drive = machine() / "drives" / "C";
  std::ofstream(drive / "WINDOWS" / "system32" / "stopclick.dll") << "x";
  for (int folder = 0; folder < kFolders; ++folder) {
    std::filesystem::path here = drive / "Bulk" / ("set" + std::to_string(folder));
    std::filesystem::create_directories(here);
    std::ofstream(here / "stopclick.dll") << "x";
    for (int i = 0; i < kFilesPerFolder; ++i) std::ofstream(here / ("lib" + std::to_string(i) + ".dll")) << "x";
  }
  // Every copy's last access set back a day: a read shows as a later one.
  auto setBack = std::filesystem::file_time_type::clock::now() - 24h;
  auto setAccessBack = [&] {
    timespec times[2] = {{std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(setBack)), 0},
                         {0, UTIME_OMIT}};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(drive / "Bulk"))
      if (entry.is_regular_file()) utimensat(AT_FDCWD, entry.path().c_str(), times, 0);
  };
  setAccessBack();
  {
    std::filesystem::path probe = drive / "Bulk" / "set0" / "lib0.dll";
    ReadText(probe);
    if (FilesReadSince(drive / "Bulk", setBack) == 0) GTEST_SKIP() << "this host records no reads (noatime)";
    setAccessBack();
  }
  TickDriveCForTheDllSearch();
  ASSERT_NO_FATAL_FAILURE(StartDesktop());

  // Where the page's buttons are, inside the window.
  std::string window = StartProgram();
  ASSERT_FALSE(window.empty()) << ReadText(log());
  PointerAt(window, Buttons()["IDC_FS_OPTIMIZATION"], "click 1");
  Point origin = Position(window);
  std::optional<Point> dlls = Where("push_button", "DLLs");
  ASSERT_TRUE(dlls) << ReadText(log());
  ClickAt(*dlls);
  std::optional<Point> start = Where("push_button", "Start Search");
  ASSERT_TRUE(start) << ReadText(log());
  Point dllsAt{dlls->x - origin.x, dlls->y - origin.y}, startAt{start->x - origin.x, start->y - origin.y};
  ASSERT_EQ(kill(program_->pid(), SIGTERM), 0);
  ASSERT_EQ(program_->Wait(60s), std::optional<int>(0)) << ReadText(log());

  window = StartProgram(false);
  ASSERT_FALSE(window.empty()) << ReadText(log());
  PointerAt(window, Buttons()["IDC_FS_OPTIMIZATION"], "click 1");
  std::this_thread::sleep_for(1s);
  PointerAt(window, dllsAt, "click 1");
  std::this_thread::sleep_for(1s);
  PointerAt(window, startAt, "click 1");
  // Running: the walk over the copies has begun.
  for (auto until = std::chrono::steady_clock::now() + 120s;
       FilesReadSince(drive / "Bulk", setBack) == 0 && std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(100ms)) {
  }
  ASSERT_GT(FilesReadSince(drive / "Bulk", setBack), 0) << "the search did not start\n" << ReadText(log());
  Screenshot("dll_search_running");
  PointerAt(window, startAt, "click 1");

  // The walk goes no further once three looks a second apart find no new
  // read (a walk that goes on reads hundreds of files a second).
  int read = FilesReadSince(drive / "Bulk", setBack), quiet = 0;
  constexpr int kFiles = kFolders * (kFilesPerFolder + 1);
  while (quiet < 3 && read < kFiles) {
    std::this_thread::sleep_for(1s);
    int now = FilesReadSince(drive / "Bulk", setBack);
    quiet = now == read ? quiet + 1 : 0;
    read = now;
  }
  Screenshot("dll_search_stopped_by_the_pointer");
  EXPECT_LT(read, kFiles / 2) << "the search read " << read << " of " << kFiles << " files";

  ASSERT_EQ(kill(program_->pid(), SIGTERM), 0);
  program_->Wait(60s);
}

// Process figures of /proc/<pid>/status, in KB.
long ProcessFigure(pid_t pid, const std::string& name) {
  std::istringstream status(ReadText("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(name + ":")) return std::stol(line.substr(name.size() + 1));
  return -1;
}

// "Optimize Now" clicked with the amount at 150 MB makes that much memory
// resident for a moment (twice the amount in bytes, as the blank string it
// stands for), then lets it go.
TEST_F(TsyTDesktopTest, OptimizeNowClickedByThePointerMakesTheAmountResidentForAMoment) {
  ASSERT_TRUE(Installed("/usr/bin/python3"));
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  ASSERT_FALSE(StartProgram().empty()) << ReadText(log());
  ASSERT_NO_FATAL_FAILURE(OpenSystemStatus());
  ASSERT_EQ(Audit("value 30 'MB to free' 150")["value"], "150") << ReadText(log());
  std::optional<Point> optimize = Where("push_button", "Optimize Now");
  ASSERT_TRUE(optimize);
  std::this_thread::sleep_for(500ms);
  long before = ProcessFigure(program_->pid(), "VmHWM");
  long resident = ProcessFigure(program_->pid(), "VmRSS");
  ASSERT_GT(before, 0);
  ClickAt(*optimize);
  long after = before;
  for (auto until = std::chrono::steady_clock::now() + 60s;
       after - before < 240 * 1024 && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(200ms))
    after = ProcessFigure(program_->pid(), "VmHWM");
  // The peak is measured from what was resident before the click, so an
  // earlier peak of the process cannot hide a block that never came.
  EXPECT_GE(after - std::max(before, resident), 240 * 1024)
      << "peak before " << before << " KB, resident " << resident << " KB, peak after " << after << " KB";
  Screenshot("i43_optimize_now");
}

// A cleaning run that shreds 6,000 files of 16 KB keeps the window alive:
// the suite's graphs go on moving on the screen, sampled every 0.3 s while
// the run goes, and a screen reader's question is answered within a second.
TEST_F(TsyTDesktopTest, AShreddingRunKeepsTheWindowsPaintingAndTheBusAnswering) {
  ASSERT_TRUE(Installed("/usr/bin/python3") && Installed("import"));
  constexpr int kFiles = 6000;
  {
    auto builder = tessaly::testing::TestMachine();
    builder.systemDriveCapacity(1ull << 30);
    std::filesystem::remove_all(machine());
    builder.Build(machine());
  }
  std::filesystem::path temp =
      machine() / "drives" / "C" / "Documents and Settings" / "User" / "Local Settings" / "Temp";
  std::filesystem::create_directories(temp);
  const std::string block(16 * 1024, 'x');
  for (int i = 0; i < kFiles; ++i) std::ofstream(temp / ("shred" + std::to_string(i) + ".tmp")) << block;
  {
    // "Use shredder" with one pass, and the Temp folder ticked.
    auto opened = platform::OpenMachine(machine());
    platform::MachineBinding binding(*opened);
    auto hklm = static_cast<std::int32_t>(HKEY_LOCAL_MACHINE);
    CRegister().REGSaveSetting(hklm, "SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS", "UseShredding", "1");
    CRegister().REGSaveSetting(hklm, "SOFTWARE\\TESSALY\\SETTINGS\\OPTIONS", "UseShreddingNom", "0");
    CRegister().REGSaveSetting(hklm, "SOFTWARE\\TESSALY\\SETTINGS\\WINDOWS", "2", "1");
    opened->Flush();
  }
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  ASSERT_FALSE(StartProgram().empty()) << ReadText(log());
  ASSERT_NO_FATAL_FAILURE(OpenSystemStatus());
  // The fastest graphs: a tick every 300 ms.
  ASSERT_EQ(Audit("value 30 Speed 1000")["value"], "1000");
  PointerAt(WindowNamed("Tessaly"), Buttons()["IDC_FS_SYSTEM"], "click 1");
  Audit("pages 30 System");
  auto filesLeft = [&] { return std::distance(std::filesystem::directory_iterator(temp), {}); };
  Audit("press 30 START");
  for (auto until = std::chrono::steady_clock::now() + 60s;
       filesLeft() == kFiles && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(50ms)) {
  }
  ASSERT_LT(filesLeft(), kFiles) << "the run did not start\n" << ReadText(log());

  // Samples taken while files remain before and after them belong to the run.
  std::filesystem::path shots = temp_.path() / "samples";
  std::filesystem::create_directories(shots);
  std::vector<std::string> samples;
  std::vector<long> answers;
  for (int i = 0; i < 40 && filesLeft() > 0; ++i) {
    auto taken = std::chrono::steady_clock::now();
    std::string shot = (shots / (std::to_string(i) + ".png")).string();
    Run("import -window root '" + shot + "'");
    if (filesLeft() == 0) break;
    samples.push_back(ReadText(shot));
    if (i % 4 == 0) {
      std::string ms = Audit("ping 5")["ms"];
      answers.push_back(ms.empty() ? 99999 : std::stol(ms));
    }
    std::this_thread::sleep_until(taken + 300ms);
  }
  RecordProperty("slowest_answer_ms",
                 static_cast<int>(answers.empty() ? -1 : *std::max_element(answers.begin(), answers.end())));
  // Judged by the typical answer: one question may meet a host busy with
  // other work; a starved loop keeps every question waiting for seconds.
  ASSERT_FALSE(answers.empty());
  std::vector<long> sorted = answers;
  std::sort(sorted.begin(), sorted.end());
  long median = sorted[sorted.size() / 2];
  EXPECT_LT(median, 1000) << "the bus waited " << median << " ms in the middle of " << answers.size()
                          << " questions (slowest " << sorted.back() << " ms)";
  ASSERT_GE(samples.size(), 6u) << "the run ended before the screen could be watched";
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) changes += samples[i] != samples[i - 1];
  RecordProperty("samples", static_cast<int>(samples.size()));
  RecordProperty("changes", changes);
  EXPECT_GE(changes * 2, static_cast<int>(samples.size() - 1))
      << changes << " changes in " << samples.size() << " samples";
  Screenshot("i43_shredding_run");
}

// "?" on the movie opens the help file on Windows; this machine opens
// nothing, and says so where the user looks: a notice naming the help
// file, read by a screen reader too, that leaves the keyboard with the
// main window and goes on a click.
TEST_F(TsyTDesktopTest, TheHelpButtonShowsANoticeNamingTheHelpFile) {
  ASSERT_TRUE(Installed("/usr/bin/python3"));
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  std::string window = StartProgram();
  ASSERT_FALSE(window.empty()) << ReadText(log());
  Run("xdotool windowactivate --sync " + window);
  PointerAt(window, Buttons()["IDC_FS_HELP"], "click 1");
  ASSERT_FALSE(WindowNamed("Not performed").empty()) << ReadText(log());
  std::optional<Point> notice =
      Where("label", "Windows would open C:\\Program Files\\Tessaly\\tsy.chm; this machine runs no programs");
  ASSERT_TRUE(notice) << ReadText(log());
  EXPECT_EQ(Run("xdotool getactivewindow"), window);
  Screenshot("launch_notice_of_the_help_file");
  ClickAt(*notice);
  auto until = std::chrono::steady_clock::now() + 10s;
  while (!Run("xdotool search --onlyvisible --name '^Not performed$'").empty() &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(100ms);
  EXPECT_EQ(Run("xdotool search --onlyvisible --name '^Not performed$'"), "");
  ASSERT_EQ(kill(program_->pid(), SIGTERM), 0);
  EXPECT_EQ(program_->Wait(30s), std::optional<int>(0)) << ReadText(log());
}

}  // namespace
