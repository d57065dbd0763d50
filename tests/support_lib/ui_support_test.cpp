// Language packs, skins and window utilities, folder pickers, shell opening
// and file search, over a small main window that stands in for Form1.
#include <gtest/gtest.h>

#include <optional>

#include "platform/activex/skin.h"
#include "platform/files/file_content.h"
#include "platform/profile/profile.h"
#include "platform/files/kernel32_files.h"
#include "platform/forms/forms.h"
#include "platform/shell/shell32.h"
#include "platform/com/com_memory.h"
#include "fixtures/error_capture.h"
#include "support/find_files.h"
#include "support/folder_browse.h"
#include "support/language_packs.h"
#include "support/main_window_link.h"
#include "support/skins.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;

// Main window for the support code. It hands out its skin control, its skip-messages box and its
// found-folders list through MainWindowServices. loads counts Form_Load calls so tests can see
// when the window was created.
class FakeMainWindow : public Form, public MainWindowServices {
 public:
  FakeMainWindow() : Form("Form1") {}
  TSY_CONTROL(CheckBox, chkSkipMessages);
  TSY_CONTROL(ListBox, List_os);
  platform::activex::Skin skn{*this, "skn"};
  static inline int loads = 0;
  void Form_Load() override { ++loads; }
  platform::activex::Skin& SkinControl() override { return skn; }
  CheckBox& SkipMessagesBox() override { return chkSkipMessages; }
  ListBox& FoundFoldersList() override { return List_os; }
};

// The default FakeMainWindow instance, which the fixture hands to the support code through
// SetMainWindow.
FakeMainWindow& MainForm() { return DefaultInstance<FakeMainWindow>(); }

class frmCaptions : public Form {
 public:
  // Every control that accepts a Caption starts at "old", so a changed caption must have come from
  // the language file.
  frmCaptions() : Form("frmCaptions") {
    Caption("Window title");
    OnErrorResumeNext guard;  // the kinds without a caption refuse it
    // guard runs each assignment separately, so a control that refuses Caption does not stop the
    // loop.
    for (Control* control : Controls()) guard([&] { control->Let("Caption", "old"); });
    // Text is preset so a test can show ApplyLanguage leaves the text box alone.
    txtName.Text("typed");
  }
  TSY_CONTROL(Frame, fraMode);
  TSY_CONTROL_IN(OptionButton, optA, fraMode);
  TSY_CONTROL_IN(OptionButton, optB, fraMode);
  TSY_CONTROL(CommandButton, cmdHelp);
  TSY_CONTROL(Label, lblInfo);
  TSY_CONTROL(CheckBox, chkBox);
  TSY_CONTROL(Menu, mnuSep);
  TSY_CONTROL(TextBox, txtName);
  // Array members are looked up by name plus index, as optDll(1).
  TSY_CONTROL_ARRAY(OptionButton, optDll, 2);
  platform::activex::SkinLabel slbTitle{*this, "slbTitle"};
  TSY_CONTROL(ListBox, lstItems);
  TSY_CONTROL(PictureBox, picLogo);
};

class UiSupportTest : public ::testing::Test {
 protected:
  // Each test starts with a clean forms runtime, loads at zero and English selected, with
  // main-window lookups sent to MainForm; the destructor clears that link before resetting the
  // runtime again.
  UiSupportTest() {
    ResetFormsRuntime();
    FakeMainWindow::loads = 0;
    SetMainWindow([]() -> MainWindowServices& { return MainForm(); });
    CurrentLanguage = "English";
  }
  ~UiSupportTest() override {
    SetMainWindow(nullptr);
    ResetFormsRuntime();
  }
  static void WriteLanguage(const std::string& name, const std::string& text) {
    // A language file is name.ini under the languages folder; a non-zero return from the write
    // fails the test.
    ASSERT_EQ(platform::files::WriteFileContent("C:\\Program Files\\Tessaly\\languages\\" + name + ".ini", text), 0u);
  }
  // The old machine is destroyed before the new one is built, so two TempMachines never coexist.
  void UseMachine(const platform::MachineBuilder& builder) {
    machine_.reset();
    machine_.emplace(builder);
  }
  // Starts with a default machine, which a subclass can replace through UseMachine.
  std::optional<TempMachine> machine_{std::in_place};
};

