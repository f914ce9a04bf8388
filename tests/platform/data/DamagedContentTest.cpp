// Content a mistaken or hostile author writes: numbers no double or float holds, colours out of
// range, prefabs that contain themselves, trees too deep to walk, names that leave their folder
// and walkable floors too large to tile. Each is one clear content error, never a crash.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/ContentError.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempAssets.h"

namespace {

// Has one field for each kind of number whose range is tested: signed, unsigned, float and colour
// channel.
class Knob : public engine::Component {
  HR_COMPONENT(Knob)
  int count = 0;
  unsigned size = 0;
  float speed = 0.0f;
  engine::Color tint;
  template <class V>
  void Reflect(V& v) {
    v("count", count);
    v("size", size);
    v("speed", speed);
    v("tint", tint);
  }
};
HR_REGISTER_COMPONENT(Knob, "TestKnob")

/// An object holding a knob with these fields.
std::string WithKnob(const std::string& fields) {
  // The fields go in as raw JSON text, so a row can hold a number such as 1e999 that no C++ value
  // could carry. The knob is always found at /objects/0/components/0.
  return R"([{ "name": "A", "components": [{ "type": "TestKnob", )" + fields + " }] }]";
}

/// depth objects, each the only child of the one before.
std::string Nested(int depth) {
  // The leaf comes on top of the given depth, so Nested(63) holds 64 levels of objects and
  // Nested(65) holds 66.
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += R"({ "name": "N", "children": [)";
    close += "] }";
  }
  return "[" + open + R"({ "name": "Leaf" })" + close + "]";
}

struct Case {
  const char* what;
  std::string objects;
  std::string message;  // the start of the content error
};

}  // namespace

// Where a number fails decides what the message can name. 1e999 is beyond a double and stops the
// parser, so the path is just "/". 1e39 fits a double but not a float, whose largest value is
// about 3.4e38, so it is refused at the field itself. 4294967296 is 2^32, one more than an
// unsigned 32-bit field holds. For prefabs, the file named is the one whose reference closes the
// loop: Ping leads to Pong, and Pong.json names Ping again.
TEST(DamagedContent, EachDamageIsOneContentErrorNamingFilePathAndProblem) {
  const Case cases[] = {
      {"a number beyond a double", WithKnob(R"("speed": 1e999)"),
       "scenes/Bad.json: /: number overflow parsing '1e999'"},
      {"a number beyond a float", WithKnob(R"("speed": 1e39)"),
       "scenes/Bad.json: /objects/0/components/0/speed: expected a number within the range of a "
       "float"},
      {"a position beyond a float", R"([{ "name": "A", "position": [0, -4e38, 0] }])",
       "scenes/Bad.json: /objects/0/position/1: expected a number within the range of a float"},
      {"an integer beyond 64 bits", WithKnob(R"("count": 18446744073709551615)"),
       "scenes/Bad.json: /objects/0/components/0/count: expected an integer in 32-bit range"},
      {"an unsigned beyond 32 bits", WithKnob(R"("size": 4294967296)"),
       "scenes/Bad.json: /objects/0/components/0/size: expected an integer in 32-bit range"},
      {"a colour channel above 1", WithKnob(R"("tint": [1.5, 0, 0])"),
       "scenes/Bad.json: /objects/0/components/0/tint/0: expected a colour"},
      {"a colour channel below 0", WithKnob(R"("tint": [0, 0, 0, -0.25])"),
       "scenes/Bad.json: /objects/0/components/0/tint/3: expected a colour"},
      {"a prefab inside itself", R"([{ "prefab": "Box" }])",
       "prefabs/Box.json: /root/children/0/prefab: the prefab 'Box' contains itself: Box -> Box"},
      {"two prefabs inside each other", R"([{ "prefab": "Ping" }])",
       "prefabs/Pong.json: /root/prefab: the prefab 'Ping' contains itself: Ping -> Pong -> Ping"},
      {"children 65 levels deep", Nested(65), "scenes/Bad.json: /objects/0/children/0/children/0"},
      {"arrays nested without end", "[" + std::string(100000, '[') + std::string(100000, ']') + "]",
       "scenes/Bad.json: /: arrays and objects nested deeper than 256 levels"},
      {"a prefab name outside prefabs/", R"([{ "prefab": "../scenes/Bad" }])",
       "scenes/Bad.json: /objects/0/prefab: expected the name of a prefab inside prefabs/"},
      {"an absolute prefab name", R"([{ "prefab": "/etc/passwd" }])",
       "scenes/Bad.json: /objects/0/prefab: expected the name of a prefab inside prefabs/"},
      {"a member name holding a line break", WithKnob(R"("spe\ned": 1)"),
       "scenes/Bad.json: /objects/0/components/0/spe\\x0aed: unknown field"},
      {"a walkable floor too large to tile",
       R"([{ "name": "Course", "components": [{ "type": "NavMeshSurface" }], "children": [
            { "name": "Floor", "components": [{ "type": "BoxCollider", "size": [1e9, 1, 1e9] }] }
          ] }])",
       "scenes/Bad.json: /Course: NavMeshSurface: the walkable surface spans 1e+09 by 1e+09 m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new fixture for each row keeps whatever a failed load left behind out of the next one.
    testing_support::SceneFixture scene;
    // The looping prefabs are written for every row, yet only the rows that name them may fail
    // over them, so an unused prefab must not disturb a load.
    scene.WritePrefab("Box", R"({ "root": { "name": "Box", "children": [{ "prefab": "Box" }] } })");
    scene.WritePrefab("Ping",
                      R"({ "root": { "name": "Ping", "children": [{ "prefab": "Pong" }] } })");
    scene.WritePrefab("Pong", R"({ "root": { "prefab": "Ping" } })");
    scene.WriteScene("Bad", R"({ "objects": )" + c.objects + "}");
    try {
      scene.LoadExisting("Bad");
      ADD_FAILURE() << "loaded without complaint";
    } catch (const engine::ContentError& e) {
      const std::string message = e.what();
      // Only the start is compared, so a row can leave off the rest of a long message. The row for
      // deep children stops after three steps of the path.
      EXPECT_TRUE(message.starts_with(c.message)) << message;
      // The row with "spe\ned" needs this check: JSON turns the escape into a real line break, and
      // the message has to show it as \x0a to stay on one line.
      EXPECT_EQ(message.find('\n'), std::string::npos);
    }
  }
}

