// The main window's own Firefox cleaner, with the engine the program
// connects: a profile folder built from a "Local AppData" value that leads
// into the program's folder is judged by the one guard before any deletion.
#include <gtest/gtest.h>

#include <string>

#include "mainwindow/Form1.h"
#include "mainwindow/run/program_link.h"
#include "platform/forms/forms.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;

constexpr const char* kProfile = "C:\\Program Files\\Tessaly\\Application Data\\Mozilla\\Firefox\\Profiles\\p.default";

TEST(FirefoxGuardTest, AProfileFolderInTheProgramsFolderIsLeftAloneAndTheRefusalsLogged) {
  TempMachine machine(
      TestMachine()
          .file(std::string(kProfile) + "\\history.dat", "history")
          .file(std::string(kProfile) + "\\cookies.txt", "cookies")
          .file(std::string(kProfile) + "\\cache\\_CACHE_001_", "cache")
          .registry("[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]\n"
                    "\"Local AppData\"=\"C:\\\\Documents and Settings\\\\x\\\\..\\\\..\\\\Program Files\\\\Tessaly\\\\"
                    "Local Settings\"\n"));
  ResetFormsRuntime();
  ConnectProgram();
  Form1Form& form = Form1();
  form.resultPage.txtResult.Text("");
  for (CheckBox* box :
       {&form.firefoxPage.chk_ff_history, &form.firefoxPage.chk_ff_Cache, &form.firefoxPage.chk_ff_Cookies})
    box->Value(vbChecked);
  form.firefoxPage.CleanFIREFOX();
  for (const char* file : {"\\history.dat", "\\cookies.txt", "\\cache\\_CACHE_001_"})
    EXPECT_TRUE(machine.ReadContent(kProfile + std::string(file)).has_value()) << file;
  const std::string& log = form.resultPage.txtResult.Text();
  EXPECT_NE(log.find("\\history.dat: it is in the program's folder\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\\cache: it is inside the program's folder\r\n"), std::string::npos) << log;
  InstallCleaningEngine(nullptr);
  ResetFormsRuntime();
}

}  // namespace
}  // namespace tessaly::testing