// --- language packs ---------------------------------------------------------

TEST_F(UiSupportTest, ApplyLanguageSetsTheCaptionsOfTheSevenKindsByNameAndIndex) {
  std::string longValue(300, 'x');
  // optDll without an index matches neither array element. Quotes are dropped but the blanks
  // inside them are kept. An empty value blanks the caption, and a 300-character value is cut to
  // 254.
  WriteLanguage("Deutsch",
                "[frmCaptions]\r\ncmdHelp=Hilfe\r\noptDll=wrong\r\noptDll(1)=Zweite\r\n"
                "fraMode=\"  Modus  \"\r\nlblInfo=\r\ntxtName=ignored\r\nslbTitle=Titel\r\n"
                "mnuSep=-\r\nchkBox=" +
                    longValue + "\r\n");
  CurrentLanguage = "Deutsch";
  auto& form = DefaultInstance<frmCaptions>();
  ApplyLanguage(form);
  EXPECT_EQ(form.cmdHelp.Caption(), "Hilfe");
  EXPECT_EQ(form.optDll(1).Caption(), "Zweite");
  EXPECT_EQ(form.optDll(0).Caption(), "old");      // no key "optDll(0)"
  EXPECT_EQ(form.fraMode.Caption(), "  Modus  ");  // quotes keep the blanks
  EXPECT_EQ(form.lblInfo.Caption(), "");           // present and empty: blanked
  EXPECT_EQ(form.optA.Caption(), "old");           // missing key: kept
  EXPECT_EQ(form.slbTitle.Caption(), "Titel");
  EXPECT_EQ(form.mnuSep.Caption(), "-");
  EXPECT_EQ(form.chkBox.Caption(), longValue.substr(0, 254));
  // The txtName key is ignored because only captions are set, and the form's own caption is not
  // touched.
  EXPECT_EQ(form.txtName.Text(), "typed");
  EXPECT_EQ(form.Caption(), "Window title");
  // ControlIndexSuffix gives "(i)" for an array member and empty text for a plain control.
  EXPECT_EQ(ControlIndexSuffix(form.optDll(1)), "(1)");
  EXPECT_EQ(ControlIndexSuffix(form.cmdHelp), "");
}

TEST_F(UiSupportTest, AMissingLanguageFileOrSectionLeavesEveryCaption) {
  WriteLanguage("Empty", "[OtherForm]\r\ncmdHelp=Nope\r\n");
  // A missing file and a file without this form's section both leave every caption at "old".
  for (const char* language : {"Missing", "Empty"}) {
    CurrentLanguage = language;
    auto& form = DefaultInstance<frmCaptions>();
    ApplyLanguage(form);
    for (Control* control : form.Controls())
      if (control->Name() != "txtName" && control->Name() != "lstItems" && control->Name() != "picLogo") {
        EXPECT_EQ(platform::vb::CStr(control->Get("Caption")), "old") << language << " " << control->Name();
      }
  }
}

