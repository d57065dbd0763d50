// Saving the cleaning log through the save dialog, and finding and starting
// System Information through the registry.
#include <gtest/gtest.h>

#include <filesystem>

#include "main_window_fixture.h"
#include "platform/base/journal.h"
#include "platform/files/file_seams.h"
#include "platform/forms/forms.h"
#include "platform/registry/advapi32.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;
namespace fs = std::filesystem;

// The log mixes CRLF line ends, a tab and bytes above 0x7F, so any save that translated line ends
// or re-encoded the text would fail the byte-for-byte comparison.
const std::string kLog =
    "Cleaning started at 6/15/2006 12:00:00 PM\r\n[Clean Windows]\r\n\r\n"
    "\tC:\\Dokumente\\R\xE9sum\xE9 \x80 \xFF.tmp\r\n\r\n\r\nAll Restored Size is 1.5 KB\r\n";

// Members are initialised after MainWindowTest's constructor has connected the engine, so form_ is
// made on a connected window; logged_ uses the comma operator to fill the result box with kLog and
// show the result page before each test body.
class SaveLogTest : public MainWindowTest {
 protected:
  Form1Form& form_ = Form1();
  bool logged_ = (form_.resultPage.txtResult.Text(kLog), form_.ShowThatFrame(form_.resultPage.Frame_Result), true);
};

TEST_F(SaveLogTest, TheLogIsWrittenByteForByteUnderTheNameGiven) {
  // old.txt is longer than kLog, so its turn checks that an existing file is replaced whole rather
  // than overwritten only at its start.
  machine_.Put("old.txt", "an older and longer file that is replaced whole");
  for (const char* name : {"C:\\cleaning.log", "C:\\report", "C:\\old.txt"}) {
    SCOPED_TRACE(name);
    // The scripted dialog answers OK with this name; the name without an extension must be used
    // exactly as given.
    Answers().Script("OK", name);
    form_.resultPage.cmdSaveLog.UserClick();
    EXPECT_EQ(form_.cmdg.Filter, "Log file|*.log");
    EXPECT_EQ(machine_.ReadContent(name), kLog);
  }
  EXPECT_FALSE(fs::exists(machine_.hostPath("C:\\report.log")));  // no extension is added
}

TEST_F(SaveLogTest, CancelWritesNothingEvenWithANameLeftInTheDialog) {
  // A name left in the shared dialog must not be written when the answer is Cancel.
  form_.cmdg.FileName = "C:\\left-by-another-page.log";
  Answers().Script("Cancel");
  form_.resultPage.cmdSaveLog.UserClick();
  EXPECT_FALSE(fs::exists(machine_.hostPath("C:\\left-by-another-page.log")));
  // With CancelError on (another page's setting) a cancel is still no error.
  form_.cmdg.CancelError = true;
  Answers().Script("Cancel");
  form_.resultPage.cmdSaveLog.UserClick();
  EXPECT_FALSE(fs::exists(machine_.hostPath("C:\\left-by-another-page.log")));
}

TEST_F(SaveLogTest, AFileThatCannotBeWrittenIsReported) {
  // The folder does not exist, so the write fails; the last message box must name the file and the
  // reason.
  Answers().Script("OK", "C:\\no such folder\\cleaning.log");
  form_.resultPage.cmdSaveLog.UserClick();
  ASSERT_FALSE(Answers().records().empty());
  EXPECT_EQ(Answers().records().back().request.prompt,
            "The log could not be saved to C:\\no such folder\\cleaning.log: Path not found");
  EXPECT_EQ(form_.resultPage.txtResult.Text(), kLog);  // the log stays in the window
}

constexpr const char* kMsInfo = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n";
constexpr const char* kLocation = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\r\n";
constexpr const char* kProgram = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\msinfo32.exe";
constexpr const char* kUnavailable = "System Information Is Unavailable At This Time";

// registry is import text in .reg form loaded into the test machine, and programPresent puts a
// file at kProgram.
struct SysInfoCase {
  const char* what;
  std::string registry;
  bool programPresent;
  const char* started;  // the recorded command line, "" = the message
};

class SysInfoTest : public ::testing::Test, public ::testing::WithParamInterface<SysInfoCase> {
 protected:
  // The base-class constructors and the member initialisers, including the one that builds
  // machine_, run before this body resets the forms and connects engine_.
  SysInfoTest() {
    ResetFormsRuntime();
    ConnectEngine(engine_);
  }
  ~SysInfoTest() override {
    InstallCleaningEngine(nullptr);
    ResetFormsRuntime();
  }
  // Static, since it feeds the member initialiser of machine_ and reads the case through the
  // static GetParam.
  static platform::MachineBuilder Machine() {
    auto builder = TestMachine().registry(GetParam().registry);
    if (GetParam().programPresent) builder.file(kProgram, "MZ-STANDIN version=5.1.2600.0\r\n");
    return builder;
  }
  // Counts message boxes before the click, then gathers every Shell call in the journal: a found
  // program must give exactly one Shell call with the expected command line and no new box,
  // otherwise no Shell call and exactly one new box with kUnavailable.
  void CheckClick() {
    Form1Form& form = Form1();
    std::size_t boxes = Answers().records().size();
    form.aboutPage.cmdSysInfo_Click();
    std::vector<std::string> starts;
    for (const auto& entry : platform::TheJournal().entries())
      if (entry.call == "Shell") starts.push_back(entry.args.at(0));
    // Tests the first character, so an empty started selects the message case.
    if (*GetParam().started) {
      EXPECT_EQ(starts, std::vector<std::string>{GetParam().started});
      EXPECT_EQ(Answers().records().size(), boxes);
    } else {
      EXPECT_TRUE(starts.empty());
      ASSERT_EQ(Answers().records().size(), boxes + 1);
      EXPECT_EQ(Answers().records().back().request.prompt, kUnavailable);
    }
  }

