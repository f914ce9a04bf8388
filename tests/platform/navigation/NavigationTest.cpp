// Navigation on real Recast and Detour, with real Bullet bodies under the agents: paths around
// walls, holes cut and mended at run time, the hand-over to physics, and warps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/TiledNavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/TempAssets.h"

using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavMeshObstacle;
using engine::Rigidbody;
using engine::Vec3;

namespace navigation_test {
namespace {

// Bakes small box levels and checks the paths, holes and agent movement that follow from them. The
// fixture holds a world with one surface object: Block and Floor hang static boxes under it, Bake
// turns them into a navmesh, and Bot then puts an agent with a capsule body on it. Obstacle
// changes and newly made agents take effect in a frame, so the tests run one between a change and
// the check of it. Kept bakes, their directory and the reuse counter belong to the process rather
// than to the fixture, so the tests about them reset or compare them explicitly.
class NavigationTest : public ::testing::Test {
 protected:
  engine::World world;
  // Parent of the level's boxes. It carries the NavMeshSurface, so boxes made by Block belong to
  // the baked geometry, while objects made directly in the world do not hang under it.
  GameObject* level = nullptr;

  NavigationTest() {
    level = world.CreateGameObject("Level");
    level->AddComponent<engine::NavMeshSurface>();
  }
  engine::NavigationWorld& navigation() { return world.GetSystem<engine::NavigationWorld>(); }