// Read in one pass, a file gives every control what the profile call
// gives for its key: first of repeated keys and sections, any case,
// comments, quotes, blanks, NUL bytes and every kind of line end.
TEST_F(UiSupportTest, ALanguageFileGivesEachCaptionTheProfileCallsValue) {
  // Each caption is compared with what GetPrivateProfileStringA returns for the same key, so the
  // one-pass reader must agree with that call on every quirk in this text.
  const std::string nul(1, '\0');
  // The key before any section is ignored, the section name matches in any case, and bare \r line
  // ends split lines. The first of the repeated keys wins (Hilfe, not second), and the NUL ends
  // chkBox's value at "has".
  const std::string text =
      "; comment\r\ncmdHelp=before any section\r\n[frmcaptions]\rCMDHELP=Hilfe\rcmdHelp=second\n"
      "  lblInfo  =\t 'quoted'\t \r\n;chkBox=commented\r\nchkBox=has" +
      nul +
      "nul\r\noptDll(1) = \"\"\r\nloose line\r\n[Other]\r\nmnuSep=other\r\n[FRMCAPTIONS]\r\n"
      "mnuSep=repeated section\r\nfraMode=x\r\nslbTitle=" +
      std::string(400, 'y');
  WriteLanguage("Tricky", text);
  CurrentLanguage = "Tricky";
  auto& form = DefaultInstance<frmCaptions>();
  ApplyLanguage(form);
  const std::string file = "C:\\Program Files\\Tessaly\\languages\\Tricky.ini";
  int compared = 0;
  for (Control* control : form.Controls()) {
    if (control->Name() == "txtName" || control->Name() == "lstItems" || control->Name() == "picLogo") continue;
    std::string key = control->Name() + ControlIndexSuffix(*control);
    // A 255-byte buffer holds at most 254 characters, matching the cut seen above; the \x01
    // default marks a missing key, which must leave "old".
    char buffer[255];
    GetPrivateProfileStringA("frmCaptions", key.c_str(), "\x01", buffer, sizeof buffer, file.c_str());
    std::string expected = std::string(buffer) == "\x01" ? "old" : std::string(buffer);
    EXPECT_EQ(platform::vb::CStr(control->Get("Caption")), expected) << key;
    ++compared;
  }
  // Ten controls carry a caption: all but the three skipped ones.
  EXPECT_EQ(compared, 10);
  EXPECT_EQ(form.cmdHelp.Caption(), "Hilfe");
  EXPECT_EQ(form.chkBox.Caption(), "has");
}

// A file over the bound is refused whole, never parsed; one at the bound
// is read.
TEST_F(UiSupportTest, ALanguageFileOverTheBoundIsRefusedWhole) {
  for (std::uint64_t size : {kLargestLanguageFile, kLargestLanguageFile + 1}) {
    std::string text = "[frmCaptions]\r\ncmdHelp=Hilfe\r\n";
    // The file is padded with ';' comment characters to exactly size bytes, so the section at its
    // start stays readable.
    text += std::string(size - text.size(), ';');
    WriteLanguage("Sized", text);
    CurrentLanguage = "Sized";
    const std::string path = "C:\\Program Files\\Tessaly\\languages\\Sized.ini";
    // LanguageFileRefusal gives a reason only when the file is larger than the bound.
    EXPECT_EQ(LanguageFileRefusal(path), size > kLargestLanguageFile ? "it is larger than 1 MB" : "") << size;
    // Resetting drops the previous iteration's form, so ApplyLanguage works on fresh "old"
    // captions.
    ResetFormsRuntime();
    auto& form = DefaultInstance<frmCaptions>();
    ApplyLanguage(form);
    EXPECT_EQ(form.cmdHelp.Caption(), size > kLargestLanguageFile ? "old" : "Hilfe") << size;
  }
}