TEST(DamagedContent, TheDepthLimitsLetEverythingUpToThemThrough) {
  testing_support::SceneFixture scene;
  // With its leaf this tree is 64 levels deep and must load, in contrast to the Nested(65) row
  // above.
  scene.WriteScene("Deep", R"({ "objects": )" + Nested(63) + "}");
  scene.LoadExisting("Deep");
  EXPECT_NE(scene.world().Find("Leaf"), nullptr);

  // 3.4e38 lies just under the largest float, and the tint uses both ends of the channel range, 0
  // and 1. It also leaves out the fourth channel, which is accepted.
  testing_support::SceneFixture edge;
  edge.WriteScene("Edge",
                  R"({ "objects": )" + WithKnob(R"("speed": 3.4e38, "tint": [0, 1, 0.5])") + "}");
  edge.LoadExisting("Edge");
  EXPECT_FLOAT_EQ(edge.world().Find("A")->GetComponent<Knob>()->speed, 3.4e38f);
}

TEST(DamagedContent, TheProgramReportsBadNumbersAsContentWithStatus3) {
  // The game's own assets, with one scene of its own in place of the game's scenes.
  testing_support::TempDir assets;
  const std::filesystem::path shipped = std::filesystem::path(HATRUSH_SOURCE_DIR) / "assets";
  for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
    // The scenes folder is not linked, because a file written through such a link would land in
    // the shipped assets. A real directory takes its place below.
    if (entry.path().filename() == "scenes") continue;
    std::filesystem::create_symlink(entry.path(), assets.path() / entry.path().filename());
  }
  // The level scenes stay, since the configuration's levels must exist.
  std::filesystem::create_directory(assets.path() / "scenes");
  for (const auto& entry : std::filesystem::directory_iterator(shipped / "scenes")) {
    // Linking only the level files also leaves the name build.json free, so the write below
    // creates a new file and does not follow a link to the shipped one.
    if (!entry.path().filename().string().starts_with("Level_")) continue;
    std::filesystem::create_symlink(entry.path(),
                                    assets.path() / "scenes" / entry.path().filename());
  }
  // Makes Bad the only scene in the build list, and the command line asks for it by name.
  assets.Write("scenes/build.json", R"({ "scenes": ["Bad"] })");
  assets.Write("scenes/Bad.json", R"({ "objects": [{ "name": "A", "position": [0, 1e999, 0] }] })");
  const auto r = testing_support::RunHatrush(
      {"--headless", "--scene", "Bad", "--frames", "1", "--assets", assets.path().string()});
  EXPECT_EQ(r.exitCode, 3) << r.output;
  // The whole output is compared, so the program may print this one line and nothing else before
  // it exits with status 3.
  EXPECT_EQ(r.output, "hatrush: scenes/Bad.json: /: number overflow parsing '1e999'\n");
}
