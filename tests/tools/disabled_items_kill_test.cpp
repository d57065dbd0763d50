// The disabled-items file under kills: a disable, an enable and a clear,
// each with the registry written after it, killed at each of their system
// calls in turn. Afterwards the file is the whole old or the whole new one,
// and at the next start every entry is still there, enabled in the
// registry or recorded in the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "fixtures/kill_points.h"
#include "platform/machine/machine.h"
#include "startup_fixture.h"
#include "tools/disabled_items_file.h"
#include "tools/startup_manager.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;
namespace fs = std::filesystem;

class ListForm : public Form {
 public:
  ListForm() : Form("frmList") {
    for (const char* header : {"Application", "Status", "Path", "Reg Key"}) list.AddColumn(std::nullopt, "", header);
  }
  TSY_CONTROL(ListView, list);
};

const std::string kUserRun = "HKEY_CURRENT_USER/" + kRunKey;
const std::string kMachineRun = "HKEY_LOCAL_MACHINE/" + kRunKey;

struct Operation {
  const char* name;
  std::function<void(tools::StartUpManager&, ListView&)> run;
  const char* removes;  // the entry the operation deletes for good, if any
};

class DisabledItemsKillTest : public StartUpMachineTest {
 protected:
  void Restart() {
    form_ = std::make_unique<ListForm>();
    manager_ = tools::StartUpManager();
    manager_.LoadStartUpPrograms(form_->list);
  }
  static void Select(ListView& list, const std::string& name, const std::string& location) {
    for (int i = 1; i <= list.Count(); ++i)
      if (list.Item(i).Text == name && list.Item(i).SubItems(3) == location) return list.Select(&list.Item(i));
    throw std::runtime_error("no row " + name);
  }
  // The machine folder as it stands, put back before every run.
  void Snapshot() {
    platform::CurrentMachine()->Flush();
    fs::remove_all(snapshot_);
    fs::copy(machine_.machineFolder(), snapshot_, fs::copy_options::recursive);
  }
  void PutBack() {
    machine_.Abandon();
    fs::remove_all(machine_.machineFolder());
    fs::copy(snapshot_, machine_.machineFolder(), fs::copy_options::recursive);
    machine_.Open();
    InitSystemFolders();
  }
  // Every fixture entry is enabled in the registry or recorded in the file.
  void ExpectNothingLost(const Operation& operation, const std::string& when) {
    auto values = StartUpValues();
    auto recorded = tools::ParseDisabledItems(DisabledFile() == "<none>" ? "" : DisabledFile());
    for (const auto& value : FixtureValues()) {
      if (operation.removes && value.name == operation.removes) continue;
      bool inFile = false;
      for (const auto& item : recorded.items)
        inFile = inFile || (item.name == value.name && item.original && item.original->data == value.data);
      EXPECT_TRUE(values.count(KeyOf(value)) || inFile) << value.name << " lost " << when;
    }
  }

  fs::path snapshot_ = machine_.folder() / "snapshot";
  std::unique_ptr<ListForm> form_;
  tools::StartUpManager manager_;
};

TEST_P(DisabledItemsKillTest, AKillAtAnyCallOfASaveLeavesTheWholeOldOrNewFileAndLosesNothing) {
  if (auto why = KillPoints::Unavailable()) GTEST_SKIP() << "kills cannot be placed: " << *why;
  // One entry disabled before: the file the saves start from.
  Restart();
  Select(form_->list, "Quoted", kMachineRun);
  ASSERT_EQ(manager_.ToggleSelected(form_->list), "");
  Snapshot();
  const std::string old = DisabledFile();

  const Operation operations[] = {
      {"disable",
       [](tools::StartUpManager& manager, ListView& list) {
         Select(list, "Paths", kUserRun);
         manager.ToggleSelected(list);
       },
       nullptr},
      {"enable",
       [](tools::StartUpManager& manager, ListView& list) {
         Select(list, "Quoted", kMachineRun);
         manager.ToggleSelected(list);
       },
       nullptr},
      {"clear",
       [](tools::StartUpManager& manager, ListView& list) {
         Select(list, "Quoted", kMachineRun);
         manager.ClearSelected(list);
       },
       "Quoted"},
  };
  for (const Operation& operation : operations) {
    SCOPED_TRACE(operation.name);
    // The window is loaded untraced; the save and the registry's write
    // that follows it are the traced operation.
    KillPoints kills([this] { Restart(); },
                     [this, &operation] {
                       operation.run(manager_, form_->list);
                       platform::CurrentMachine()->Flush();
                     });
    PutBack();
    auto calls = kills.Calls();
    ASSERT_FALSE(calls.empty());
    machine_.Abandon();
    machine_.Open();
    InitSystemFolders();
    const std::string whole = DisabledFile();
    ASSERT_NE(whole, old);
    ExpectNothingLost(operation, "after the whole operation");
    for (const KillPoint& point : calls) {
      PutBack();
      ASSERT_TRUE(kills.KillAt(point)) << Describe(point);
      machine_.Abandon();
      machine_.Open();  // the next start
      InitSystemFolders();
      std::string now = DisabledFile();
      EXPECT_TRUE(now == old || now == whole) << "killed at " << Describe(point) << ":\n" << now;
      ExpectNothingLost(operation, "killed at " + Describe(point));
      fs::path scratch = machine_.machineFolder() / "state" / "tmp";
      EXPECT_TRUE(!fs::exists(scratch) || fs::is_empty(scratch)) << Describe(point);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Families, DisabledItemsKillTest, ::testing::Values(platform::OsKind::WinXP));

}  // namespace
}  // namespace tessaly::testing