TEST_F(UiSupportTest, TheEnglishFileIsInstalledWithItsPicture) {
  std::string ini, bmp;
  ASSERT_EQ(platform::files::ReadFileContent("C:\\Program Files\\Tessaly\\languages\\English.ini", ini), 0u);
  EXPECT_NE(ini.find("chkSkipMessages=Show Popup Messages"), std::string::npos);
  ASSERT_EQ(platform::files::ReadFileContent("C:\\Program Files\\Tessaly\\languages\\English.bmp", bmp), 0u);
  ASSERT_GT(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // The BMP file-size field starts at byte 2; only its low two bytes are compared with the whole
  // size, so this passes only while the picture stays under 65536 bytes.
  EXPECT_EQ(static_cast<unsigned char>(bmp[2]) | static_cast<unsigned char>(bmp[3]) << 8, static_cast<int>(bmp.size()));
}

// --- skins and window utilities -------------------------------------------------

TEST_F(UiSupportTest, ApplySkinToControlsNamesEachKindsObjectInControlOrder) {
  auto& form = DefaultInstance<frmCaptions>();
  // The main window does not exist until skinning needs its skin control; then Form_Load runs
  // once.
  EXPECT_EQ(FakeMainWindow::loads, 0);
  ApplySkinToControls(form);
  EXPECT_EQ(FakeMainWindow::loads, 1);  // the main window was created for its skin control
  std::vector<std::string> objects;
  for (const auto& application : MainForm().skn.applied()) objects.push_back(application.object);
  EXPECT_EQ(objects, (std::vector<std::string>{"Frame", "Radio", "Radio", "Button", "ButtonWhite", "Check", "Radio",
                                               "Radio", "Static"}));
  // A command button gets two skin objects, Button and ButtonWhite, while the text box, list and
  // picture get none.
  EXPECT_EQ(MainForm().skn.AppliedTo(form.cmdHelp.hWnd()), (std::vector<std::string>{"Button", "ButtonWhite"}));
  EXPECT_TRUE(MainForm().skn.AppliedTo(form.txtName.hWnd()).empty());
  EXPECT_TRUE(MainForm().skn.AppliedTo(form.lstItems.hWnd()).empty());
  EXPECT_TRUE(MainForm().skn.AppliedTo(form.picLogo.hWnd()).empty());
}

TEST_F(UiSupportTest, DragFormReleasesTheCaptureThenPressesTheCaption) {
  auto& form = DefaultInstance<frmCaptions>();
  // The last two journal entries must be ReleaseCapture followed by Drag, in that order.
  DragForm(form.hWnd());
  const auto& entries = platform::TheJournal().entries();
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[entries.size() - 2].call, "ReleaseCapture");
  EXPECT_EQ(entries.back().call, "Drag");
}

// A function-local static, so both window procedures append to one shared list.
std::vector<UINT>& Received() {
  static std::vector<UINT> received;
  return received;
}
// Returns 7 so the SendMessageA result shows this procedure answered.
LRESULT RecordingProc(HWND, UINT message, WPARAM, LPARAM) {
  Received().push_back(message);
  return 7;
}
// Offsets each message by 0x1000 and returns 8, so calls reaching the second window's procedure
// stand apart.
LRESULT OtherProc(HWND, UINT message, WPARAM, LPARAM) {
  Received().push_back(0x1000 + message);
  return 8;
}

