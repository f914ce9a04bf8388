// The hatrush program as a user runs it: exit codes and one-line messages for bad input.
#include <gtest/gtest.h>

#include <algorithm>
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

/// A copy of the game's assets in which one file (a scene by its name, or a path below assets/)
/// says something else.
class BrokenAssets {
 public:
  BrokenAssets(const std::string& scene, const std::string& from, const std::string& to) {
    std::filesystem::copy(kAssets, dir_.path() / "assets",
                          std::filesystem::copy_options::recursive);
    const std::string name =
        scene.find('/') == std::string::npos ? "scenes/" + scene + ".json" : scene;
    const auto file = dir_.path() / "assets" / name;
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

TEST(Program, AMaxLevelBeyondTheLevelScenesIsBadContent) {
  BrokenAssets assets("resources/GameConfig.json", R"("maxLevel": 9)", R"("maxLevel": 10)");
  const auto r = RunHatrush(
      {"--headless", "--assets", assets.path(), "--scene", "Demo_Core", "--frames", "10"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.output,
            "hatrush: resources/GameConfig.json: /data/maxLevel: expected 10 level scenes, "
            "Level_0 to Level_9, but there is no scene Level_9\n");
}

TEST(Program, WithoutADisplayAWindowedRunExitsWith4AndSaysHeadlessRunsWithoutOne) {
  // No display and no driver asked for: SDL would draw into nothing for ever.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  const auto r = RunHatrush({"--scene", "Demo_UI", "--frames", "100000"}, noDisplay);
  EXPECT_EQ(r.exitCode, 4) << r.output;
  EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << "one line: " << r.output;

  // A picture file is what --screenshot asks for: that may be drawn off screen.
  testing_support::TempDir dir;
  const auto picture = dir.path() / "ui.png";
  const auto shot = RunHatrush(
      {"--scene", "Demo_UI", "--frames", "3", "--screenshot", picture.string()}, noDisplay);
  EXPECT_EQ(shot.exitCode, 0) << shot.output;
  EXPECT_TRUE(std::filesystem::exists(picture));
}

TEST(Program, BotsForASceneWithoutABotSpawnerAreRefusedWithAMessage) {
  // The practice course has no start grid for bots: the level could never be decided.
  for (const char* scene : {"Practice", "Demo_Hats"}) {
    const auto r = RunHatrush({"--headless", "--scene", scene, "--bots", "5", "--frames", "50000"});
    EXPECT_EQ(r.exitCode, 2) << scene << ": " << r.output;
    EXPECT_NE(r.output.find("--bots"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(scene), std::string::npos) << r.output;
  }
}