  /// A static box of the level (under the surface), centred at position.
  GameObject* Block(const std::string& name, const Vec3& position, const Vec3& size) {
    GameObject* o = world.CreateGameObject(name, level->transform());
    o->transform()->set_position(position);
    o->AddComponent<engine::BoxCollider>()->set_size(size);
    return o;
  }
  /// A floor of the given size whose top is at y = 0.
  GameObject* Floor(float width, float depth) {
    return Block("Floor", {0, -0.5f, 0}, {width, 1, depth});
  }
  /// A contestant: capsule body standing with its feet at position, walking by an agent.
  NavMeshAgent* Bot(const std::string& name, const Vec3& position) {
    GameObject* o = world.CreateGameObject(name);
    o->transform()->set_position(position);
    // The centre is 1 m above the transform, which puts the object's position at the feet and lets
    // the tests compare it with the floor height.
    o->AddComponent<engine::CapsuleCollider>()->set_center({0, 1, 0});
    o->AddComponent<Rigidbody>()->set_freezeRotation(true);
    auto* agent = o->AddComponent<NavMeshAgent>();
    agent->set_speed(5.0f);
    agent->set_acceleration(20.0f);
    return agent;
  }
  /// Runs frames until the agent is within 0.3 m of target (true) or seconds have passed.
  bool WalkTo(NavMeshAgent* agent, const Vec3& target, float seconds,
              std::vector<Vec3>* trail = nullptr) {
    // A refused destination fails at once instead of using up the time limit.
    if (!agent->SetDestination(target)) return false;
    return world.RunUntil(
        [&] {
          // The position is recorded each time the condition is checked, so the trail is a row of
          // samples and not a continuous line.
          if (trail) trail->push_back(agent->transform()->position());
          return engine::HorizontalLength(agent->transform()->position() - target) < 0.3f;
        },
        static_cast<int>(seconds * 60.0f));
  }
  // Looks only at x and z, so the y values of min and max play no part, and a point exactly on the
  // border counts as outside. It tests the recorded samples: at 5 m/s and 60 frames a second they
  // lie about 8 cm apart, far less than the boxes it is asked about.
  static bool Crosses(const std::vector<Vec3>& trail, const Vec3& min, const Vec3& max) {
    return std::any_of(trail.begin(), trail.end(), [&](const Vec3& p) {
      return p.x > min.x && p.x < max.x && p.z > min.z && p.z < max.z;
    });
  }
};

TEST_F(NavigationTest, AnAgentWalksAroundAWallToItsDestination) {
  Floor(20, 20);
  // A wall across the floor with a gap at its +x end.
  Block("Wall", {-2, 1, 0}, {16, 2, 1});
  // The wall covers x from -10 to 6, so the one way past it is the strip from 6 to 10.
  ASSERT_TRUE(navigation().Bake());
  NavMeshAgent* bot = Bot("Bot", {0, 0, -5});
  world.Frame();
  ASSERT_TRUE(bot->isOnNavMesh());
  EXPECT_TRUE(bot->GetComponent<Rigidbody>()->isKinematic()) << "the agent holds the body";

  std::vector<Vec3> trail;
  ASSERT_TRUE(WalkTo(bot, {0, 0, 5}, 15.0f, &trail));
  // The box is half a metre larger than the wall at the sides checked here: the wall is 1 m thick,
  // so z from -1 to 1 also demands clearance for the agent's body.
  EXPECT_FALSE(Crosses(trail, {-10.5f, 0, -1.0f}, {6.5f, 0, 1.0f})) << "never through the wall";
  const float widest =
      std::max_element(trail.begin(), trail.end(), [](const Vec3& a, const Vec3& b) {
        return a.x < b.x;
      })->x;
  EXPECT_GT(widest, 6.0f) << "went round the end of the wall";
  EXPECT_NEAR(bot->transform()->position().y, 0.0f, 0.01f) << "feet on the floor";
  // WalkTo stops running frames as soon as the bot is within 0.3 m, so the path is still held at
  // this moment.
  EXPECT_TRUE(bot->hasPath());
  EXPECT_LT(bot->remainingDistance(), 0.5f);
}

TEST_F(NavigationTest,
       AnObstacleEnabledAtRunTimeMakesAgentsRouteAroundItAndADisabledOneReopensTheWay) {
  Floor(20, 20);
  GameObject* barrier = Block("Barrier", {0, 1, 0}, {1, 2, 1});
  // Centred on the barrier, this cuts x from -1 to 1 and z from -4 to 4. The floor reaches to 10
  // on both sides, so there is room to go round either end.
  Vec3 size(2, 2, 8);
  barrier->GetComponent<engine::BoxCollider>()->set_enabled(false);  // only the obstacle counts
  auto* obstacle = barrier->AddComponent<NavMeshObstacle>();
  obstacle->set_size(size);
  obstacle->set_enabled(false);
  // Baked with the obstacle disabled, so the mesh starts whole and the later changes are cut into
  // it without another bake.
  ASSERT_TRUE(navigation().Bake());
  std::vector<Vec3> corners;
  ASSERT_TRUE(navigation().CalculatePath({-5, 0, 0}, {5, 0, 0}, &corners));
  // Two corners are just the start and the end; a detour adds at least one between them.
  EXPECT_EQ(corners.size(), 2u) << "straight across while the way is open";

  obstacle->set_enabled(true);
  // Enabling only asks for the hole. It is cut while the frame runs, so a path asked for before
  // this would still go straight.
  world.Frame();
  ASSERT_TRUE(navigation().CalculatePath({-5, 0, 0}, {5, 0, 0}, &corners));
  EXPECT_GT(corners.size(), 2u);
  NavMeshAgent* bot = Bot("Bot", {-5, 0, 0});
  world.Frame();
  std::vector<Vec3> trail;
  ASSERT_TRUE(WalkTo(bot, {5, 0, 0}, 15.0f, &trail));
  EXPECT_FALSE(Crosses(trail, {-1, 0, -4}, {1, 0, 4})) << "round the hole, not through it";

  obstacle->set_enabled(false);
  world.Frame();
  ASSERT_TRUE(navigation().CalculatePath({5, 0, 0}, {-5, 0, 0}, &corners));
  EXPECT_EQ(corners.size(), 2u) << "open again";
  trail.clear();
  // The bot stands near x = 5 after the first walk, so it now crosses the middle on its way back.
  ASSERT_TRUE(WalkTo(bot, {-5, 0, 0}, 5.0f, &trail));
  EXPECT_TRUE(Crosses(trail, {-1, 0, -1}, {1, 0, 1})) << "straight through where the hole was";

  // Carving switched off at run time reopens the way too.
  obstacle->set_enabled(true);
  world.Frame();
  ASSERT_TRUE(navigation().CalculatePath({-5, 0, 0}, {5, 0, 0}, &corners));
  EXPECT_GT(corners.size(), 2u);
  // The obstacle stays enabled here; only its carving is switched off, and that alone must mend
  // the hole.
  obstacle->set_carving(false);
  world.Frame();
  ASSERT_TRUE(navigation().CalculatePath({-5, 0, 0}, {5, 0, 0}, &corners));
  EXPECT_EQ(corners.size(), 2u);
}

TEST_F(NavigationTest, TheNavMeshVersionChangesWithEveryBakeAndEveryHoleCutOrMended) {
  Floor(20, 20);
  GameObject* barrier = Block("Barrier", {0, 1, 0}, {1, 2, 1});
  barrier->GetComponent<engine::BoxCollider>()->set_enabled(false);
  auto* obstacle = barrier->AddComponent<NavMeshObstacle>();
  obstacle->set_size({2, 2, 2});
  obstacle->set_enabled(false);
  ASSERT_TRUE(navigation().Bake());
  // The tests compare versions only for being equal or different and assume nothing about their
  // size or step.
  uint64_t version = navigation().navMeshVersion();
  NavMeshAgent* bot = Bot("Bot", {-5, 0, 0});
  ASSERT_TRUE(bot->SetDestination({5, 0, 0}));
  world.RunFrames(10);
  EXPECT_EQ(navigation().navMeshVersion(), version) << "agents walking change nothing";

  // Expects a new version after exactly one frame and then the same one for three more, so a
  // change is counted once and not again in each frame. It stores the new version, which makes
  // each call compare with the state the previous call left; the order of the calls therefore
  // matters.
  const auto changes = [&](const char* what) {
    world.Frame();
    EXPECT_NE(navigation().navMeshVersion(), version) << what;
    version = navigation().navMeshVersion();
    world.RunFrames(3);
    EXPECT_EQ(navigation().navMeshVersion(), version) << "and then stays: " << what;
  };
  obstacle->set_enabled(true);
  changes("a hole cut");
  obstacle->set_enabled(false);
  changes("a hole mended");
  obstacle->set_enabled(true);
  changes("cut again");
  engine::Destroy(barrier);
  // Destroy takes effect at the end of this frame, when the obstacles have already been looked at.
  // The frame inside the next call is the one that mends the hole.
  world.Frame();  // gone at the frame's end, its hole mended at the next
  changes("the obstacle gone");
  ASSERT_TRUE(navigation().Bake());
  EXPECT_NE(navigation().navMeshVersion(), version) << "a bake";
}

// One heading of the gate with two points at equal distance from its centre. If the hole ignored
// the heading, the turned cases would find the two points swapped or both open.
struct TurnCase {
  float yaw;     // degrees about Y
  Vec3 inside;   // a point 3 m along the box's long (local z) axis
  Vec3 outside;  // the same distance across it
};

TEST_F(NavigationTest, ABakeOfTheSameLevelIsCopiedAndAChangedLevelIsBakedAgain) {
  // Bakes are kept for the whole process, so an earlier test with the same level could otherwise
  // satisfy the first bake and spoil the counts below.
  engine::TiledNavMesh::ForgetBakes();
  engine::NavigationWorld::SetBakeDirectory("");  // the kept bakes of this process only
  Floor(20, 20);
  // A wall across the floor with a gap at one end; moving it moves the gap.
  GameObject* wall = Block("Wall", {-2, 1, 0}, {16, 2, 1});
  const Vec3 from{0, 0, -5}, to{0, 0, 5};
  // Returns the x farthest from zero with its sign kept, so corners at 0, 7 and 0 give 7 and
  // corners at 0, -7 and 0 give -7. The sign tells which end of the wall the path went round.
  auto widest = [](const std::vector<Vec3>& corners) {
    float x = 0.0f;
    for (const Vec3& c : corners)
      x = std::abs(c.x) > std::abs(x) ? c.x : x;
    return x;
  };

  ASSERT_TRUE(navigation().Bake());
  // The counter runs on over the whole process, so the checks compare it with this starting value
  // and not with zero.
  const int reused = engine::TiledNavMesh::bakesReused();
  const int tiles = navigation().tileCount();
  std::vector<Vec3> first;
  ASSERT_TRUE(navigation().CalculatePath(from, to, &first));
  EXPECT_GT(widest(first), 6.0f) << "round the gap at +x";

  // The wall now covers x from -6 to 10, which closes the old gap and opens one from -10 to -6.
  wall->transform()->set_position({2, 1, 0});
  ASSERT_TRUE(navigation().Bake());
  EXPECT_EQ(engine::TiledNavMesh::bakesReused(), reused) << "a moved wall is a new level";
  std::vector<Vec3> moved;
  ASSERT_TRUE(navigation().CalculatePath(from, to, &moved));
  EXPECT_LT(widest(moved), -6.0f) << "round the gap at -x";

  engine::NavMeshSettings::Values wider = navigation().settings();
  // Only the settings differ from the bake just before, so this shows that they are part of what
  // identifies a kept bake.
  wider.agentRadius = 0.3f;
  navigation().set_settings(wider);
  ASSERT_TRUE(navigation().Bake());
  EXPECT_EQ(engine::TiledNavMesh::bakesReused(), reused) << "other settings bake again";
  // Back to the default values the first bake was made with; with the 0.3 radius left in place the
  // level below would not match it.
  navigation().set_settings(engine::NavMeshSettings::Values{});

  wall->transform()->set_position({-2, 1, 0});
  ASSERT_TRUE(navigation().Bake());
  // Two other bakes were made in between, so the first one must still be kept and not just the
  // latest.
  EXPECT_EQ(engine::TiledNavMesh::bakesReused(), reused + 1) << "the first level again";
  EXPECT_EQ(navigation().tileCount(), tiles);
  std::vector<Vec3> again;
  ASSERT_TRUE(navigation().CalculatePath(from, to, &again));
  ASSERT_EQ(again.size(), first.size());
  // Compared without tolerance: a reused bake has to give the very same corners, not merely a
  // similar way.
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(again[i], first[i]) << "corner " << i;

  // The copied tiles are cut by obstacles like baked ones: a block in the gap closes it.
  GameObject* plug = world.CreateGameObject("Plug");
  // The plug is 4 m wide about x = 8 and covers 6 to 10, the whole gap. It is made in the world
  // and not under the level, and has no collider, so it acts through its obstacle alone.
  plug->transform()->set_position({8, 0.5f, 0});
  plug->AddComponent<NavMeshObstacle>()->set_size({4, 1, 1});
  for (int i = 0; i < 60; ++i)
    world.Frame();
  std::vector<Vec3> plugged;
  EXPECT_FALSE(navigation().CalculatePath(from, to, &plugged)) << "no way through the gap";
}

TEST_F(NavigationTest, ABakeKeptOnDiskIsLoadedByTheNextRunAndADamagedFileIsBakedOver) {
  // A directory of its own starts empty, which is what lets the test expect exactly one file after
  // the first bake.
  testing_support::TempDir cache;
  engine::TiledNavMesh::ForgetBakes();
  engine::NavigationWorld::SetBakeDirectory(cache.path().string());
  Floor(20, 20);
  Block("Wall", {-2, 1, 0}, {16, 2, 1});
  const Vec3 from{0, 0, -5}, to{0, 0, 5};
  // Lists the directory anew at each call, so it shows what the latest bake left there.
  auto files = [&] {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(cache.path()))
      found.push_back(entry.path());
    return found;
  };