TEST_F(UiSupportTest, HookWindowSwallowsRightPressesIsIdempotentAndKeepsEachWindowsOriginal) {
  auto& form = DefaultInstance<frmCaptions>();
  HWND first = form.picLogo.hWnd(), second = form.lstItems.hWnd();
  LONG originalFirst = AddressOf(RecordingProc), originalSecond = AddressOf(OtherProc);
  SetWindowLongA(first, GWL_WNDPROC, originalFirst);
  SetWindowLongA(second, GWL_WNDPROC, originalSecond);
  Received().clear();

  HookWindow(first, true);
  HookWindow(first, true);  // again: no self-chaining
  HookWindow(second, true);
  // While hooked, a right-button press reaches the original procedure as WM_NULL and every other
  // message passes unchanged, with the original's 7 returned.
  for (UINT message : std::vector<UINT>{WM_RBUTTONDOWN, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_RBUTTONUP, 0x84u, 0x100u})
    EXPECT_EQ(SendMessageA(first, message, 1, 2), 7);
  EXPECT_EQ(Received(), (std::vector<UINT>{WM_NULL, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_RBUTTONUP, 0x84u, 0x100u}));
  Received().clear();
  SendMessageA(second, WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(Received(), (std::vector<UINT>{0x1000 + WM_NULL}));

  // Unhooking restores each window's own original procedure, so the hook keeps one original per
  // window.
  HookWindow(first, false);
  EXPECT_EQ(GetWindowLongA(first, GWL_WNDPROC), originalFirst);
  HookWindow(second, false);
  EXPECT_EQ(GetWindowLongA(second, GWL_WNDPROC), originalSecond);
  Received().clear();
  // Once unhooked, the right-button press arrives unchanged.
  SendMessageA(first, WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(Received(), (std::vector<UINT>{WM_RBUTTONDOWN}));
  HookWindow(first, false);  // nothing hooked: nothing happens
  EXPECT_EQ(GetWindowLongA(first, GWL_WNDPROC), originalFirst);
}

TEST_F(UiSupportTest, ShowMessageShowsOptionalBoxesOnlyWhileTheBoxIsTicked) {
  struct Case {
    int ticked;
    bool optional;
    bool shown;
  };
  // A non-optional box is always shown. An optional box is shown only when chkSkipMessages holds
  // exactly 1, so both 0 and 2 hide it.
  const Case cases[] = {{0, false, true}, {0, true, false}, {1, true, true}, {2, true, false}, {2, false, true}};
  for (const auto& c : cases) {
    MainForm().chkSkipMessages.Value(c.ticked);
    Answers().ClearRecords();
    if (c.shown) Answers().Script("No");
    int answer = ShowMessage("Delete?", vbYesNo, "TSY Scheduler", c.optional);
    EXPECT_EQ(Answers().records().size(), c.shown ? 1u : 0u) << c.ticked << c.optional;
    // A box that is not shown returns 0, and a shown box returns the scripted "No" as vbNo.
    EXPECT_EQ(answer, c.shown ? vbNo : 0);
  }
  ASSERT_FALSE(Answers().records().empty());
  EXPECT_EQ(Answers().records()[0].request.title, "TSY Scheduler");
}

// --- folder pickers and shell opening ----------------------------------------------

TEST_F(UiSupportTest, CFolderBrowseKeepsThePathOfTheChosenItem) {
  // Live task-memory blocks are counted first so the last check shows that every browse freed what
  // it got.
  std::size_t live = static_cast<std::size_t>(platform::com::LiveTaskMemBlocks());
  CFolderBrowse picker;
  EXPECT_EQ(picker.Prompt(), "Select a folder");
  // The prompt is trimmed, so blanks alone give empty text, yet the browse below still shows the
  // default "Select a folder".
  picker.Prompt("   ");
  EXPECT_EQ(picker.Prompt(), "");
  // With nothing scripted the dialog is cancelled and path stays empty.
  picker.Browse();  // cancelled
  EXPECT_EQ(picker.path(), "");
  EXPECT_EQ(Answers().records().back().request.prompt, "Select a folder");
  EXPECT_EQ(Answers().records().back().request.style, 0x4000);

  picker.Prompt("  Find the Folder ");
  Answers().Script("OK", "C:\\Program Files\\Tessaly\\tsy.exe");
  picker.Browse();
  EXPECT_EQ(picker.path(), "C:\\Program Files\\Tessaly\\tsy.exe");
  EXPECT_EQ(Answers().records().back().request.prompt, "Find the Folder");
  Answers().Script("OK", "My Computer");
  // An item with no file-system path, such as My Computer, leaves path empty.
  picker.Browse();
  EXPECT_EQ(picker.path(), "");
  EXPECT_EQ(static_cast<std::size_t>(platform::com::LiveTaskMemBlocks()), live);
}

TEST_F(UiSupportTest, BrowseForFolderPathOffersFoldersFromTheDesktop) {
  std::size_t live = static_cast<std::size_t>(platform::com::LiveTaskMemBlocks());
  // The unscripted first call is cancelled and returns empty; the journal entry of the second call
  // shows the owner handle, the Desktop root and the default prompt.
  EXPECT_EQ(BrowseForFolderPath(0x1234), "");
  Answers().Script("OK", "C:\\WINDOWS");
  EXPECT_EQ(BrowseForFolderPath(0x1234), "C:\\WINDOWS");
  auto calls = platform::TheJournal().Of("SHBrowseForFolder");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].args, (std::vector<std::string>{"0x1234", "Desktop", "Select a folder", "0x51"}));
  EXPECT_EQ(static_cast<std::size_t>(platform::com::LiveTaskMemBlocks()), live);
}

