// A full disk during the store's operations over a thousand plug-ins: on a
// drive left with 0 to 256 KB, and with every write, flush and rename of a
// run failing in turn (strace's fault injection). Every plug-in keeps its
// tick, whatever was dropped is told, and the next run with room runs
// every ticked plug-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "extra_plugin_fixture.h"
#include "fixtures/kill_points.h"
#include "platform/files/file_seams.h"
#include "platform/files/kernel32_files.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;

constexpr int kPlugins = 1000;
// The plug-in the user unticks before the run: the run's one change.
constexpr const char* kUnticked = "Plugin 1";

std::string PluginsText() {
  std::string text;
  for (int i = 0; i < kPlugins; ++i) {
    std::string n = std::to_string(i);
    text += "[Plugin " + n + "]\r\nCAT=qxcat-" + n + "\r\nDefault=" + (i % 3 == 0 ? "False" : "True") +
            "\r\nDetect=HKey_Local_Machine\\Software\\Tool\r\nRC=1\r\nRK1=HKEY_CURRENT_USER\\Software\\Plugin " + n +
            "- TSYRegKey\r\nFC=0\r\n";
  }
  return text;
}

// Each plug-in's stored tick.
std::map<std::string, std::string> TicksOf(const std::string& text) {
  std::map<std::string, std::string> ticks;
  std::string section;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') section = line.substr(1, line.size() - 2);
    if (line.rfind("Default=", 0) == 0) ticks[section] = line.substr(8);
  }
  return ticks;
}

// What a run left for the checks: the prompts of its boxes and its log.
struct Outcome {
  std::vector<std::string> boxes;
  std::string log;
  std::set<std::string> ran;  // plug-ins whose registry row reached the engine
};

bool Told(const Outcome& outcome, const std::string& part) {
  for (const auto& box : outcome.boxes)
    if (box.find(part) != std::string::npos) return true;
  return false;
}

class ExtraPluginFullDiskTest : public ExtraPluginTest {
 protected:
  ExtraPluginFullDiskTest() { engine_->installedKeys = {"HKEY_LOCAL_MACHINE\\SOFTWARE\\TOOL"}; }

  // A fresh start on the store as first written.
  void FreshStart() {
    ResetFormsRuntime();
    machine_.Abandon();
    machine_.Open();
    WriteStore(plain_);
    engine_->traceEntries.clear();
  }

  // The user unticks one plug-in and starts a run of the extra section.
  Outcome UntickAndRun() {
    auto& main = Main();
    Answers().ClearRecords();
    engine_->traceEntries.clear();
    for (int i = 1; i <= main.extraPluginsPage.LSTEPI.Count(); ++i)
      if (main.extraPluginsPage.LSTEPI.Item(i).Text == kUnticked) main.extraPluginsPage.LSTEPI.Item(i).Checked = false;
    main.resultPage.Frame_Result.Tag("Frame_EPI");
    main.CmdClean_Click();
    Outcome outcome;
    for (const auto& record : Answers().records()) outcome.boxes.push_back(record.request.prompt);
    outcome.log = main.resultPage.txtResult.Text();
    for (const auto& entry : engine_->traceEntries) outcome.ran.insert(entry.substr(27, entry.size() - 27 - 11));
    return outcome;
  }

  // After a run under a fault: each tick as stored before, the user's one
  // change kept or dropped and told, the section run whole or skipped and
  // told, no clear copy; and the next start with room runs every plug-in
  // the store has ticked.
  void ExpectKeptAndTold(const Outcome& outcome, const std::string& when) {
    SCOPED_TRACE(when);
    auto text = StoreText();
    ASSERT_TRUE(text.has_value());
    auto before = TicksOf(plain_), after = TicksOf(*text);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, tick] : before) {
      if (name == kUnticked) continue;
      EXPECT_EQ(after[name], tick) << name;
    }
    std::set<std::string> ticked;
    for (const auto& [name, tick] : before)
      if (tick == "True" && name != kUnticked) ticked.insert(name);
    if (after[kUnticked] == "True") {
      EXPECT_TRUE(Told(outcome, "were not saved") || Told(outcome, "were not run")) << outcome.log;
    }
    if (outcome.ran.empty()) {
      EXPECT_TRUE(Told(outcome, "The extra plug-ins were not run: ")) << outcome.log;
      EXPECT_NE(outcome.log.find("\tThe extra plug-ins were not run: "), std::string::npos) << outcome.log;
    } else {
      EXPECT_EQ(outcome.ran, ticked);
    }
    EXPECT_FALSE(ClearCopyExists());

    ResetFormsRuntime();
    machine_.Abandon();
    machine_.Open();
    Outcome next = UntickAndRun();
    std::set<std::string> storedTicks;
    for (const auto& [name, tick] : after)
      if (tick == "True" && name != kUnticked) storedTicks.insert(name);
    EXPECT_EQ(next.ran, storedTicks);
    EXPECT_TRUE(next.boxes.empty()) << next.boxes.front();
  }

  const std::string plain_ = PluginsText();
};

