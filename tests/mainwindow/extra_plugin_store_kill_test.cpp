// The store's operations killed at their system calls (strace's fault
// injection): a run, a settings save and an editor save leave the old or
// the new store, and after the next start no file of the machine holds
// any of the store's clear text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "extra_plugin_fixture.h"
#include "mainwindow/plugins/frmPluginEditor.h"
#include "fixtures/kill_points.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;
namespace fs = std::filesystem;

// Every plug-in's category carries this mark, which nothing but the
// store's clear text holds.
constexpr const char* kMark = "qxcat-";

std::string PluginsText(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    std::string n = std::to_string(i);
    text += "[Plugin " + n + "]\r\nCAT=" + kMark + n +
            "\r\nDefault=True\r\nDetect=HKey_Local_Machine\\Software\\Tool\r\n" +
            "RC=1\r\nRK1=HKEY_CURRENT_USER\\Software\\Plugin " + n + "- TSYRegKey\r\nFC=0\r\n";
  }
  return text;
}

struct Operation {
  const char* name;
  std::function<void(Form1Form&)> run;
};

void UntickEveryOther(Form1Form& main) {
  for (int i = 1; i <= main.extraPluginsPage.LSTEPI.Count(); i += 2)
    main.extraPluginsPage.LSTEPI.Item(i).Checked = false;
}

const Operation kOperations[] = {
    {"a cleaning run",
     [](Form1Form& main) {
       UntickEveryOther(main);
       main.resultPage.Frame_Result.Tag("Frame_EPI");
       main.CmdClean_Click();
     }},
    {"saving the settings",
     [](Form1Form& main) {
       UntickEveryOther(main);
       main.SaveCleanSettings();
     }},
    {"saving in the editor",
     [](Form1Form&) {
       auto& editor = frmPluginEditor();
       editor.NewPlugin();
       editor.txtName.Text("Added");
       editor.txtCat.Text(std::string(kMark) + "added");
       editor.cmdApply.UserClick();
     }},
};

class ExtraPluginKillTest : public ExtraPluginTest {
 protected:
  ExtraPluginKillTest() { engine_->installedKeys = {"HKEY_LOCAL_MACHINE\\SOFTWARE\\TOOL"}; }

  // The machine's files that hold any of the store's clear text.
  std::vector<std::string> FilesWithClearText() {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(machine_.machineFolder())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::string bytes(std::istreambuf_iterator<char>(in), {});
      if (bytes.find(kMark) != std::string::npos) found.push_back(entry.path().string());
    }
    return found;
  }

  // Each run starts from the same machine: opened afresh, the store written.
  void FreshStart(const std::string& plain) {
    ResetFormsRuntime();
    machine_.Abandon();
    machine_.Open();
    WriteStore(plain);
  }

  // Kills `operation` at each of `points` over a store of `plain`; after
  // each kill and the next start the store is old or whole new, and clear
  // text is nowhere.
  void KillEach(const Operation& operation, const std::string& plain, std::size_t spread) {
    SCOPED_TRACE(operation.name);
    FreshStart(plain);
    KillPoints kills(
        [this] {
          ResetFormsRuntime();
          Main();
        },
        [this, &operation] { operation.run(Main()); });
    auto calls = kills.Calls();
    ASSERT_FALSE(calls.empty());
    machine_.Abandon();
    machine_.Open();
    const auto whole = StoreText();
    ASSERT_TRUE(whole && *whole != plain);
    for (const KillPoint& point : KillPoints::Spread(KillPoints::DiskChanges(calls), spread)) {
      FreshStart(plain);
      ASSERT_TRUE(kills.KillAt(point)) << Describe(point);
      machine_.Abandon();
      machine_.Open();
      ResetFormsRuntime();
      Main();  // the next start
      auto text = StoreText();
      EXPECT_TRUE(text == plain || text == whole) << "killed at " << Describe(point);
      EXPECT_EQ(FilesWithClearText(), std::vector<std::string>{}) << "killed at " << Describe(point);
    }
  }
};

TEST_F(ExtraPluginKillTest, EachOperationKilledAtAnyCallLeavesTheOldOrNewStoreAndNoClearText) {
  if (auto why = KillPoints::Unavailable()) GTEST_SKIP() << "kills cannot be placed: " << *why;
  for (const Operation& operation : kOperations) KillEach(operation, PluginsText(3), SIZE_MAX);
}

TEST_F(ExtraPluginKillTest, ARunOverAThousandPluginsKilledAnywhereLeavesNoClearTextAfterTheNextStart) {
  if (auto why = KillPoints::Unavailable()) GTEST_SKIP() << "kills cannot be placed: " << *why;
  KillEach(kOperations[0], PluginsText(1000), 12);
}

}  // namespace
}  // namespace tessaly::testing
