// The big machine turning see-through, on a small scene loaded from JSON: a column with a
// head over the origin, the target mark and a ball template below the head, the main camera
// and a contestant. Which lines of sight the machine blocks, and which renderers fade and come
// back solid.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "mechanics/BigArmBall.h"
#include "mechanics/BigArmSeeThrough.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "tests/support/GameWorld.h"

namespace {

using nlohmann::json;

json Drawn(const std::string& name, const std::vector<float>& position,
           const json& extra = json::array()) {
  json components = {{{"type", "MeshFilter"}, {"mesh", {{"primitive", "Sphere"}}}},
                     {{"type", "MeshRenderer"}, {"sharedMaterial", {{"material", "BigArmBody"}}}}};
  for (const auto& c : extra)
    components.push_back(c);
  return {{"name", name}, {"position", position}, {"components", components}};
}

/// The machine at the origin (axis from 2 to 17.5 m up, reach 2.4 m), its head 15 m up with
/// the mark 5 m out along +z (hidden) and a ball template; the camera at camera; the player's
/// contestant at player.
json Scene(const std::vector<float>& camera, const std::vector<float>& player) {
  json mark = Drawn("X", {0, -15, 5});
  mark["active"] = false;
  json ball = Drawn("Ball", {0, 0, 2}, json::array({{{"type", "BigArmBall"}}}));
  ball["active"] = false;
  json head = Drawn("Head", {0, 6, 0});
  head["children"] = {mark, ball};
  json column = Drawn("Column", {0, 9, 0});
  column["children"] = {head};
  json machine = {{"name", "Machine"},
                  {"components",
                   {{{"type", "BigArmSeeThrough"},
                     {"parts", "/Machine/Column"},
                     {"mark", "/Machine/Column/Head/X"},
                     {"alpha", 0.35f},
                     {"hold", 0.5f}}}},
                  {"children", {column}}};
  json eye = {{"name", "Main Camera"},
              {"tag", "MainCamera"},
              {"position", camera},
              {"components", {{{"type", "Camera"}}}}};
  json contestant = {{"prefab", "PlayerContestant"}, {"name", "Player"}, {"position", player}};
  json floor = {{"name", "Floor"},
                {"position", {0, -0.5f, 0}},
                {"scale", {80, 1, 80}},
                {"components", {{{"type", "BoxCollider"}}}}};
  return {{"objects", {floor, machine, eye, contestant}}};
}

class BigArmSeeThroughTest : public ::testing::Test {
 protected:
  void Load(const std::vector<float>& camera, const std::vector<float>& player) {
    game.LoadText("SeeThrough", Scene(camera, player).dump());
    game.world().RunFrames(2);
  }
  BigArmSeeThrough& machine() { return *engine::FindObjectOfType<BigArmSeeThrough>(); }
  engine::Renderer& RendererOf(const std::string& path) {
    for (const auto& o : game.world().objects())
      if (!o->isTemplate() && o->name() == path) return *o->GetComponent<engine::Renderer>();
    throw std::runtime_error("no " + path);
  }
  static bool Faded(const engine::Renderer& r) {
    return r.sharedMaterial()->transparent && std::abs(r.sharedMaterial()->color.a - 0.35f) < 1e-4f;
  }

  testing_support::GameWorld game;
};

}  // namespace

TEST_F(BigArmSeeThroughTest, ALineOfSightPastTheAxisWithinReachIsBlocked) {
  Load({0, 27, -20}, {30, 0, 30});
  struct Case {
    const char* what;
    engine::Vec3 eye, target;
    bool blocked;
  };
  const Case cases[] = {
      {"over the head to the far side", {0, 27, -4}, {0, 0.8f, 6}, true},
      {"past the column, 2 m off", {-2, 27, -4}, {-2, 0.8f, 6}, true},
      {"past the column, 3 m off", {-3, 27, -4}, {-3, 0.8f, 6}, false},
      {"on the near side", {0, 27, -16}, {0, 0.8f, -6}, false},
      {"high over the head", {0, 40, -4}, {0, 20, 6}, false},
      {"under the machine's bottom", {-10, 1, 0}, {10, 1, 0}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(machine().Blocks(c.eye, c.target), c.blocked) << c.what;
}

TEST_F(BigArmSeeThroughTest, FadesTheMachineButNotTheMarkOrTheBallWhileItHidesThePlayer) {
  Load({0, 27, -4}, {0, 0, 6});
  EXPECT_TRUE(machine().seeThrough()) << "the head stands between the camera and the player";
  EXPECT_TRUE(Faded(RendererOf("Column")));
  EXPECT_TRUE(Faded(RendererOf("Head")));
  EXPECT_FALSE(RendererOf("X").sharedMaterial()->transparent);
  EXPECT_FALSE(RendererOf("Ball").sharedMaterial()->transparent);
  // The player steps aside: solid again once the view has stayed clear half a second.
  game.world().Find("Player")->transform()->set_position({20, 0, -20});
  game.RunSeconds(0.25);
  EXPECT_TRUE(machine().seeThrough()) << "not at the first clear frame";
  game.RunSeconds(0.5);
  EXPECT_FALSE(machine().seeThrough());
  EXPECT_FALSE(RendererOf("Column").sharedMaterial()->transparent);
  EXPECT_FALSE(RendererOf("Head").sharedMaterial()->transparent);
}

TEST_F(BigArmSeeThroughTest, TheShownMarkBehindTheMachineFadesItToo) {
  Load({0, 27, -8}, {20, 0, -20});
  EXPECT_FALSE(machine().seeThrough()) << "the player in plain view, the mark hidden";
  machine().mark->gameObject()->SetActive(true);
  game.world().RunFrames(1);
  EXPECT_TRUE(machine().seeThrough()) << "the mark 5 m beyond the machine";
}