  ASSERT_TRUE(navigation().Bake());
  const int reused = engine::TiledNavMesh::bakesReused();
  const int tiles = navigation().tileCount();
  std::vector<Vec3> baked;
  ASSERT_TRUE(navigation().CalculatePath(from, to, &baked));
  ASSERT_EQ(files().size(), 1u) << "one file for the bake";

  // A new run: nothing in memory, the file on disk.
  engine::TiledNavMesh::ForgetBakes();
  // The copy in memory has been dropped, so the one bake that can be reused here is the file.
  ASSERT_TRUE(navigation().Bake());
  EXPECT_EQ(engine::TiledNavMesh::bakesReused(), reused + 1) << "loaded, not baked";
  EXPECT_EQ(navigation().tileCount(), tiles);
  std::vector<Vec3> loaded;
  ASSERT_TRUE(navigation().CalculatePath(from, to, &loaded));
  EXPECT_EQ(loaded, baked);

  // A file cut short, or with one byte changed, is no bake: the level is baked again.
  const std::filesystem::path file = files().front();
  // The full size serves twice: it places the damage and later tells that a whole file has been
  // written again.
  const auto size = std::filesystem::file_size(file);
  // The first round ends with the file baked over at its full size, so the second starts from a
  // whole file and tests the changed byte alone.
  for (const bool cut : {true, false}) {
    if (cut) {
      std::filesystem::resize_file(file, size / 2);
    } else {
      std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
      const auto at = static_cast<std::streamoff>(size - 100);
      char byte = 0;
      // Reading the byte moves the position on by one, so it is set back before writing. A file
      // stream also needs a positioning call between a read and a write.
      f.seekg(at);
      f.get(byte);
      f.seekp(at);
      // XOR with a value other than zero changes the byte whatever it was, so the file is certain
      // to differ while its length stays the same.
      f.put(static_cast<char>(byte ^ 0x5a));
    }
    // Without this the bake in memory would be found first and the damaged file would not be put
    // to the test.
    engine::TiledNavMesh::ForgetBakes();
    const int before = engine::TiledNavMesh::bakesReused();
    ASSERT_TRUE(navigation().Bake());
    EXPECT_EQ(engine::TiledNavMesh::bakesReused(), before) << (cut ? "cut short" : "damaged");
    std::vector<Vec3> again;
    ASSERT_TRUE(navigation().CalculatePath(from, to, &again));
    EXPECT_EQ(again, baked);
    EXPECT_EQ(std::filesystem::file_size(file), size) << "baked over";
  }
  // The directory is static and outlives this fixture, so it is put back for the tests that run
  // later in the same process.
  engine::NavigationWorld::SetBakeDirectory("");
}

TEST_F(NavigationTest, ABoxObstacleCutsAlongItsObjectsHeading) {
  Floor(20, 20);
  GameObject* gate = Block("Gate", {0, 0.5f, 0}, {1, 1, 1});
  gate->GetComponent<engine::BoxCollider>()->set_enabled(false);
  auto* obstacle = gate->AddComponent<NavMeshObstacle>();
  // Long and thin on purpose: at yaw 0 it covers 0.25 m to each side in x and 4 m in z, so a point
  // 3 m out is inside along one axis and well outside along the other.
  obstacle->set_size({0.5f, 1, 8});
  obstacle->set_carveOnlyStationary(false);  // the hole turns with the gate at once
  ASSERT_TRUE(navigation().Bake());
  // The x and z part of a point 3 m out at 45 degrees: 3 × 0.707 is about 2.12.
  const float d = 3.0f * std::sqrt(0.5f);
  const TurnCase cases[] = {
      {0.0f, {0, 0, 3}, {3, 0, 0}},
      {90.0f, {3, 0, 0}, {0, 0, 3}},
      {45.0f, {d, 0, d}, {-d, 0, d}},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.yaw);
    gate->transform()->set_eulerAngles({0, c.yaw, 0});
    // One frame is enough because carving does not wait for the gate to stand still.
    world.Frame();
    Vec3 onMesh;
    ASSERT_TRUE(navigation().SamplePosition(c.inside, &onMesh));
    // The box reaches only 0.25 m sideways from its long axis, so a nearest point over 0.5 m away
    // shows that the hole also keeps room for an agent.
    EXPECT_GT(engine::HorizontalLength(onMesh - c.inside), 0.5f) << "cut";
    ASSERT_TRUE(navigation().SamplePosition(c.outside, &onMesh));
    EXPECT_LT(engine::HorizontalLength(onMesh - c.outside), 0.01f) << "open";
  }
}

