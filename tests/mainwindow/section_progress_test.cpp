#include "mainwindow/section_progress.h"

#include <gtest/gtest.h>

#include <optional>

namespace tessaly::testing {
namespace {

using S = CleanSection;

// The twelve sections every loop here walks.
const S kAllSections[] = {S::Windows, S::HardDisk, S::Office,   S::Opera, S::Yahoo, S::ICQ,
                          S::MSN,     S::AOL,      S::NetScape, S::IE,    S::Extra, S::BuiltIn};

// Matching ignores letter case but nothing else: spaced, underscored or padded labels and unlisted
// names give nullopt.
TEST(SectionProgressTest, EveryTagNamesItsOwnSectionWhateverItsCase) {
  const struct {
    const char* tag;
    S section;
  } cases[] = {
      {"Windows", S::Windows},   {"OFFICE", S::Office}, {"harddisk", S::HardDisk}, {"Ie", S::IE},
      {"NetScape", S::NetScape}, {"aol", S::AOL},       {"Opera", S::Opera},       {"msn", S::MSN},
      {"ICQ", S::ICQ},           {"Yahoo", S::Yahoo},   {"Extra", S::Extra},       {"BuiltIn", S::BuiltIn},
  };
  for (const auto& c : cases) EXPECT_EQ(SectionOfProgressTag(c.tag), c.section) << c.tag;
  // The run's labels and titles are no tags.
  for (const char* other : {"", "HARD DISK", "EXTRA PLUGINS", "BUILT_IN PLUGINS", "Firefox", "IE "})
    EXPECT_EQ(SectionOfProgressTag(other), std::nullopt) << other;
}

TEST(SectionProgressTest, EverySectionButTheHardDiskMovesTheRunBar) {
  for (S section : kAllSections) {
    RunProgress progress;
    progress[section] = {.toDo = 1, .done = 1};
    EXPECT_EQ(progress.SectionPercent(section), 100) << static_cast<int>(section);
    // With one section at 1/1, the run is 100 × 1 / (1 + 1) = 50. The hard disk alone gives 0,
    // because its counts are left out of the run.
    EXPECT_EQ(progress.RunPercent(), section == S::HardDisk ? 0 : 50) << static_cast<int>(section);  // 100 / 2
  }
  RunProgress all;
  for (S section : kAllSections) all[section] = {.toDo = 1, .done = 1};
  EXPECT_EQ(all.RunPercent(), 92);  // 1100 / 12
  // Clear resets every section, so the run is 0/(0+1) and each section bar is 0.
  all.Clear();
  EXPECT_EQ(all.RunPercent(), 0);
  EXPECT_EQ(all.SectionPercent(S::Windows), 0);  // nothing to do
}

TEST(SectionProgressTest, PageGroupsSumTheirSectionsAndThePluginsBelongToNone) {
  RunProgress progress;
  double weight = 1;
  for (S section : kAllSections) {
    progress[section].toDo = weight;  // each section its own bit
    weight *= 2;
  }
  auto bits = [&](std::initializer_list<S> sections) {
    double sum = 0;
    for (S section : sections) sum += progress[section].toDo;
    return sum;
  };
  EXPECT_EQ(progress.GroupToDo(PageGroup::System), bits({S::Windows, S::Office, S::HardDisk}));
  EXPECT_EQ(progress.GroupToDo(PageGroup::Browsers), bits({S::IE, S::NetScape, S::Opera, S::AOL}));
  EXPECT_EQ(progress.GroupToDo(PageGroup::Messengers), bits({S::MSN, S::ICQ, S::Yahoo}));
}

}  // namespace
}  // namespace tessaly::testing