  std::shared_ptr<ScriptedEngine> engine_ = std::make_shared<ScriptedEngine>();
  TempMachine machine_{Machine()};
};

TEST_P(SysInfoTest, TheProgramIsFoundThroughTheRegistry) { CheckClick(); }

// A limited user may only read HKLM: the keys must still be readable.
TEST_P(SysInfoTest, ALimitedUserReadsTheSameKeys) {
  // The same case must still start the program, or give the message, after the machine is reopened
  // as a limited user.
  machine_.ReopenAsLimitedUser({});
  CheckClick();
}

// Defined above the instantiation because the cases keep pointers into this string.
const std::string kQuotedProgram = std::string("\"") + kProgram + "\"";

// Backslashes are doubled in .reg strings, hence the Replace. A PATH naming a missing file gives
// the message even though the location key points at a folder holding the program; a location key
// alone starts the folder joined with MSINFO32.EXE.
INSTANTIATE_TEST_SUITE_P(
    Values, SysInfoTest,
    ::testing::Values(
        SysInfoCase{"path",
                    std::string(kMsInfo) + "\"PATH\"=\"" + platform::forms::Replace(kProgram, "\\", "\\\\") + "\"\r\n",
                    true, kQuotedProgram.c_str()},
        SysInfoCase{"path to a missing program, no fallback",
                    std::string(kMsInfo) + "\"PATH\"=\"C:\\\\gone\\\\msinfo32.exe\"\r\n" + kLocation +
                        "\"MSINFO\"=\"C:\\\\Program Files\\\\Common Files\\\\Microsoft Shared\\\\MSInfo\"\r\n",
                    true, ""},
        SysInfoCase{"shared tools location",
                    std::string(kLocation) +
                        "\"MSINFO\"=\"C:\\\\Program Files\\\\Common Files\\\\Microsoft Shared\\\\MSInfo\"\r\n",
                    true, "\"C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\MSINFO32.EXE\""},
        SysInfoCase{"shared tools location without the program",
                    std::string(kLocation) + "\"MSINFO\"=\"C:\\\\nowhere\"\r\n", true, ""},
        // %CommonProgramFiles% expands to C:\Program Files\Common Files.
        SysInfoCase{"expandable path",
                    std::string(kMsInfo) +
                        "\"PATH\"=hex(2):25,43,6f,6d,6d,6f,6e,50,72,6f,67,72,61,6d,46,69,6c,65,73,25,5c,4d,69,63,"
                        "72,6f,73,6f,66,74,20,53,68,61,72,65,64,5c,4d,53,49,6e,66,6f,5c,6d,73,69,6e,66,6f,33,32,2e,"
                        "65,78,65,00\r\n",
                    true, kQuotedProgram.c_str()},
        SysInfoCase{"nothing registered", "", true, ""}));

// Only a window is needed; GetKeyValue is called directly.
class KeyValueTest : public MainWindowTest {
 protected:
  Form1Form& form_ = Form1();
};

TEST_F(KeyValueTest, ValuesAreReadByType) {
  struct Case {
    const char* name;
    bool read;
    const char* text;
  };
  HKEY key = 0;
  // The probe key and its values are written straight into the test machine's HKLM.
  ASSERT_EQ(
      RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Probe", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
      ERROR_SUCCESS);
  DWORD number = 3000;
  RegSetValueExA(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
  // Eight bytes with a NUL after "abc"; the expected text shows the read stops at the first NUL.
  RegSetValueExA(key, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc\0def"), 8);
  RegSetValueExA(key, "Binary", 0, REG_BINARY, reinterpret_cast<const BYTE*>("\x01\x02"), 2);
  // 1025 characters plus the terminator make 1026 bytes, which the case list expects to be
  // refused.
  std::string big(1025, 'x');
  RegSetValueExA(key, "Long", 0, REG_SZ, reinterpret_cast<const BYTE*>(big.c_str()), 1026);
  RegCloseKey(key);
  const Case cases[] = {{"Number", true, "3000"},
                        {"Text", true, "abc"},
                        {"Binary", false, ""},
                        {"Long", false, ""},
                        {"Missing", false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from "before" shows that a failed read clears the output rather than leaving it.
    std::string value = "before";
    EXPECT_EQ(
        form_.aboutPage.GetKeyValue(static_cast<std::int32_t>(HKEY_LOCAL_MACHINE), "SOFTWARE\\Probe", c.name, value),
        c.read);
    EXPECT_EQ(value, c.text);
  }
  std::string value = "before";
  // A missing key fails like a missing value and also empties the output.
  EXPECT_FALSE(
      form_.aboutPage.GetKeyValue(static_cast<std::int32_t>(HKEY_LOCAL_MACHINE), "SOFTWARE\\NoSuchKey", "x", value));
  EXPECT_EQ(value, "");
}

}  // namespace
}  // namespace tessaly::testing
