/*
 * These tests run shell, tray, launch, picker, format and clipboard calls against a temporary
 * simulated machine and check both their answers and their effects on the machine's files.
 * Scripted or interactive answers through Answers() decide what the dialogs return.
 * TheJournal().Of reads back the calls each test made, and the machine's actions log is read back
 * line by line. The ShellTest fixture resets the forms runtime and the recorded launches before
 * each test, and the forms runtime again after it, so counts and windows do not carry over between
 * tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files/kernel32_files.h"
#include "platform/forms/forms.h"
#include "platform/machine/sysinfo.h"
#include "platform/shell/clipboard.h"
#include "platform/shell/format_drive.h"
#include "platform/shell/launch.h"
#include "platform/shell/shell32.h"
#include "platform/com/com_memory.h"
#include "platform/shell/tray.h"
#include "fixtures/error_capture.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    // Both resets come before any machine is made, so each test's journal and form checks see only
    // its own calls.
    ResetFormsRuntime();
    platform::shell::ResetLaunches();
  }
  ~ShellTest() override { ResetFormsRuntime(); }
};

// --- recycle bins ---------------------------------------------------------

struct BinCase {
  platform::OsKind os;
  const char* bin;
};

class RecycleBinTest : public ShellTest, public ::testing::WithParamInterface<BinCase> {};

TEST_P(RecycleBinTest, EmptiesTheFamilysBinKeepingDesktopIniAndInfo2) {
  std::string bin = GetParam().bin;
  auto builder = TestMachine(GetParam().os);
  builder.file(bin + "\\desktop.ini", "[.ShellClassInfo]")
      .file(bin + "\\INFO2", "index")
      .file(bin + "\\Dc1.txt", "deleted")
      .file(bin + "\\Dc2\\inner.doc", "x")
      .file("C:\\keep.txt", "stay");
  TempMachine machine(builder);
  // Setting read-only and hidden on one item checks that the empty removes such items as well.
  SetFileAttributesA((bin + "\\Dc1.txt").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);

  // Flag value 7 with a null root empties the bin. Its contents, including the Dc2 subfolder, are
  // removed, but desktop.ini, INFO2 and the bin folder itself remain, and nothing outside the bin
  // is touched.
  EXPECT_EQ(SHEmptyRecycleBinA(0, nullptr, 7), S_OK);

  EXPECT_TRUE(PathFileExistsA((bin + "\\desktop.ini").c_str()));
  EXPECT_TRUE(PathFileExistsA((bin + "\\INFO2").c_str()));
  EXPECT_FALSE(PathFileExistsA((bin + "\\Dc1.txt").c_str()));
  EXPECT_FALSE(PathFileExistsA((bin + "\\Dc2").c_str()));
  EXPECT_TRUE(PathFileExistsA(bin.c_str()));
  EXPECT_TRUE(PathFileExistsA("C:\\keep.txt"));
  // Already empty: still S_OK; the flags are recorded.
  EXPECT_EQ(SHEmptyRecycleBinA(0, "C:\\", 7), S_OK);
  // Each recorded call keeps its arguments as text, so the flags appear as "7" at index 2. The
  // empty call on an already empty bin is recorded as well, which makes two entries.
  auto calls = platform::TheJournal().Of("SHEmptyRecycleBin");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args[2], "7");
}

INSTANTIATE_TEST_SUITE_P(Families, RecycleBinTest,
                         ::testing::Values(BinCase{platform::OsKind::Win98, "C:\\RECYCLED"},
                                           BinCase{platform::OsKind::WinXP,
                                                   "C:\\RECYCLER\\S-1-5-21-1004336348-1177238915-682003330-1003"}));

TEST_F(ShellTest, RecycleBinReportsAnItemItCouldNotRemove) {
  TempMachine machine;
  // The bin path is built from the SID that the machine image describes.
  std::string bin = "C:\\RECYCLER\\" + machine.machine().description().userSid;
  // The image has the user's bin on the system drive.
  ASSERT_TRUE(PathFileExistsA(bin.c_str()));
  for (const char* name : {"\\a.txt", "\\b.txt"}) {
    HANDLE file = CreateFileA((bin + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
  }
  // Opening with a share mode of 0 keeps a.txt from being deleted. The empty then returns E_FAIL,
  // but it still removes b.txt, so one failure does not stop the rest.
  HANDLE held = CreateFileA((bin + "\\a.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(SHEmptyRecycleBinA(0, "C:\\", 7), E_FAIL);
  EXPECT_TRUE(PathFileExistsA((bin + "\\a.txt").c_str()));
  EXPECT_FALSE(PathFileExistsA((bin + "\\b.txt").c_str()));
  CloseHandle(held);
}

// --- tray -----------------------------------------------------------------

NOTIFYICONDATAA Icon(HWND window, UINT id, const char* tip) {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = id;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  // The callback message is 0x401, the value TrayForm filters on.
  data.uCallbackMessage = 0x400 + 1;
  // This icon handle value is read back from TrayIcons after the reopen.
  data.hIcon = 77;
  // snprintf cuts the tip to the size of szTip and always ends it with a terminator.
  std::snprintf(data.szTip, sizeof data.szTip, "%s", tip);
  return data;
}

TEST_F(ShellTest, TrayKeysIconsByWindowAndIdAndKeepsThemAcrossProcesses) {
  TempMachine machine;
  NOTIFYICONDATAA icon = Icon(0x1234, 1, "Tessaly");
  EXPECT_TRUE(Shell_NotifyIconA(NIM_ADD, &icon));
  // Icons are keyed by window and id, so a second add with the same pair fails.
  EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &icon));  // the key exists
  NOTIFYICONDATAA other = Icon(0x1234, 2, "Other");
  // Id 2 has never been added, so both modify and delete fail for it.
  EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &other));
  EXPECT_FALSE(Shell_NotifyIconA(NIM_DELETE, &other));
  std::snprintf(icon.szTip, sizeof icon.szTip, "Cleaning...");
  // With only NIF_TIP set, the modify changes the tip and leaves the icon handle at 77.
  icon.uFlags = NIF_TIP;
  EXPECT_TRUE(Shell_NotifyIconA(NIM_MODIFY, &icon));

  // The icon outlives the process that added it, keeping the last tip and its handle.
  machine.Reopen();  // the process that added it is gone: a ghost icon
  auto icons = platform::shell::TrayIcons();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].window, 0x1234u);
  EXPECT_EQ(icons[0].tip, "Cleaning...");
  EXPECT_EQ(icons[0].icon, 77u);

  // A machine restart empties the tray. An add with null data fails.
  machine.machine().Restart();
  EXPECT_TRUE(platform::shell::TrayIcons().empty());
  EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, nullptr));
}

class TrayForm : public Form {
 public:
  TrayForm() : Form("frmTray") {}
  std::vector<std::pair<WPARAM, LPARAM>> received;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Only messages matching the icon's callback message are recorded; all messages are still
    // passed on to Form.
    if (message == 0x401) received.emplace_back(wParam, lParam);
    return Form::OnMessage(message, wParam, lParam);
  }
};

TEST_F(ShellTest, ADoubleClickOnAnIconReachesItsWindowAtTheNextTurn) {
  TempMachine machine;
  auto& form = DefaultInstance<TrayForm>();
  NOTIFYICONDATAA icon = Icon(form.hWnd(), 5, "Tessaly");
  ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &icon));
  ASSERT_TRUE(platform::shell::DoubleClickTrayIcon(form.hWnd(), 5));
  // The click is posted rather than sent, so nothing arrives until DoEvents pumps the messages.
  EXPECT_TRUE(form.received.empty());
  DoEvents();
  // The double-click arrives as four messages. Each carries the icon id 5 as wParam and the mouse
  // message as lParam, in this order.
  std::vector<std::pair<WPARAM, LPARAM>> expected = {{5, 0x201}, {5, 0x202}, {5, 0x203}, {5, 0x202}};
  EXPECT_EQ(form.received, expected);
  // No icon exists with id 6, so the click fails.
  EXPECT_FALSE(platform::shell::ClickTrayIcon(form.hWnd(), 6, 0x201));
}

// --- launches ---------------------------------------------------------------

TEST_F(ShellTest, ShellExecuteRecordsItsArgumentsAndComputesItsResult) {
  TempMachine machine;
  // Each answer depends on the target: an existing URL gives 42, a missing file gives SE_ERR_FNF,
  // and this program path gives SE_ERR_PNF.
  EXPECT_EQ(ShellExecuteA(0, "Open", "http://www.example.com", nullptr, "", 1), 42u);
  EXPECT_EQ(ShellExecuteA(0, "Open", "C:\\missing.exe", "0", "0", 0), SE_ERR_FNF);
  EXPECT_EQ(ShellExecuteA(0, "Open", "C:\\Program Files\\Tessaly\\tsy.exe", "0", "0", 0), SE_ERR_PNF);
  // The scripted value becomes the next call's result, even for a file that does not exist.
  platform::shell::ScriptShellExecuteResult(31);
  EXPECT_EQ(ShellExecuteA(0, "Open", "C:\\missing.exe", nullptr, nullptr, 1), 31u);
  auto calls = platform::TheJournal().Of("ShellExecute");
  ASSERT_EQ(calls.size(), 4u);
  // Index 3 holds the parameters and index 4 the directory. A null pointer is recorded as "(null)"
  // and an empty string as "", so the two can be told apart.
  EXPECT_EQ(calls[0].args[3], "(null)");  // NULL and "" are kept apart
  EXPECT_EQ(calls[0].args[4], "");
  EXPECT_EQ(calls[2].args[3], "0");
}

TEST_F(ShellTest, ProgramStartsFindTheProgramAndAreOnlyRecorded) {
  TempMachine machine;
  double first = Shell("rundll32 shell32.dll,Control_RunDLL", 1);
  double second = Shell("\"C:\\Program Files\\Tessaly\\tsy.exe\" /auto", 0);
  // Consecutive starts return ids that differ by one.
  EXPECT_EQ(second, first + 1);
  // A program that cannot be found raises 53 and is not recorded, so only two starts are
  // journaled.
  EXPECT_EQ(ErrorOf([] { Shell("nosuchprogram"); }), 53);
  auto starts = platform::TheJournal().Of("Shell");
  ASSERT_EQ(starts.size(), 2u);
  // The bare program name is resolved to its full path under system32 before it is recorded.
  EXPECT_EQ(starts[0].args[2], "C:\\WINDOWS\\system32\\rundll32.exe");
  // WinExec signals success with a value above 31, and returns 2 when the program is not found.
  EXPECT_EQ(WinExec("tsy", 1) > 31, true);  // found in the program folder
  EXPECT_EQ(WinExec("nosuch.exe", 1), 2u);
  PROCESS_INFORMATION info{};
  char line[] = "rundll32.exe x";
  EXPECT_TRUE(CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
  EXPECT_NE(info.dwProcessId, 0u);
  char missing[] = "nothere.exe";
  EXPECT_FALSE(CreateProcessA(nullptr, missing, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
  // A failed CreateProcessA leaves 2 as the last error.
  EXPECT_EQ(GetLastError(), 2u);
}

// Every start, open and shut-down asked for is written to the machine's
// actions log, one line each with the local time; nothing else is.
TEST_F(ShellTest, StartsAndOpensAreWrittenToTheMachinesActionsLog) {
  TempMachine machine;
  // Put creates the files so that the first two opens find their targets.
  machine.Put("Program Files/Foo/uninst.exe");
  machine.Put("readme.txt");
  ShellExecuteA(0, "open", "C:\\Program Files\\Foo\\uninst.exe", "/S", "", 1);
  ShellExecuteA(0, "open", "C:\\readme.txt", nullptr, nullptr, 1);
  ShellExecuteA(0, "open", "C:\\missing.exe", nullptr, nullptr, 1);
  Shell("rundll32 shell32.dll,Control_RunDLL", 1);
  WinExec("nosuch.exe", 1);  // not found: nothing asked of Windows
  ExitWindowsEx(1, 0);
  std::vector<std::string> lines;
  std::ifstream log(machine.machineFolder() / "state" / "actions.log");
  for (std::string line; std::getline(log, line);) {
    // Each line is a 19-character timestamp, two spaces, and then the action.
    ASSERT_GT(line.size(), 21u);
    EXPECT_EQ(line.substr(19, 2), "  ") << line;  // "YYYY-MM-DD HH:MM:SS  what"
    // find_last_not_of gives the index of the last character that is not a carriage return.
    // Subtracting 20 turns it into the length from offset 21. For example, "…SS  Opened" with its
    // last kept character at index 26 yields 6 characters.
    lines.push_back(line.substr(21, line.find_last_not_of('\r') - 20));
  }
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Started C:\\Program Files\\Foo\\uninst.exe /S", "Opened C:\\readme.txt",
                                      "Not started (not found): C:\\missing.exe",
                                      "Started rundll32 shell32.dll,Control_RunDLL", "Shut down Windows (flags 1)"}));
}

// --- pickers and item ids -----------------------------------------------------

TEST_F(ShellTest, FolderPickerAnswersFreesAndChecksScriptedPaths) {
  TempMachine machine;
  // The count of live task-memory blocks is taken now so the test can check that every returned
  // item list is freed.
  std::size_t liveBefore = static_cast<std::size_t>(platform::com::LiveTaskMemBlocks());
  BROWSEINFOA info{};
  char name[MAX_PATH];
  info.pszDisplayName = name;
  info.lpszTitle = "Pick";
  info.ulFlags = BIF_RETURNONLYFSDIRS;

  // With no answer scripted, the picker cancels and returns null.
  EXPECT_EQ(SHBrowseForFolderA(&info), nullptr);  // unscripted: cancel

  Answers().Script("OK", "C:\\WINDOWS\\");
  LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
  ASSERT_NE(chosen, nullptr);
  // The display name is the folder's last component, and the path comes back without the trailing
  // backslash that was scripted.
  EXPECT_STREQ(name, "WINDOWS");
  char path[MAX_PATH];
  EXPECT_TRUE(SHGetPathFromIDListA(chosen, path));
  EXPECT_STREQ(path, "C:\\WINDOWS");
  CoTaskMemFree(chosen);
  EXPECT_EQ(static_cast<std::size_t>(platform::com::LiveTaskMemBlocks()), liveBefore);

  // Scripting a file while only folders may be returned throws AnswerScriptError instead of
  // answering.
  Answers().Script("OK", "C:\\Program Files\\Tessaly\\tsy.exe");  // a file, folders only
  EXPECT_THROW(SHBrowseForFolderA(&info), AnswerScriptError);
  info.ulFlags = BIF_BROWSEINCLUDEFILES;
  // "My Computer" has an item id but no file-system path, so the path lookup fails and leaves an
  // empty string.
  Answers().Script("OK", "My Computer");
  LPITEMIDLIST item = SHBrowseForFolderA(&info);
  EXPECT_FALSE(SHGetPathFromIDListA(item, path));
  EXPECT_STREQ(path, "");
  CoTaskMemFree(item);
  // Freeing null is accepted and leaves the block count unchanged.
  CoTaskMemFree(nullptr);
  EXPECT_EQ(static_cast<std::size_t>(platform::com::LiveTaskMemBlocks()), liveBefore);
  EXPECT_EQ(SHBrowseForFolderA(nullptr), nullptr);
}

TEST_F(ShellTest, SpecialFolderLocations) {
  TempMachine machine;
  LPITEMIDLIST pidl = nullptr;
  char path[MAX_PATH];
  ASSERT_EQ(SHGetSpecialFolderLocation(0, CSIDL_DESKTOP, &pidl), S_OK);
  EXPECT_FALSE(SHGetPathFromIDListA(pidl, path));  // the namespace root has no path
  CoTaskMemFree(pidl);
  ASSERT_EQ(SHGetSpecialFolderLocation(0, CSIDL_COOKIES, &pidl), S_OK);
  EXPECT_TRUE(SHGetPathFromIDListA(pidl, path));
  EXPECT_STREQ(path, "C:\\Documents and Settings\\User\\Cookies");
  CoTaskMemFree(pidl);
  // An unknown folder id and a null output pointer both give E_INVALIDARG.
  EXPECT_EQ(SHGetSpecialFolderLocation(0, 0x99, &pidl), E_INVALIDARG);
  EXPECT_EQ(SHGetSpecialFolderLocation(0, CSIDL_DESKTOP, nullptr), E_INVALIDARG);
}

// --- format, paths, clipboard ------------------------------------------------------

TEST_F(ShellTest, FormatDialogCancelsUnlessAFormatIsScripted) {
  auto builder = TestMachine();
  platform::DriveDescription e;
  e.letter = 'E';
  e.label = "DATA";
  e.capacity = 4 * 1024 * 1024;
  builder.drive(e).file("E:\\docs\\a.txt", "a").file("E:\\b.txt", "b");
  TempMachine machine(builder);
  // The drive number counts from A as 0, so 4 is E:. With no answer scripted, the dialog cancels
  // and the files stay.
  EXPECT_EQ(SHFormatDrive(0, 4, 0xFFFF, 0), SHFMT_CANCEL);
  EXPECT_TRUE(PathFileExistsA("E:\\b.txt"));
  Answers().Script("NoFormat");
  EXPECT_EQ(SHFormatDrive(0, 4, 0xFFFF, 0), SHFMT_NOFORMAT);
  Answers().Script("Format");
  // A scripted Format returns 0 and removes every file and folder on E:, but the volume keeps its
  // label.
  EXPECT_EQ(SHFormatDrive(0, 4, 0xFFFF, 0), 0u);
  EXPECT_FALSE(PathFileExistsA("E:\\b.txt"));
  EXPECT_FALSE(PathFileExistsA("E:\\docs"));
  EXPECT_TRUE(PathFileExistsA("C:\\WINDOWS"));  // other drives untouched
  char label[32] = {};
  ASSERT_TRUE(GetVolumeInformationA("E:\\", label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0));
  EXPECT_STREQ(label, "DATA");
  auto calls = platform::TheJournal().Of("SHFormatDrive");
  ASSERT_EQ(calls.size(), 3u);
  // Each of the three calls is journaled, and its drive number is recorded as text.
  EXPECT_EQ(calls[0].args[1], "4");
}

TEST(ByteSizeText, ThreeSignificantDigitsAndAUnitAsExplorerWritesThem) {
  struct Case {
    std::uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 bytes"},
      {1023, "1023 bytes"},
      {1024, "1.00 KB"},
      {4ull << 20, "4.00 MB"},
      {2093796556ull, "1.94 GB"},  // just under 1.95: cut, not rounded
      {80026361856ull, "74.5 GB"},
      {1000ull << 20, "0.97 GB"},
      {123ull << 30, "123 GB"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::shell::ByteSizeText(c.bytes), c.text) << c.bytes;
}

// The dialog is told the drive as Explorer names it; the box the user
// leaves ticked is what the format records.
TEST_F(ShellTest, FormatDialogShowsTheDriveAndRecordsTheFormatChosen) {
  auto builder = TestMachine();
  platform::DriveDescription e;
  e.letter = 'E';
  e.label = "DATA";
  e.fileSystem = "FAT32";
  e.capacity = 4 * 1024 * 1024;
  platform::DriveDescription f;
  f.letter = 'F';
  f.type = platform::DriveType::Removable;
  f.capacity = 1474560;
  platform::DriveDescription g;
  g.letter = 'G';
  g.capacity = 80026361856ull;
  builder.drive(e).drive(f).drive(g).file("E:\\b.txt", "b");
  TempMachine machine(builder);
  std::vector<platform::shell::FormatDriveDialog> shown;
  // The handler keeps a copy of each dialog as shown and then flips its quick-format box. It
  // answers Format only for E:, so the format records the flipped box.
  Answers().SetInteractive([&](const platform::forms::AskRequest& request) {
    auto* dialog = dynamic_cast<platform::shell::FormatDriveDialog*>(request.model.get());
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return platform::forms::AskAnswer{"Cancel", ""};
    shown.push_back(*dialog);
    dialog->quickFormat = !dialog->quickFormat;
    return platform::forms::AskAnswer{dialog->root == "E:\\" ? "Format" : "Cancel", ""};
  });
  EXPECT_EQ(SHFormatDrive(0, 6, 0, 1), SHFMT_CANCEL);
  EXPECT_EQ(SHFormatDrive(0, 5, 0, 0), SHFMT_CANCEL);
  EXPECT_EQ(SHFormatDrive(0, 4, 0, 1), 0u);
  // The handler captures `shown` by reference, so it is removed before the checks.
  Answers().Reset();
  ASSERT_EQ(shown.size(), 3u);
  // A drive with no label is titled by its type.
  EXPECT_EQ(shown[0].title, "Format Local Disk (G:)");
  EXPECT_EQ(shown[0].capacity, "74.5 GB");
  // Drive G was opened with options 1, so its box starts unticked. Drive F, with options 0, starts
  // ticked. E also starts unticked, and the handler's flip is what records "quick".
  EXPECT_FALSE(shown[0].quickFormat);  // the full-format option leaves the box unticked
  EXPECT_EQ(shown[1].title, "Format Removable Disk (F:)");
  // 1474560 bytes is 1440 KB, and 1440 / 1024 = 1.40625 MB, shown as 1.40.
  EXPECT_EQ(shown[1].capacity, "1.40 MB");
  EXPECT_TRUE(shown[1].quickFormat);
  EXPECT_EQ(shown[2].title, "Format DATA (E:)");
  EXPECT_EQ(shown[2].capacity, "4.00 MB");
  EXPECT_EQ(shown[2].fileSystem, "FAT32");
  EXPECT_EQ(shown[2].volumeLabel, "DATA");
  EXPECT_FALSE(PathFileExistsA("E:\\b.txt"));
  auto formats = platform::TheJournal().Of("SHFormatDrive.Format");
  ASSERT_EQ(formats.size(), 1u);
  EXPECT_EQ(formats[0].args, (std::vector<std::string>{"E:\\", "quick"}));
}

TEST_F(ShellTest, PathFileExistsAndTheClipboard) {
  TempMachine machine;
  EXPECT_TRUE(PathFileExistsA("C:\\WINDOWS"));
  // Path checks ignore letter case.
  EXPECT_TRUE(PathFileExistsA("c:\\program files\\tessaly\\TSY.EXE"));
  EXPECT_FALSE(PathFileExistsA(""));
  EXPECT_FALSE(PathFileExistsA(nullptr));
  EXPECT_FALSE(PathFileExistsA("C:\\missing"));

  // The text set here is still readable after the process is reopened.
  Clipboard.SetText("secret");
  machine.Reopen();
  EXPECT_EQ(Clipboard.GetText(), "secret");  // the clipboard outlives the process
  // While the clipboard is held, OpenClipboard fails and Clipboard.Clear raises 521.
  platform::shell::HoldClipboard(true);
  EXPECT_FALSE(OpenClipboard(0));
  EXPECT_EQ(ErrorOf([] { Clipboard.Clear(); }), 521);
  platform::shell::HoldClipboard(false);
  ASSERT_TRUE(OpenClipboard(0));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_TRUE(CloseClipboard());
  // A second close fails because the clipboard is no longer open.
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(Clipboard.GetText(), "");
}

}  // namespace
}  // namespace tessaly::testing