TEST_F(NavigationTest, AMovingObstacleCutsItsHoleOnlyOnceItStandsStillUnlessToldOtherwise) {
  Floor(30, 20);
  GameObject* slider = Block("Slider", {-6, 0.5f, 0}, {1, 1, 1});
  slider->GetComponent<engine::BoxCollider>()->set_enabled(false);
  auto* obstacle = slider->AddComponent<NavMeshObstacle>();
  obstacle->set_size({2, 1, 2});
  ASSERT_TRUE(navigation().Bake());
  // A point counts as cut when no navmesh is found near it or the nearest point lies more than
  // half a metre away horizontally. The second part is needed because sampling gives the nearest
  // place on the mesh, such as the rim of a hole.
  auto cut = [&](const Vec3& at) {
    Vec3 onMesh;
    return !navigation().SamplePosition(at, &onMesh) ||
           engine::HorizontalLength(onMesh - at) > 0.5f;
  };
  world.Frame();
  ASSERT_TRUE(cut({-6, 0, 0})) << "standing: cut";

  // The second round starts where the first one ended: the slider goes from -6 to 6 while it
  // carves only when standing, then back from 6 to -6 while it carves on the move.
  for (const bool onlyStationary : {true, false}) {
    SCOPED_TRACE(onlyStationary);
    obstacle->set_carveOnlyStationary(onlyStationary);
    world.Frame();
    // Slides 12 m at 6 m/s, then stands.
    const float from = slider->transform()->position().x;
    const float to = -from;
    for (int f = 1; f <= 120; ++f) {
      // Computed from the start for each frame rather than added up, so frame 60 is at the middle
      // and frame 120 at the end, without a growing rounding error.
      slider->transform()->set_position(
          {from + (to - from) * static_cast<float>(f) / 120.0f, 0.5f, 0});
      world.Frame();
      if (f == 60) {
        EXPECT_EQ(cut({(from + to) / 2, 0, 0}), !onlyStationary) << "on the move";
        // In both modes the old hole is mended once the slider leaves; waiting applies to cutting
        // the new one.
        EXPECT_FALSE(cut({from, 0, 0})) << "nothing left behind";
      }
    }
    EXPECT_EQ(cut({to, 0, 0}), !onlyStationary) << "just stopped";
    world.RunFrames(20);  // a third of a second
    EXPECT_EQ(cut({to, 0, 0}), !onlyStationary);
    // Together with the 20 frames before, this makes 35, about 0.58 s of standing still.
    world.RunFrames(15);  // past half a second standing
    EXPECT_TRUE(cut({to, 0, 0})) << "stood still: cut where it stands";
    EXPECT_FALSE(cut({from, 0, 0}));
  }
}

