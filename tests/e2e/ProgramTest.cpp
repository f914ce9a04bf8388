// The hatrush program as a user runs it: exit codes and one-line messages for bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/RunProgram.h"
#include "tests/support/TempAssets.h"

using testing_support::RunHatrush;

namespace {

const std::string kAssets = std::string(HATRUSH_SOURCE_DIR) + "/assets";

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// A copy of the game's assets in which one scene file says something else.
class BrokenAssets {
 public:
  BrokenAssets(const std::string& scene, const std::string& from, const std::string& to) {
    std::filesystem::copy(kAssets, dir_.path() / "assets",
                          std::filesystem::copy_options::recursive);
    const auto file = dir_.path() / "assets" / "scenes" / (scene + ".json");
    std::string text = ReadFile(file);
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(file) << text;
  }
  std::string path() const { return (dir_.path() / "assets").string(); }

 private:
  testing_support::TempDir dir_;
};

}  // namespace

TEST(Program, RunsTheDemoSceneHeadlessForAFixedNumberOfFrames) {
  const auto r = RunHatrush({"--headless", "--scene", "Demo_Core", "--frames", "120"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(Program, AnUnknownSceneListsTheKnownOnesAndExitsWith2) {
  const auto r = RunHatrush({"--headless", "--scene", "Atlantis", "--frames", "1"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("unknown scene 'Atlantis'"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Demo_Core"), std::string::npos) << r.output;
}

TEST(Program, BadCommandLinesExitWith2) {
  EXPECT_EQ(RunHatrush({"--frames", "many"}).exitCode, 2);
  EXPECT_EQ(RunHatrush({"--warp"}).exitCode, 2);
  EXPECT_EQ(RunHatrush({"--headless", "--frames", "1", "--data-dir", ""}).exitCode, 2);
  // A scene name longer than any file name is an unknown scene, not a file-system error.
  EXPECT_EQ(RunHatrush({"--headless", "--frames", "1", "--scene", std::string(5000, 'a')}).exitCode,
            2);
  EXPECT_EQ(RunHatrush({"--help"}).exitCode, 0);
}

TEST(Program, BadContentExitsWith3AndOneLineNamingFilePathAndProblem) {
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    const char* line;
  };
  const Case cases[] = {
      {"unknown field", R"("interval": 1,)", R"("interval": 1, "speeed": 2,)",
       "scenes/Demo_Core.json: /objects/1/components/0/speeed: unknown field"},
      {"wrong type", R"("interval": 1,)", R"("interval": "soon",)",
       "scenes/Demo_Core.json: /objects/1/components/0/interval: expected a number, found a "
       "string"},
      {"dangling reference", R"("spawnPoint": "Point")", R"("spawnPoint": "Pointe")",
       "scenes/Demo_Core.json: /objects/1/components/0/spawnPoint: no object at 'Pointe'"},
  };
  for (const Case& c : cases) {
    BrokenAssets assets("Demo_Core", c.from, c.to);
    const auto r = RunHatrush(
        {"--headless", "--assets", assets.path(), "--scene", "Demo_Core", "--frames", "10"});
    EXPECT_EQ(r.exitCode, 3) << c.what;
    EXPECT_EQ(r.output, std::string("hatrush: ") + c.line + "\n") << c.what;
  }
}
