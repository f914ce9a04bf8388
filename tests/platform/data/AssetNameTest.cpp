// Asset names in messages: the path of a file relative to the assets directory, whether the
// path was made under the directory or reached it some other way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data/JsonFile.h"

namespace asset_name_test {
namespace {

namespace fs = std::filesystem;

TEST(AssetNameTest, NamesAFileRelativeToTheAssetsDirectory) {
  const fs::path root = fs::temp_directory_path() / "hatrush-asset-name-test";
  fs::remove_all(root);
  fs::create_directories(root / "assets" / "scenes");
  fs::create_directories(root / "other");
  std::ofstream(root / "assets" / "scenes" / "Level.json") << "{}";
  struct Case {
    fs::path assets, full;
    std::string name;
  };
  const Case cases[] = {
      {root / "assets", root / "assets" / "scenes" / "Level.json", "scenes/Level.json"},
      {root / "assets/", root / "assets" / "scenes" / "Level.json", "scenes/Level.json"},
      {root / "assets", root / "assets" / "scenes" / ".." / "scenes" / "Level.json",
       "scenes/Level.json"},
      {root / "other" / ".." / "assets", root / "assets" / "scenes" / "Level.json",
       "scenes/Level.json"},
      {root / "assets", root / "other" / "x.json", "../other/x.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.full.string());
    EXPECT_EQ(engine::AssetName(c.assets, c.full), c.name);
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace asset_name_test