TEST_F(ExtraPluginFullDiskTest, ADriveLeftWithLittleRoomKeepsEveryTickAndTellsWhatWasDropped) {
  for (std::uint64_t room : {0ull, 4096ull, 65536ull, 131072ull, 196608ull, 262144ull}) {
    FreshStart();
    // A sparse file of the host takes all but `room` of the drive.
    ULARGE_INTEGER free{}, total{}, callerFree{};
    ASSERT_TRUE(GetDiskFreeSpaceExA("C:\\", &callerFree, &total, &free));
    const std::filesystem::path filler = machine_.Put("filler.bin");
    std::filesystem::resize_file(filler, free.QuadPart - room);
    machine_.Reopen();
    const Outcome outcome = UntickAndRun();
    std::filesystem::remove(filler);
    ExpectKeptAndTold(outcome, std::to_string(room) + " bytes of room");
  }
}

TEST_F(ExtraPluginFullDiskTest, ARunWhoseWritesFlushesAndRenamesFailInTurnKeepsEveryTick) {
  if (auto why = KillPoints::Unavailable()) GTEST_SKIP() << "faults cannot be placed: " << *why;
  const std::filesystem::path result = machine_.folder() / "outcome.txt";
  FreshStart();
  KillPoints faults(
      [this] {
        ResetFormsRuntime();
        Main();
      },
      [this, &result] {
        Outcome outcome = UntickAndRun();
        std::string text;
        for (const auto& box : outcome.boxes) text += "box " + box + "\n";
        for (const auto& name : outcome.ran) text += "ran " + name + "\n";
        text += "log " + outcome.log;
        std::ofstream out(result, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) throw std::runtime_error("the outcome could not be written");
      });
  auto calls = faults.Calls();
  ASSERT_FALSE(calls.empty());
  // The machine's writes, not the test's own record of the outcome.
  std::vector<KillPoint> writes;
  for (const KillPoint& point : KillPoints::Writes(calls))
    if (point.line.find(result.filename().string()) == std::string::npos) writes.push_back(point);
  ASSERT_FALSE(writes.empty());
  for (const KillPoint& point : writes) {
    FreshStart();
    std::filesystem::remove(result);
    ASSERT_TRUE(faults.FailAt(point, "ENOSPC")) << Describe(point);
    machine_.Abandon();
    machine_.Open();
    Outcome outcome;
    std::ifstream in(result, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("box ", 0) == 0) outcome.boxes.push_back(line.substr(4));
      if (line.rfind("ran ", 0) == 0) outcome.ran.insert(line.substr(4));
      if (line.rfind("log ", 0) == 0)
        outcome.log = line.substr(4) + std::string(std::istreambuf_iterator<char>(in), {});
    }
    ExpectKeptAndTold(outcome, "failing at " + Describe(point));
  }
}

// Start-up found no room to read the store, the run has room: the list is
// read then, the stored ticks run, and no tick is written that the user
// did not give.
TEST_F(ExtraPluginFullDiskTest, AListTheStartCouldNotReadIsReadByTheRunAndNoTickIsLost) {
  // The list is read with two copies' worth of writes and the copy's
  // wipe; the ticks need as much again: budgets that stop either.
  const double copy = static_cast<double>(plain_.size());
  for (double copies : {0.0, 1.0, 3.3, 4.5}) {
    SCOPED_TRACE(copies);
    FreshStart();
    const std::string before = *StoreBytes();
    platform::files::SetWriteBudget(static_cast<std::uint64_t>(copies * copy));
    Answers().ClearRecords();
    auto& main = Main();
    platform::files::SetWriteBudget(std::nullopt);
    int listed = main.extraPluginsPage.LSTEPI.Count(), ticked = 0;
    for (int i = 1; i <= listed; ++i) ticked += main.extraPluginsPage.LSTEPI.Item(i).Checked ? 1 : 0;
    EXPECT_EQ(ticked, 0);
    if (copies > 3) {
      EXPECT_EQ(listed, kPlugins);  // listed, but the ticks could not be read
    }
    EXPECT_FALSE(Answers().records().empty());
    engine_->traceEntries.clear();
    main.resultPage.Frame_Result.Tag("Frame_EPI");
    main.CmdClean_Click();
    std::set<std::string> ran;
    for (const auto& entry : engine_->traceEntries) ran.insert(entry);
    EXPECT_EQ(static_cast<int>(ran.size()), kPlugins - (kPlugins + 2) / 3);
    EXPECT_EQ(*StoreBytes(), before);
    main.SaveCleanSettings();
    EXPECT_EQ(TicksOf(*StoreText()), TicksOf(plain_));
  }
}

}  // namespace
}  // namespace tessaly::testing
