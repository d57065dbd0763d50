#include <gtest/gtest.h>

#include <map>

#include "cleaning/overwrite.h"
#include "cleaning/run_host.h"
#include "engine_fixture.h"

namespace tessaly::testing {
namespace {

// A host that is not the main window: it answers from scripts, one answer a
// question, and keeps what the engine reports.
class ScriptedHost : public RunHost {
 public:
  std::vector<bool> shredAnswers;
  std::vector<int> passAnswers;
  std::vector<std::string> log;

  bool ShredBeforeDelete() override { return shredAnswers.at(shredAsked_++); }
  int ShredPasses() override { return passAnswers.at(passesAsked_++); }
  bool BrowserStepTicked(Browser, int) override { return false; }
  int TickedBuiltInPluginCount() override { return 0; }
  void AppendLog(const std::string& line) override { log.push_back(line); }
  void BrowserStepDone(Browser) override {}
  void ShredBytesDone(std::uint64_t) override {}
  void RefreshShowHide() override {}
  void ReenableWindow() override {}
  bool DllSearchStopped() override { return false; }
  std::vector<std::string> ExcludedDllFolders() override { return {}; }
  void AddFoundDll(const std::string&, bool&) override {}

 private:
  std::size_t shredAsked_ = 0, passesAsked_ = 0;
};

// The shredder option and its pass count are asked again for every file, so
// a change made while a run goes on takes effect at the next file; the log
// goes to the host alone.
TEST_F(EngineTest, EachFileDeletedAsksItsHostForTheShredderOptionsAgain) {
  auto host = std::make_shared<ScriptedHost>();
  host->shredAnswers = {false, true, true};
  host->passAnswers = {2, 4};
  ConnectRunHost(host);
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) Put(std::string("C:\\Work\\") + name, "secret");
  std::map<std::string, int> passes;
  cleaning::SetOverwritePassObserver([&](const std::string& path, int) { ++passes[path]; });
  for (const char* name : {"a.txt", "b.txt", "c.txt"})
    EXPECT_EQ(Delete().DeleteFile(std::string("C:\\Work\\") + name), 6);
  cleaning::SetOverwritePassObserver(nullptr);
  EXPECT_EQ(passes, (std::map<std::string, int>{{"C:\\Work\\b.txt", 2}, {"C:\\Work\\c.txt", 4}}));
  EXPECT_EQ(host->log, std::vector<std::string>{"\tDeleting file a.txt"});
  EXPECT_EQ(Log(), "");
}

TEST(RunHostTest, TheEngineWithoutAHostStopsTheProgramNamingIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ConnectRunHost(nullptr);
  EXPECT_DEATH(TheRunHost(), "run host is not connected");
}

}  // namespace
}  // namespace tessaly::testing