TEST_F(UiSupportTest, ShellOpenOpensNormallyWithoutParametersOrFolder) {
  // ShellOpen passes no parameters and no folder, shown as "(null)", and reports nothing even for
  // a file that does not exist.
  ShellOpen("http://www.example.com/");
  ShellOpen("C:\\Program Files\\Tessaly\\Update\\Update.exe");  // missing: still reports nothing
  auto calls = platform::TheJournal().Of("ShellExecute");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args,
            (std::vector<std::string>{"0x0", "Open", "http://www.example.com/", "(null)", "(null)", "1", "42"}));
}

// --- file search ---------------------------------------------------------------

class FindFilesTest : public UiSupportTest {
 protected:
  FindFilesTest() {
    auto builder = TestMachine();
    // kernel32.dll sits at several depths and in upper case, a folder carries the same name, and
    // C:\E\F is an unrelated branch.
    builder.file("C:\\A\\kernel32.dll", "x")
        .file("C:\\A\\Deep\\kernel32.dll", "x")
        .file("C:\\B\\C\\KERNEL32.DLL", "x")
        .folder("C:\\D\\kernel32.dll")  // a folder named like the file counts too
        .folder("C:\\E\\F");
    UseMachine(builder);
  }
  // Reads back what FindFiles put in the main window's found-folders list.
  std::vector<std::string> Listed() { return MainForm().List_os.Items(); }
};

TEST_F(FindFilesTest, ListsEachFirstFolderOnceAndNotBelowIt) {
  std::string folder = "C:";
  std::int32_t folders = 0, subFolders = 0;
  // A bare drive "C:" gets its trailing backslash written back into the argument. Matching ignores
  // case and counts a folder of that name. Sub-folders of a matched folder are not searched, so
  // C:\A\Deep is not listed.
  FindFiles(folder, "kernel32.dll", folders, subFolders);
  EXPECT_EQ(folder, "C:\\");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"C:\\A\\", "C:\\B\\C\\", "C:\\D\\"}));
  EXPECT_EQ(folders, 3);
  EXPECT_GT(subFolders, 5);

  MainForm().List_os.Clear();
  std::string withSlash = "C:\\";
  std::int32_t again = 0, againSub = 0;
  // Starting from "C:\" gives the same three folders and the same sub-folder count.
  FindFiles(withSlash, "kernel32.dll", again, againSub);
  EXPECT_EQ(Listed().size(), 3u);
  EXPECT_EQ(againSub, subFolders);
}

TEST_F(FindFilesTest, NoMatchListsNothingAndTheCountersDoNotOverflowAt16Bits) {
  std::string folder = "C:\\E";
  // subFolders starts at 32767 to show the counters are 32-bit and do not wrap when the search
  // passes that value.
  std::int32_t folders = 0, subFolders = 32767;
  FindFiles(folder, "nothing.here", folders, subFolders);
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(folders, 0);
  EXPECT_EQ(subFolders, 32768);  // one sub-folder seen past the 16-bit limit
}

TEST_F(FindFilesTest, YieldsToTheMessageLoopWhileSearching) {
  // YieldCount rises during the search, so FindFiles gives the message loop turns while it walks
  // folders.
  std::uint64_t before = YieldCount();
  std::string folder = "C:\\A";
  std::int32_t folders = 0, subFolders = 0;
  FindFiles(folder, "kernel32.dll", folders, subFolders);
  EXPECT_GT(YieldCount(), before);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"C:\\A\\"}));
}

}  // namespace
}  // namespace tessaly::testing
