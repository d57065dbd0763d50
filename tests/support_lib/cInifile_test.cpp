/*
 * Tests cInifile, which reads and writes an INI file through its current path, section, key and
 * default, on a temporary machine with a C:\data folder. Each call (Value, SetValue, the deletes,
 * INISection, the enumerations, the form-position calls) acts on whatever those properties hold,
 * and reports through Success and LastReturnCode. FakeForm stands in for a window, so each
 * form-position call can be checked move by move. The last test covers the shared PluginIni
 * instance, which has no path and reads the machine's WIN.INI.
 */
#include "support/cInifile.h"

#include <array>

#include <gtest/gtest.h>

#include "platform/base/runtime_error.h"
#include "fixtures/temp_machine.h"

namespace {

using tessaly::testing::TempMachine;
using tessaly::testing::TestMachine;

// A window that records what is done to it.
class FakeForm : public FormPositionTarget {
 public:
  // place_ holds left, top, width and height, in that order.
  FakeForm(int state, double left, double top, double width, double height)
      : state_(state), place_{left, top, width, height} {}

  int WindowState() const override { return state_; }
  void SetWindowState(int state) override {
    state_ = state;
    ++stateChanges;
  }
  double Left() const override { return place_[0]; }
  double Top() const override { return place_[1]; }
  double Width() const override {
    // Raising here makes SaveFormPosition fail partway.
    if (failOnWidth) platform::RaiseRuntimeError(platform::kInvalidPropertyValue);
    return place_[2];
  }
  double Height() const override { return place_[3]; }
  void Move(double left, double top, double width, double height) override {
    moves.push_back({left, top, width, height});
    place_ = {left, top, width, height};
  }

  std::vector<std::array<double, 4>> moves;
  int stateChanges = 0;
  bool failOnWidth = false;

 private:
  int state_;
  std::array<double, 4> place_;
};

class IniFile : public ::testing::Test {
 protected:
  void SetUp() override { ini_.SetPath("C:\\data\\a.ini"); }
  std::optional<std::string> File() { return machine_.ReadContent("C:\\data\\a.ini"); }