TEST_F(NavigationTest, AnAgentOverAHoleDisabledByTheCallerFallsThroughByPhysics) {
  // Three floor tiles in a row; the bot stands on the middle one.
  GameObject* tiles[3];
  for (int i = 0; i < 3; ++i) {
    tiles[i] =
        Block("Tile" + std::to_string(i), {static_cast<float>(i - 1) * 4.0f, -0.5f, 0}, {4, 1, 4});
    // Each tile has a hole of its own size ready but disabled, so the bake sees a closed floor
    // from x = -6 to 6 and a tile can be opened later without baking again.
    auto* hole = tiles[i]->AddComponent<NavMeshObstacle>();
    hole->set_size({4, 1, 4});
    hole->set_enabled(false);
  }
  ASSERT_TRUE(navigation().Bake());
  NavMeshAgent* bot = Bot("Bot", {0, 0, 0});
  world.RunFrames(10);
  ASSERT_NEAR(bot->transform()->position().y, 0.0f, 0.01f);

  // The tile gives way: its collider goes, its hole opens, and the caller lets go of the bot.
  engine::Destroy(tiles[1]->GetComponent<engine::BoxCollider>());
  // Removing the collider does not open the navmesh by itself. The obstacle takes the tile out of
  // the mesh, and the missing collider lets the body drop.
  tiles[1]->GetComponent<NavMeshObstacle>()->set_enabled(true);
  world.Frame();
  // While enabled, the agent holds the body kinematic and it would not fall. Disabling it gives
  // the body back at once, which is why the next check needs no frame.
  bot->set_enabled(false);
  auto* body = bot->GetComponent<Rigidbody>();
  EXPECT_FALSE(body->isKinematic()) << "handed back to physics";
  // Forty frames are about 0.67 s, enough for a free fall of about 2.2 m and a speed of about 6.5
  // m/s, so both limits below leave a wide margin.
  world.RunFrames(40);
  EXPECT_LT(bot->transform()->position().y, -1.5f) << "fell through the hole";
  EXPECT_LT(body->velocity().y, -3.0f);
  Vec3 onMesh;
  // Passes when nothing is found or when the nearest navmesh is at least 1.5 m away. The
  // neighbouring tiles begin 2 m from the centre, so finding their edge is allowed.
  EXPECT_FALSE(navigation().SamplePosition({0, 0, 0}, &onMesh) &&
               engine::HorizontalLength(onMesh) < 1.5f)
      << "no navmesh left over the hole";
}

