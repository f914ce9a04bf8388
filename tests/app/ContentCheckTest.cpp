// The check the program makes before it starts the whole game: every level a match can reach
// has its loading-screen entry, preview picture and the same kind as the level's rules, else
// status 3 and one line naming the file, the JSON path and what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempAssets.h"

using testing_support::RunHatrush;

namespace {

namespace fs = std::filesystem;

/// A copy of the game's assets that a case breaks.
class AssetsCopy {
 public:
  AssetsCopy() {
    fs::copy(fs::path(HATRUSH_SOURCE_DIR) / "assets", root(), fs::copy_options::recursive);
  }
  fs::path root() const { return dir_.path() / "assets"; }
  /// Changes the loading screen's list of levels.
  void EditLevelList(const std::function<void(nlohmann::json&)>& edit) {
    const fs::path file = root() / "scenes" / "_LoadMap.json";
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(file));
    for (auto& object : scene["objects"]) {
      for (auto& component : object["components"]) {
        const std::string type = component.value("type", "");
        if (type == "UILoadMap") edit(component["loadMapDatas"]);
      }
    }
    std::ofstream(file) << scene.dump(2);
  }

 private:
  testing_support::TempDir dir_;
};

}  // namespace

TEST(ContentCheck, TheShippedGameStartsAtItsBootScene) {
  testing_support::TempDir data;
  const auto r = RunHatrush({"--headless", "--frames", "5", "--data-dir", data.path().string()});
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(ContentCheck, AnythingALevelLacksStopsTheStartWithOneLine) {
  struct Case {
    const char* what;
    std::function<void(AssetsCopy&)> breakIt;
    const char* line;
  };
  const Case cases[] = {
      // The entries from Level_2 on go: a list with a gap would give a level another's entry.
      {"no entry",
       [](AssetsCopy& a) {
         a.EditLevelList([](auto& list) { list.erase(list.begin() + 2, list.end()); });
       },
       "scenes/_LoadMap.json: /objects/1/components/0/loadMapDatas: no loading-screen entry for "
       "Level_2 (maxLevel is 9)"},
      {"no picture", [](AssetsCopy& a) { fs::remove(a.root() / "pictures/levels/Level_1.png"); },
       "scenes/_LoadMap.json: /objects/1/components/0/loadMapDatas/1/review: the preview "
       "picture of Level_1 'pictures/levels/Level_1.png' does not exist"},
      {"wrong kind",
       [](AssetsCopy& a) { a.EditLevelList([](auto& list) { list[2]["gameType"] = 0; }); },
       "scenes/_LoadMap.json: /objects/1/components/0/loadMapDatas/2/gameType: Level_2 is a "
       "survival (1) level by its RuleManager, but the loading screen says race (0)"},
  };
  for (const Case& c : cases) {
    AssetsCopy assets;
    c.breakIt(assets);
    testing_support::TempDir data;
    const auto r = RunHatrush({"--headless", "--frames", "5", "--assets", assets.root().string(),
                               "--data-dir", data.path().string(), "--log-level", "off"});
    EXPECT_EQ(r.exitCode, 3) << c.what << ": " << r.output;
    EXPECT_EQ(r.output, std::string("hatrush: ") + c.line + "\n") << c.what;
  }
}