  // Only C:\data exists, so writes under C:\nofolder fail.
  TempMachine machine_{TestMachine().folder("C:\\data")};
  cInifile ini_;
};

TEST_F(IniFile, ValueReadGivesTheStoredTextOrDefault) {
  machine_.WriteContent("C:\\data\\a.ini", "[s]\r\nk=stored\r\nlong=" + std::string(300, 'x') + "\r\n[t]\r\n");
  struct Case {
    cInifile::Text section;
    cInifile::Text key;
    cInifile::Text defaultValue;
    std::string expected;
  } cases[] = {
      {"s", "k", "dflt", "stored"},
      {"S", "K", std::nullopt, "stored"},
      {"s", "missing", "Some Default", "Some Default"},
      {"s", "missing", std::nullopt, ""},
      {"s", "missing", "", ""},
      {"nosection", "k", "d", "d"},
      {"s", "long", "d", std::string(254, 'x')},
      {std::nullopt, "k", "d", std::string("s\0t\0", 4)},
  };
  // Matching ignores case, and an absent or empty default reads as "". A 300-character value comes
  // back as its first 254. An absent section gives every section name, each followed by a NUL.
  for (const auto& c : cases) {
    ini_.SetSection(c.section);
    ini_.SetKey(c.key);
    ini_.SetDefault(c.defaultValue);
    EXPECT_EQ(ini_.Value(), c.expected) << c.section.value_or("(absent)") << "/" << c.key.value_or("(absent)");
  }
  ini_.SetPath("C:\\data\\missing.ini");
  ini_.SetSection("s");
  ini_.SetKey("k");
  ini_.SetDefault("d");
  EXPECT_EQ(ini_.Value(), "d");
  // A missing file gives the default and leaves LastReturnCode at 0.
  EXPECT_EQ(ini_.LastReturnCode(), 0);
}

TEST_F(IniFile, ValueWriteTakesOutNulsAndReportsSuccess) {
  EXPECT_FALSE(ini_.Success());
  ini_.SetSection("s");
  ini_.SetKey("k");
  // NULs are taken out before writing, so "a\0b\0" is stored as "ab".
  ini_.SetValue(std::string_view("a\0b\0", 4));
  EXPECT_TRUE(ini_.Success());
  EXPECT_EQ(File(), "[s]\r\nk=ab\r\n");
  EXPECT_EQ(ini_.Value(), "ab");

  ini_.SetPath("C:\\nofolder\\a.ini");
  ini_.SetValue("v");
  // The write into a missing folder fails, yet LastReturnCode stays 0.
  EXPECT_FALSE(ini_.Success());
  EXPECT_EQ(ini_.LastReturnCode(), 0);
}

TEST_F(IniFile, DeletesKeysAndSections) {
  machine_.WriteContent("C:\\data\\a.ini", "[s]\r\na=1\r\nb=2\r\n[t]\r\nc=3\r\n");
  ini_.SetSection("s");
  ini_.SetKey("a");
  ini_.DeleteKey();
  EXPECT_TRUE(ini_.Success());
  EXPECT_EQ(File(), "[s]\r\nb=2\r\n[t]\r\nc=3\r\n");
  ini_.DeleteSection();
  EXPECT_TRUE(ini_.Success());
  EXPECT_EQ(File(), "[t]\r\nc=3\r\n");

  ini_.SetSection(std::nullopt);
  // With no section, the delete fails and the file is untouched.
  ini_.DeleteSection();
  EXPECT_FALSE(ini_.Success());
  EXPECT_EQ(File(), "[t]\r\nc=3\r\n");
}

TEST_F(IniFile, INISectionReadsKeyNamesAndWriteReplacesThem) {
  machine_.WriteContent("C:\\data\\a.ini", "[s]\r\na=1\r\nb=2\r\n[t]\r\nc=3\r\n");
  ini_.SetSection("s");
  // Key names come NUL-separated, each followed by a NUL.
  EXPECT_EQ(ini_.INISection(), std::string("a\0b\0", 4));

  // Writing a section replaces all its keys. The pairs are split at NULs, and a trailing NUL is
  // optional, so the 7 bytes "x=9\0y=8" give two lines.
  ini_.SetINISection(std::string_view("x=9\0y=8", 7));
  EXPECT_TRUE(ini_.Success());
  EXPECT_EQ(File(), "[s]\r\nx=9\r\ny=8\r\n[t]\r\nc=3\r\n");
  ini_.SetINISection(std::string_view("z=7\0", 4));
  EXPECT_EQ(File(), "[s]\r\nz=7\r\n[t]\r\nc=3\r\n");
  EXPECT_EQ(ini_.Sections(), std::string("s\0t\0", 4));

  ini_.SetSection("missing");
  ini_.SetDefault("FAIL");
  // A missing section gives the default text.
  EXPECT_EQ(ini_.INISection(), "FAIL");
}

TEST_F(IniFile, EnumeratesIntoOneBasedArrays) {
  machine_.WriteContent("C:\\data\\a.ini", "[A]\r\na=1\r\n=2\r\nb=3\r\n[]\r\n[B]\r\n");
  std::vector<std::string> names{"stale"};
  std::int32_t count = 99;

  // The arrays are one-based: element 0 is "", and count leaves it out. Stale content is replaced.
  // The nameless "[]" section is not counted.
  ini_.EnumerateAllSections(names, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(names, (std::vector<std::string>{"", "A", "B"}));

  ini_.SetSection("A");
  ini_.EnumerateCurrentSection(names, count);
  EXPECT_EQ(count, 3);
  // The line "=2" counts as a key with an empty name.
  EXPECT_EQ(names, (std::vector<std::string>{"", "a", "", "b"}));

  ini_.SetSection("B");
  ini_.SetDefault("FAIL");
  // With no keys the array is left fully empty, not {""}, and the "FAIL" default is not listed.
  ini_.EnumerateCurrentSection(names, count);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(names.empty());

  ini_.SetDefault(std::nullopt);
  ini_.SetPath("C:\\data\\missing.ini");
  names = {"stale"};
  ini_.EnumerateAllSections(names, count);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(names.empty());
}

TEST_F(IniFile, EnumerationDropsTheNameCutByTheBuffer) {
  // 1000 names of 11 characters: 8190 bytes hold 682 whole names and a cut one.
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += "[Section" + std::to_string(1000 + i) + "]\r\n";
  machine_.WriteContent("C:\\data\\a.ini", bytes);
  std::vector<std::string> names;
  std::int32_t count = 0;
  ini_.EnumerateAllSections(names, count);
  // Each name takes 11 bytes plus a NUL: 682 * 12 = 8184, leaving 6 bytes of the 683rd. names[682]
  // is the 682nd name, Section1000 + 681.
  EXPECT_EQ(count, 682);
  ASSERT_EQ(names.size(), 683u);
  EXPECT_EQ(names[682], "Section1681");
}

TEST_F(IniFile, SaveFormPositionWritesByWindowState) {
  ini_.SetSection("Main");
  ini_.SetKey("kept");

  FakeForm minimised(kWindowMinimised, 1, 2, 3, 4);
  ini_.SaveFormPosition(minimised);
  // Minimised writes nothing, so the file is never created.
  EXPECT_EQ(File(), std::nullopt);

  FakeForm maximised(kWindowMaximised, 1, 2, 3, 4);
  ini_.SaveFormPosition(maximised);
  EXPECT_EQ(File(), "[Main]\r\nMaximised=1\r\n");
  // Only Maximised=1 is written, and the key set before the call is put back.
  EXPECT_EQ(ini_.Key(), "kept");

  FakeForm normal(kWindowNormal, 120, 240, 4800, 3600.5);
  ini_.SaveFormPosition(normal);
  // Normal state writes Maximised=0 and all four numbers. 3600.5 keeps its fraction.
  EXPECT_EQ(File(), "[Main]\r\nMaximised=0\r\nLeft=120\r\nTop=240\r\nWidth=4800\r\nHeight=3600.5\r\n");
  EXPECT_EQ(ini_.Key(), "kept");
  EXPECT_TRUE(ini_.Success());

  normal.failOnWidth = true;
  // The raise from Width is caught: the key is put back and LastReturnCode stays 0.
  ini_.SaveFormPosition(normal);
  EXPECT_EQ(ini_.Key(), "kept");
  EXPECT_EQ(ini_.LastReturnCode(), 0);
}

TEST_F(IniFile, LoadFormPositionClampsAndMoves) {
  // Screen 1024 x 768 pixels: 15360 x 11520 twips, margin 60.
  struct Case {
    const char* name;
    std::string stored;
    std::array<double, 4> window;
    std::array<double, 4> moved;
  } cases[] = {
      {"no keys: own place, minimum size, inside margin", "", {-500, 100, 2000, 9000}, {60, 100, 3000, 9000}},
      {"stored width below minimum",
       "Left=100\r\nTop=200\r\nWidth=1000\r\nHeight=4000\r\n",
       {0, 0, 0, 0},
       {100, 200, 3000, 4000}},
      {"off the right and bottom",
       "Left=14000\r\nTop=11000\r\nWidth=3000\r\nHeight=3000\r\n",
       {0, 0, 0, 0},
       {12300, 8460, 3000, 3000}},
      {"wider than the screen",
       "Left=0\r\nTop=60\r\nWidth=20000\r\nHeight=3000\r\n",
       {0, 0, 0, 0},
       {60, 60, 15240, 3000}},
      {"junk keys use the window's own",
       "Left=abc\r\nTop=\r\nWidth=12x\r\nHeight=4000.5\r\n",
       {700, 800, 5000, 0},
       {700, 800, 5000, 4000}},
  };
  // Traces at 15360 x 11520 twips, with a minimum width of 3000 and a margin of 60. Left -500
  // moves to 60. 14000 + 3000 is past 15300, so left becomes 12300. Top 11000 + 3000 is past
  // 11460, so top becomes 8460. Width 20000 is capped at 15360 - 120 = 15240. Junk falls back to
  // the window's own numbers, and "4000.5" rounds to 4000.
  for (const auto& c : cases) {
    machine_.WriteContent("C:\\data\\a.ini", "[Pos]\r\n" + c.stored);
    ini_.SetSection("Pos");
    FakeForm form(kWindowNormal, c.window[0], c.window[1], c.window[2], c.window[3]);
    ini_.LoadFormPosition(form);
    ASSERT_EQ(form.moves.size(), 1u) << c.name;
    EXPECT_EQ(form.moves[0], c.moved) << c.name;
    EXPECT_EQ(form.stateChanges, 0) << c.name;
    EXPECT_EQ(form.WindowState(), kWindowNormal) << c.name;
  }
}

TEST_F(IniFile, LoadFormPositionRestoresStateAndCatchesOverflow) {
  machine_.WriteContent("C:\\data\\a.ini",
                        "[Pos]\r\nMaximised=1\r\nLeft=100\r\n[Huge]\r\nLeft=2147483000\r\nWidth=3000\r\n");
  ini_.SetSection("Pos");
  ini_.SetKey("mine");
  ini_.SetDefault(std::nullopt);

  FakeForm form(kWindowNormal, 0, 0, 4000, 4000);
  ini_.LoadFormPosition(form);
  // Maximised=1 restores the maximised state. Key and Default come back as they were.
  EXPECT_EQ(form.WindowState(), kWindowMaximised);
  EXPECT_EQ(ini_.Key(), "mine");
  EXPECT_EQ(ini_.Default(), std::nullopt);

  ini_.SetKey("Left");
  ini_.SetValue("100");
  ASSERT_TRUE(ini_.Success());
  ini_.SetSection("Huge");
  ini_.SetKey("mine");
  ini_.SetDefault("d");
  FakeForm other(kWindowNormal, 0, 0, 4000, 4000);
  // 2147483000 + 3000 = 2147486000 overflows a 32-bit int. There is no move, and the error is
  // caught with LastReturnCode 0.
  ini_.LoadFormPosition(other);
  EXPECT_TRUE(other.moves.empty());
  EXPECT_EQ(ini_.LastReturnCode(), 0);
  EXPECT_EQ(ini_.Key(), "mine");
  EXPECT_EQ(ini_.Default(), "d");

  ini_.SetValue("x");
  ASSERT_TRUE(ini_.Success());
  // A left of 1e12 is beyond 32 bits as well, so there is again no move.
  FakeForm farAway(kWindowNormal, 1e12, 0, 4000, 4000);
  ini_.SetSection("Empty");
  ini_.LoadFormPosition(farAway);
  EXPECT_TRUE(farAway.moves.empty());
  EXPECT_EQ(ini_.LastReturnCode(), 0);
  EXPECT_EQ(ini_.Default(), "d");
}

TEST(IniFileScreen, TooSmallScreenMeansNoMove) {
  auto builder = TestMachine();
  builder.description().screenWidth = 150;
  // 150 pixels are 2250 twips, less than the 3000 minimum, so nothing fits.
  builder.description().screenHeight = 150;
  TempMachine machine(builder);
  cInifile ini;
  ini.SetPath("C:\\WINDOWS\\pos.ini");
  ini.SetSection("Pos");
  FakeForm form(kWindowNormal, 0, 0, 1000, 1000);
  ini.LoadFormPosition(form);
  EXPECT_TRUE(form.moves.empty());
}

TEST(IniFileConversion, CLngDefaultFallsBackOnAnyFailure) {
  struct Case {
    const char* text;
    std::int32_t fallback;
    std::int32_t expected;
  } cases[] = {
      {"12x", 7, 7},   {"", 5, 5},           {"40", 5, 40},         {"2.5", 0, 2},  {"3.5", 0, 4},
      {" 12 ", 0, 12}, {"-1,500", 0, -1500}, {"99999999999", 1, 1}, {"FAIL", 0, 0}, {"&H10", 0, 16},
  };
  for (const auto& c : cases) EXPECT_EQ(cInifile::CLngDefault(c.text, c.fallback), c.expected) << c.text;
  EXPECT_EQ(cInifile::CLngDefault("junk"), 0);
}

TEST(PluginIni, ReadsWinIniAndGivesDefaultsOnAnOrdinarySystem) {
  TempMachine machine;
  machine.WriteContent("C:\\WINDOWS\\WIN.INI",
                       "; for 16-bit app support\r\n[fonts]\r\n[extensions]\r\n[mci extensions]\r\n[files]\r\n"
                       "[Mail]\r\nMAPI=1\r\n");
  // Reset so PluginIni builds a fresh instance. It is reset again at the end so later tests start
  // clean.
  g_PluginIni.reset();
  cInifile& ini = PluginIni();
  EXPECT_EQ(&ini, &PluginIni());
  EXPECT_EQ(ini.path(), std::nullopt);
  ini.SetSection("Opera");
  ini.SetKey("folder");
  ini.SetDefault("C:\\Program Files\\Opera");
  EXPECT_EQ(ini.Value(), "C:\\Program Files\\Opera");

  // A section planted in WIN.INI is what the catalogue then finds.
  machine.WriteContent("C:\\WINDOWS\\WIN.INI", "[Opera]\r\nfolder=D:\\Opera\r\n");
  // Read again after the change, so the value is not cached.
  EXPECT_EQ(ini.Value(), "D:\\Opera");
  g_PluginIni.reset();
}

}  // namespace