TEST_F(NavigationTest, WarpPlacesAnAgentAtOnce) {
  Floor(20, 20);
  Block("Step", {6, 0.25f, 6}, {4, 0.5f, 4});
  ASSERT_TRUE(navigation().Bake());
  NavMeshAgent* bot = Bot("Bot", {-5, 0, -5});
  world.Frame();
  // Gives the bot a path and some movement first, so that the warp has something to drop.
  bot->SetDestination({-5, 0, 5});
  world.RunFrames(5);

  // The target is 1.5 m above the step, whose top is at 0.5. The warp takes the point on the
  // navmesh below it rather than the height given.
  EXPECT_TRUE(bot->Warp({6, 2, 6}));
  EXPECT_NEAR(bot->transform()->position().x, 6.0f, 1e-3f) << "no frame needed";
  EXPECT_NEAR(bot->transform()->position().y, 0.5f, 1e-3f) << "put on the step's top";
  EXPECT_FALSE(bot->hasPath()) << "a warp drops the path";
  world.RunFrames(10);
  EXPECT_NEAR(bot->transform()->position().x, 6.0f, 0.05f) << "and stays";
  EXPECT_TRUE(bot->isOnNavMesh());

  // A failed warp reports false and leaves the agent where it stood instead of taking it off the
  // mesh.
  EXPECT_FALSE(bot->Warp({50, 0, 50})) << "no navmesh there";
  EXPECT_TRUE(bot->isOnNavMesh()) << "still where it was";
}

