// What a screen reader hears of tsyT's dialogs on a desktop, and where the
// keyboard focus is after a question or a long operation: one focused
// object, every control named by its label and never by its value, and the
// focus on the control that started the question or the operation, so that
// Enter never starts a cleaning run.
#include "desktop_fixture.h"

namespace {

using namespace tessaly::testing::desktop;
using namespace std::chrono_literals;

class TsyTScreenReaderTest : public TsyTDesktopTest {
 protected:
  // Nothing focused more than once, nothing shown from a hidden place, no
  // field without a name or named by its value.
  void ExpectHeardRight(const std::string& what) {
    auto told = Audit("audit 30");
    SCOPED_TRACE(what);
    EXPECT_EQ(told["focused"], "1") << told["focused_names"];
    EXPECT_EQ(told["showing_hidden"], "0") << told["hidden_names"];
    EXPECT_EQ(told["unnamed"], "") << told["report"];
    EXPECT_EQ(told["value_named"], "") << told["report"];
  }
  std::string Focused() { return Audit("audit 30")["focused_names"]; }
  // Presses the buttons of these captions in turn, as a screen reader does.
  void Press(const std::string& captions) {
    auto told = Audit("press 30 " + captions);
    ASSERT_FALSE(told.count("failed")) << told["report"];
  }
  // The objects that say they are focused, once they name `expected` (a
  // dialog or page takes a moment to come), else as they are then.
  std::string FocusedOnce(const std::string& expected) {
    std::string focused;
    for (auto until = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(300ms))
      if ((focused = Focused()) == expected) break;
    return focused;
  }
  void Key(const std::string& key) {
    Run("xdotool key " + key);
    std::this_thread::sleep_for(1s);
  }
  // Closes a window as its close box does (the window manager asks it to).
  void Close(const std::string& window) {
    Run("xdotool windowactivate --sync " + window + " key alt+F4");
    std::this_thread::sleep_for(1s);
  }
  bool Shown(const std::string& caption) {
    return ("|" + Audit("audit 30")["shown_names"] + "|").find("|" + caption + "|") != std::string::npos;
  }
};

// Each dialog, opened as a user opens it, tells one focused object and
// names every control by its label.
TEST_F(TsyTScreenReaderTest, EveryDialogTellsOneFocusAndNamesEveryControlByItsLabel) {
  ASSERT_TRUE(Installed("/usr/bin/python3"));
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  ASSERT_FALSE(StartProgram().empty()) << ReadText(log());

  // A message box.
  Press("About 'System Info'");
  EXPECT_EQ(FocusedOnce("push button:OK"), "push button:OK");
  ExpectHeardRight("message box");
  Screenshot("i54_message_box");
  Key("Return");

  // The folder picker of the hard-disk page, for its custom files.
  Press("System 'Hard Disk'");
  std::optional<Point> custom = Where("check_box", "Delete Custom Files");
  ASSERT_TRUE(custom) << ReadText(log());
  ClickAt(*custom);
  Press("..");
  ASSERT_FALSE(WindowNamed("Browse for Folder").empty()) << ReadText(log());
  ExpectHeardRight("folder picker");
  Screenshot("i54_browse_for_folder");
  Key("Escape");

  // The cookie keep-lists.
  Press("Browsers IE 'IE Cookies to Keep'");
  std::string cookies = WindowNamed("Internet Explorer Cookie Manger");
  ASSERT_FALSE(cookies.empty()) << ReadText(log());
  ExpectHeardRight("IE cookie manager");
  Screenshot("i54_ie_cookie_manager");
  Close(cookies);
  Press("'NetScape Cookies to Keep'");
  cookies = WindowNamed("Netscape Cookie Manger");
  ASSERT_FALSE(cookies.empty()) << ReadText(log());
  ExpectHeardRight("Netscape cookie manager");
  Close(cookies);

  // The plug-in editor, both its tabs.
  Press("Plug-ins Extra 'New Plugin'");
  ASSERT_FALSE(WindowNamed("Plugin Editor").empty()) << ReadText(log());
  ExpectHeardRight("plug-in editor, registry tab");
  Press("Files/Folders");
  ExpectHeardRight("plug-in editor, files and folders tab");
  Screenshot("i54_plugin_editor");
  Press("Cancel");

  // The task's property sheet.
  Press("Schedule Wizard");
  ASSERT_FALSE(WindowNamed("TSY").empty()) << ReadText(log());
  ExpectHeardRight("task property sheet");
  Key("Escape");

  // Save As, after a run.
  Press("START");
  std::optional<Point> save = Where("push_button", "Save Log");
  ASSERT_TRUE(save) << ReadText(log());
  ClickAt(*save);
  ASSERT_FALSE(WindowNamed("Save As").empty()) << ReadText(log());
  ExpectHeardRight("save as");
  Screenshot("i54_save_as");
  Key("Escape");
}

// When the DLL search's result shows, the focus is on the page that shows
// it, not on START; after the wipe question is answered No it is on the
// button that asked. Enter then starts no cleaning run.
TEST_F(TsyTScreenReaderTest, AfterTheDllSearchAndAWipeQuestionAnsweredNoEnterStartsNoRun) {
  ASSERT_TRUE(Installed("/usr/bin/python3"));
  std::filesystem::path drive = machine() / "drives" / "C";
  std::ofstream(drive / "WINDOWS" / "system32" / "focuscheck.dll") << "x";
  std::filesystem::create_directories(drive / "Apps");
  std::ofstream(drive / "Apps" / "focuscheck.dll") << "x";
  TickDriveCForTheDllSearch();
  ASSERT_NO_FATAL_FAILURE(StartDesktop());
  ASSERT_FALSE(StartProgram().empty()) << ReadText(log());

  Press("Optimization DLLs");
  std::optional<Point> search = Where("push_button", "Start Search");
  ASSERT_TRUE(search) << ReadText(log());
  ClickAt(*search);
  EXPECT_EQ(FocusedOnce("push button:Back"), "push button:Back");
  Screenshot("i54_dll_result_focus");
  Key("Return");
  EXPECT_TRUE(Shown("Start Search")) << "Enter pressed the result page's Back";
  EXPECT_TRUE(Shown("START")) << "a run started";

  // The free space of C: may be wiped: its question, answered No by Enter.
  Press("Shredder");
  std::optional<Point> freeSpace = Where("check_box", "Shred Free Space Only");
  ASSERT_TRUE(freeSpace) << ReadText(log());
  ClickAt(*freeSpace);
  std::optional<Point> wipe = Where("push_button", "Shred Drive");
  ASSERT_TRUE(wipe) << ReadText(log());
  ClickAt(*wipe);
  EXPECT_EQ(FocusedOnce("push button:No"), "push button:No") << "the question is asked";
  Screenshot("i54_wipe_question");
  Key("Return");
  EXPECT_EQ(FocusedOnce("push button:Shred Drive"), "push button:Shred Drive");
  // Enter asks again; nothing runs.
  Key("Return");
  EXPECT_EQ(FocusedOnce("push button:No"), "push button:No");
  Key("Return");
  EXPECT_EQ(FocusedOnce("push button:Shred Drive"), "push button:Shred Drive");
  EXPECT_TRUE(Shown("START")) << "a run started";
}

}  // namespace
