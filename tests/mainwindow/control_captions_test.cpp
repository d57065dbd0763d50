// Every control of the main window, with the page it sits on and its caption
// after each shipped language is applied, against a recorded list: moving a
// control between the window's classes must not change its name, its page or
// what a language pack makes of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "idle_parts.h"
#include "install/program_resources.h"
#include "mainwindow/Form1.h"
#include "mainwindow/run/engine_link.h"
#include "platform/forms/property.h"
#include "support/CRegister.h"
#include "support/language_packs.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

using namespace platform::forms;

std::string ControlLine(const platform::forms::Control& control) {
  std::string line = control.Name() + ControlIndexSuffix(control) + " in ";
  line += control.Container() ? control.Container()->Name() : std::string("(window)");
  platform::forms::Property caption;
  bool hasCaption = true;
  try {
    caption = control.Get("Caption");
  } catch (...) {
    hasCaption = false;  // a control without a caption
  }
  if (hasCaption) line += ": " + platform::vb::CStr(caption);
  return line;
}

std::vector<std::string> CaptionsIn(const std::string& language) {
  ResetFormsRuntime();
  ConnectIdleEngine();
  ConnectBuiltInPluginNames();
  SaveSetting("tsy", "lang", "lang", language);
  std::vector<std::string> lines;
  for (const platform::forms::Control* control : Form1().Controls()) lines.push_back(ControlLine(*control));
  std::sort(lines.begin(), lines.end());
  ResetFormsRuntime();
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

TEST(ControlCaptions, EveryShippedLanguageGivesEveryControlTheCaptionRecordedForIt) {
  std::vector<std::string> languages;
  for (const auto& entry : std::filesystem::directory_iterator(install::ProgramResourcesFolder() / "languages"))
    if (entry.path().extension() == ".ini") languages.push_back(entry.path().stem().string());
  ASSERT_FALSE(languages.empty()) << "no shipped language found";
  for (const auto& language : languages) {
    TempMachine machine;
    std::string actual = Joined(CaptionsIn(language));
    auto recorded = std::filesystem::path(TESSALY_PLUGIN_FIXTURES) / ("control_captions_" + language + ".txt");
    // Set to a folder, the lists as they are now are written there to be looked at.
    if (const char* out = std::getenv("TESSALY_CAPTIONS_OUT"))
      std::ofstream(std::filesystem::path(out) / recorded.filename(), std::ios::binary) << actual;
    std::ifstream in(recorded, std::ios::binary);
    ASSERT_TRUE(in) << "no recorded captions for " << language << " at " << recorded;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << language;
  }
}

}  // namespace
}  // namespace tessaly::testing