TEST_F(NavigationTest, AFailedPathIsReportedNotThrown) {
  Floor(10, 10);
  // The island covers x from 27 to 33 and the floor ends at 5, so the target is on the navmesh but
  // in a part that cannot be reached.
  Block("Island", {30, -0.5f, 0}, {6, 1, 6});  // walkable, but no way there
  ASSERT_TRUE(navigation().Bake());
  NavMeshAgent* bot = Bot("Bot", {0, 0, 0});
  world.Frame();

  EXPECT_FALSE(bot->SetDestination({100, 0, 100})) << "no navmesh near the target";
  EXPECT_FALSE(bot->hasPath());
  // Being accepted means that navmesh was found at the target, not that the whole way there
  // exists. Callers that need to know whether the way is complete can ask CalculatePath.
  EXPECT_TRUE(bot->SetDestination({30, 0, 0})) << "accepted: the agent goes as near as it can";
  world.RunFrames(240);
  EXPECT_LT(bot->transform()->position().x, 5.0f) << "stopped at the edge of its floor";
  // The lower limit shows that the bot did walk: it started at 0 and must come close to the edge
  // at x = 5, less the room kept for its body.
  EXPECT_GT(bot->transform()->position().x, 3.5f);

  bot->set_enabled(false);
  EXPECT_FALSE(bot->SetDestination({0, 0, 3})) << "a disabled agent goes nowhere";
  // At z = 60 it is 55 m past the floor's edge, so it never gets a place on the mesh and refuses
  // even a target that is on it.
  NavMeshAgent* lost = Bot("Lost", {0, 0, 60});
  world.Frame();
  EXPECT_FALSE(lost->isOnNavMesh());
  EXPECT_FALSE(lost->SetDestination({0, 0, 0}));
}

TEST_F(NavigationTest, ATransformMovedByCodeMovesTheAgentWithIt) {
  Floor(20, 20);
  ASSERT_TRUE(navigation().Bake());
  NavMeshAgent* bot = Bot("Bot", {-5, 0, 0});
  world.Frame();
  ASSERT_TRUE(bot->SetDestination({5, 0, 0}));
  world.RunFrames(10);

  // The agent also writes this position while it walks, so it must notice the change from outside
  // and take it over instead of putting the body back on its old path.
  bot->transform()->set_position({0, 0, 6});  // a respawn by position
  world.Frame();
  // The tolerance leaves room for the step walked in this same frame, at most about 8 cm at 5 m/s.
  EXPECT_NEAR(bot->transform()->position().z, 6.0f, 0.2f);
  ASSERT_TRUE(WalkTo(bot, {5, 0, 0}, 10.0f)) << "and carries on to its destination";
}

TEST_F(NavigationTest, AStoppingDistanceStopsTheAgentShortAndSpeedAndAccelerationLimitIt) {
  Floor(40, 10);
  ASSERT_TRUE(navigation().Bake());
  NavMeshAgent* bot = Bot("Bot", {-15, 0, 0});
  bot->set_stoppingDistance(3.0f);
  // Replaces the 20 that Bot sets, so that speeding up takes over a second and can be measured
  // halfway.
  bot->set_acceleration(4.0f);
  world.Frame();
  ASSERT_TRUE(bot->SetDestination({15, 0, 0}));
  float fastest = 0.0f;
  world.RunFrames(30);  // half a second at 4 m/s²
  EXPECT_NEAR(glm::length(bot->velocity()), 2.0f, 0.3f);
  // Ten seconds is ample for the 27 m or so at 5 m/s, so the bot has come to rest when the
  // position and the final speed are checked.
  for (int i = 0; i < 600; ++i) {
    world.Frame();
    fastest = std::max(fastest, glm::length(bot->velocity()));
  }
  // The peak over the whole walk is checked and not the speed at one moment, so a brief overshoot
  // would fail too.
  EXPECT_LE(fastest, 5.0f + 1e-3f);
  EXPECT_NEAR(bot->transform()->position().x, 12.0f, 0.75f) << "3 m short of the target";
  EXPECT_LT(glm::length(bot->velocity()), 0.05f);
}

TEST_F(NavigationTest, AHexFloorWithHundredsOfObstaclesCutsEveryHoleAsked) {
  // A 20 × 15 floor of hexagons of corner radius 1 with their tops at y = 0.
  std::vector<NavMeshObstacle*> holes;
  // Hexagons of corner radius r fit together with columns 1.5 r apart and rows √3 r apart, here
  // 1.5 m and about 1.73 m.
  const float r = 1.0f, dx = 1.5f * r, dz = std::sqrt(3.0f) * r;
  for (int col = 0; col < 20; ++col) {
    for (int row = 0; row < 15; ++row) {
      GameObject* tile = world.CreateGameObject("Hex", level->transform());
      // Odd columns are moved by half a row, about 0.87 m, so that their tiles fit between those
      // of the next columns. The tiles are 0.5 m thick, which puts their tops at 0.
      tile->transform()->set_position({col * dx, -0.25f, row * dz + (col % 2 ? dz * 0.5f : 0.0f)});
      tile->transform()->set_localScale({2 * r, 0.5f, 2 * r});
      tile->AddComponent<engine::MeshCollider>()->set_mesh("hexagonalPrism");
      auto* hole = tile->AddComponent<NavMeshObstacle>();
      hole->set_shape(NavMeshObstacle::Shape::Cylinder);
      hole->set_radius(0.4f);  // scaled by 2: the tile's inner radius
      hole->set_height(2.0f);
      hole->set_enabled(false);
      holes.push_back(hole);
    }
  }
  ASSERT_TRUE(navigation().Bake());
  // Ensures that the floor is spread over several navmesh tiles, so the holes below need more than
  // one of them rebuilt in a single frame.
  EXPECT_GT(navigation().tileCount(), 4);
  Vec3 onMesh;
  // Hole 100 has an even index and is cut below, so this shows that its tile was walkable before.
  ASSERT_TRUE(navigation().SamplePosition(holes[100]->transform()->position(), &onMesh));

  // Every other tile gives way in the same frame.
  for (size_t i = 0; i < holes.size(); i += 2)
    holes[i]->set_enabled(true);
  // A single frame has to deal with all the holes asked for; work put off to later frames would
  // show up as a smaller count.
  world.Frame();
  int cut = 0;
  for (size_t i = 0; i < holes.size(); i += 2) {
    const Vec3 centre = holes[i]->transform()->position();
    // A hole reaches 0.8 m from its centre, so a nearest point more than 0.7 m away means the
    // tile's middle is gone, while an uncut tile would be found almost at the centre itself.
    if (!navigation().SamplePosition(centre, &onMesh) ||
        engine::HorizontalLength(onMesh - centre) > 0.7f) {
      ++cut;
    }
  }
  // 20 × 15 makes 300 tiles, and the even indices are half of them.
  EXPECT_EQ(cut, 150) << "every hole asked for is cut";
  // Hole 101 was not enabled, so there must still be navmesh to find near it among the cut
  // neighbours.
  ASSERT_TRUE(navigation().SamplePosition(holes[101]->transform()->position(), &onMesh));
}

}  // namespace
}  // namespace navigation_test
