// Physics and navigation of a survival level against the bare libraries, in the same run:
// - one fixed step of 32 capsule contestants, 300 hexagon tiles and 50 crates, through the
//   engine (sync, step, write-back, contact pairs) and as a bare Bullet step of the same world;
// - one navigation update of 32 agents on that floor, through the engine and as a bare
//   DetourCrowd update on the same navmesh;
// - enabling 20 tile obstacles (holes) at once on the 300-tile floor.
// The *Ratio benchmarks interleave both sides and report engine / bare as "ratio".
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <chrono>
#include <cmath>
#include <memory>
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
#include "platform/physics/BulletShapes.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

// Index of this file:
// [SECTION] The level, through the engine
// [SECTION] The same level, in bare Bullet
// [SECTION] Agents
// [SECTION] Obstacles

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kContestants = 32;
constexpr int kCrates = 50;
constexpr int kColumns = 20, kRows = 15;  // 300 hexagon tiles
constexpr float kHexRadius = 1.0f;
constexpr float kSpeed = 4.0f;

// Columns lie 1.5 radii apart and rows sqrt(3) radii apart; odd columns shift by half a row so
// that the hexagons interlock. Column 3, row 2 is at x = 4.5, z = 2 * 1.732 + 0.866 = 4.33.
Vec3 TileCentre(int col, int row) {
  const float dx = 1.5f * kHexRadius, dz = std::sqrt(3.0f) * kHexRadius;
  return {col * dx, 0.0f, row * dz + (col % 2 ? dz * 0.5f : 0.0f)};
}
// Lines of eight on the odd columns 3 to 17, in rows 2, 5, 8 and 11: contestant 9 gets column 5,
// row 5. A larger field needs care, since a fifth line would already stand on row 14, the last
// one.
Vec3 ContestantStart(int i) {
  return TileCentre(3 + (i % 8) * 2, 2 + (i / 8) * 3);
}
// Crates take even columns and contestants odd ones, so no crate starts inside a contestant. The
// lift of 0.25 m is half a crate's edge, which sets it on the floor's top at y = 0.
Vec3 CrateStart(int i) {
  return TileCentre(2 + (i % 10) * 2, 1 + (i / 10) * 3) + Vec3(0.5f, 0.25f, 0.4f);
}
/// Each contestant runs in a circle of 2 m radius through its start, all out of step: they
/// stay on the floor and keep bumping into crates and each other.
Vec3 RunVelocity(int i, int step, float vy) {
  // Turning at 2 rad/s while moving at 4 m/s gives the radius, 4 / 2 = 2 m. A lap takes about 3.14
  // s, or 188 steps, and neighbours in the list are 0.7 rad apart.
  const float a = 2.0f * step * kStep + i * 0.7f;
  // vy passes through unchanged: a constant here would wipe out what gravity and contacts did to
  // the vertical speed in the step before.
  return {-std::sin(a) * kSpeed, vy, std::cos(a) * kSpeed};
}

// [SECTION] The level, through the engine ---------------------------------------------------------

struct Level {
  // The vectors below hold plain pointers to objects created in this world; nothing here deletes
  // them, and they must not be used after it is gone.
  engine::World world;
  std::vector<engine::Rigidbody*> contestants;
  std::vector<GameObject*> tiles;
  std::vector<engine::NavMeshAgent*> agents;

  // Builds the floor, contestants and crates in the same places as BareLevel; a change to one side
  // must be made to the other, or the ratios compare different work.
  explicit Level(bool withAgents = false, bool withHoles = false) {
    GameObject* floor = world.CreateGameObject("Floor");
    floor->AddComponent<engine::NavMeshSurface>();
    // Columns outside, rows inside: the tile at (col, row) has index col * kRows + row in tiles,
    // the same numbering that Destination takes apart.
    for (int col = 0; col < kColumns; ++col) {
      for (int row = 0; row < kRows; ++row) {
        GameObject* tile = world.CreateGameObject("Hex", floor->transform());
        // Lowered by half its thickness of 0.5, so that the top face lies at y = 0, where
        // contestants and crates start.
        tile->transform()->set_position(TileCentre(col, row) - Vec3(0, 0.25f, 0));
        tile->transform()->set_localScale({2 * kHexRadius, 0.5f, 2 * kHexRadius});
        tile->AddComponent<engine::MeshCollider>()->set_mesh("hexagonalPrism");
        if (withHoles) {
          auto* hole = tile->AddComponent<engine::NavMeshObstacle>();
          hole->set_shape(engine::NavMeshObstacle::Shape::Cylinder);
          hole->set_radius(0.4f);
          // Holes start switched off, so the first bake sees a whole floor and the benchmark
          // decides which ones to cut.
          hole->set_enabled(false);
        }
        tiles.push_back(tile);
      }
    }
    for (int i = 0; i < kContestants; ++i) {
      GameObject* c = world.CreateGameObject("Contestant");
      c->transform()->set_position(ContestantStart(i));
      GameObject* model = world.CreateGameObject("Model", c->transform());
      // The collider sits on a child while the body sits on the parent, so the engine has to join
      // them across the hierarchy. The centre at height 1 matches the bare capsule.
      model->AddComponent<engine::CapsuleCollider>()->set_center({0, 1, 0});
      auto* body = c->AddComponent<engine::Rigidbody>();
      // Only turning about y stays free, as with the angular factor (0, 1, 0) on the bare side.
      body->set_freezeRotation(true, false, true);
      // A threshold of 0 keeps contestants awake; its bare counterpart is DISABLE_DEACTIVATION.
      body->set_sleepThreshold(0.0f);
      contestants.push_back(body);
      if (withAgents) agents.push_back(c->AddComponent<engine::NavMeshAgent>());
    }
    for (int i = 0; i < kCrates; ++i) {
      GameObject* crate = world.CreateGameObject("Crate");
      crate->transform()->set_position(CrateStart(i));
      crate->AddComponent<engine::BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
      crate->AddComponent<engine::Rigidbody>();
    }
    // Baking comes last, when all the tiles exist, and is skipped for the levels that only need
    // physics or geometry.
    if (withAgents || withHoles) world.GetSystem<engine::NavigationWorld>().Bake();
  }
  engine::PhysicsWorld& physics() { return world.GetSystem<engine::PhysicsWorld>(); }
  engine::NavigationWorld& navigation() { return world.GetSystem<engine::NavigationWorld>(); }

  // Velocities are set anew before each step, so collisions disturb a contestant's path but never
  // stop its run.
  void Step(int step) {
    for (int i = 0; i < kContestants; ++i) {
      contestants[i]->set_velocity(RunVelocity(i, step, contestants[i]->velocity().y));
    }
    physics().FixedStep(kStep);
  }
  // Collects the tiles' triangles in world space as input for the bare navmesh. Each tile is
  // closed as a piece of its own, beginning at the triangle index noted before its triangles were
  // appended.
  engine::NavMeshGeometry Geometry() const {
    engine::NavMeshGeometry g;
    for (GameObject* tile : tiles) {
      const size_t first = g.triangles.size();
      tile->GetComponent<engine::Collider>()->AppendWorldTriangles(g.vertices, g.triangles);
      g.EndPiece(first);
    }
    return g;
  }
};

// [SECTION] The same level, in bare Bullet --------------------------------------------------------

struct BareLevel {
  // The order of these members matters: the world keeps pointers to the four objects before it,
  // and the bodies use the shapes, so destruction in reverse order frees each user before what it
  // uses.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> contestants;

  // Adds one body whose frame is that of its shape: the shape's offset within the object is folded
  // into the body's pose instead of wrapping it in a compound. A mass of 0 makes the body static,
  // with no inertia, damping or sleeping thresholds to set.
  btRigidBody* Add(const engine::ColliderShape& description, const btTransform& objectPose,
                   float mass, const btVector3& angularFactor, bool neverSleep) {
    btTransform offset;
    shapes.push_back(engine::CreateBulletShape(description, offset));
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
    info.m_friction = 0.6f;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody* body = bodies.back().get();
    body->setWorldTransform(objectPose * offset);
    body->setInterpolationWorldTransform(objectPose * offset);  // else its first sweep starts at 0
    if (mass > 0) {
      body->setAngularFactor(angularFactor);
      body->setSleepingThresholds(0.1f, 0.1f);
      const float keep = 1.0f - 0.05f * kStep;  // angular drag 0.05
      // Bullet multiplies the spin by (1 - damping) ^ dt, whereas the drag wanted is a plain
      // factor per step. Raising keep to the power 1 / kStep undoes that: keep = 1 - 0.05 / 60 =
      // 0.99917, damping = 1 - keep ^ 60 = 0.0488, and each step then gives 0.99917 again.
      body->setDamping(0.0f, 1.0f - std::pow(keep, 1.0f / kStep));
    }
    world.addRigidBody(body);
    if (neverSleep) body->forceActivationState(DISABLE_DEACTIVATION);
    return body;
  }

  BareLevel() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_erp2 = 0.8f;
    // At a threshold of 0 even shallow overlaps are resolved by split impulses, which part the
    // bodies without adding to their velocity; m_erp2 sets the share of the overlap corrected per
    // step.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    // Shapes described exactly as the engine's colliders describe them.
    engine::World scratch;
    // The scratch world serves only to have a real collider describe the hexagon, scale included.
    // It lives until the constructor ends, past the last use of that description.
    GameObject* hex = scratch.CreateGameObject("Hex");
    hex->transform()->set_localScale({2 * kHexRadius, 0.5f, 2 * kHexRadius});
    auto* hull = hex->AddComponent<engine::MeshCollider>();
    hull->set_mesh("hexagonalPrism");
    const engine::ColliderShape tile = hull->Shape();
    // Only the kind and centre are set; the capsule's other measures are the defaults of
    // ColliderShape.
    engine::ColliderShape capsule;
    capsule.kind = engine::ColliderShape::Kind::Capsule;
    capsule.center = {0, 1, 0};
    engine::ColliderShape crate;
    crate.halfExtents = Vec3(0.25f);
    for (int col = 0; col < kColumns; ++col) {
      for (int row = 0; row < kRows; ++row) {
        Add(tile, engine::ToBt(TileCentre(col, row) - Vec3(0, 0.25f, 0), {1, 0, 0, 0}), 0.0f,
            {1, 1, 1}, false);
      }
    }
    for (int i = 0; i < kContestants; ++i) {
      contestants.push_back(
          Add(capsule, engine::ToBt(ContestantStart(i), {1, 0, 0, 0}), 1.0f, {0, 1, 0}, true));
    }
    for (int i = 0; i < kCrates; ++i)
      Add(crate, engine::ToBt(CrateStart(i), {1, 0, 0, 0}), 1.0f, {1, 1, 1}, false);
  }
  // The bodies are destroyed before the world, being declared after it, so they must leave it
  // first or it would be left with dangling pointers.
  ~BareLevel() {
    for (auto& b : bodies)
      world.removeRigidBody(b.get());
  }
  void Step(int step) {
    for (int i = 0; i < kContestants; ++i) {
      const float vy = contestants[i]->getLinearVelocity().y();
      contestants[i]->setLinearVelocity(engine::ToBt(RunVelocity(i, step, vy)));
    }
    // With 0 substeps Bullet advances exactly once by the time given, without its accumulator or
    // interpolation, which matches one FixedStep of the engine.
    world.stepSimulation(kStep, 0, kStep);
  }
};

// Two simulated seconds outside the timing, in which the crates settle and the contestants spread
// around their circles.
constexpr int kWarmUp = 120;
/// Ten simulated seconds: the level is measured over the same stretch of play on both sides.
constexpr int kMeasured = 600;

void BM_PhysicsStep(benchmark::State& state) {
  Level level;
  int step = 0;
  for (; step < kWarmUp; ++step)
    level.Step(step);
  for (auto _ : state)
    level.Step(step++);
  // Counted after the last step, so this is a sample of the final state and not an average.
  state.counters["pairs"] = level.physics().touchingPairCount();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured)->Repetitions(3);

void BM_BareBulletStep(benchmark::State& state) {
  BareLevel level;
  int step = 0;
  for (; step < kWarmUp; ++step)
    level.Step(step);
  for (auto _ : state)
    level.Step(step++);
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured)->Repetitions(3);

/// Times the engine's and the bare library's version of the same work in one loop, taking turns
/// at going first so that neither always finds the caches warm.
class Interleaved {
 public:
  explicit Interleaved(benchmark::State&) {}
  template <class EngineWork, class BareWork>
  void Run(EngineWork engine, BareWork bare) {
    // Even turns start with the engine, odd ones with the bare library; over an even number of
    // iterations each goes first equally often.
    if (turn_++ % 2 == 0) {
      engine_ += Time(engine);
      bare_ += Time(bare);
    } else {
      bare_ += Time(bare);
      engine_ += Time(engine);
    }
  }
  // To be called after the loop, when the iteration count is final. The ratio is one of totals, so
  // long steps weigh more than short ones: 0.06 s against 0.05 s over 600 iterations gives 100 us,
  // 83.3 us and 1.2.
  void Report(benchmark::State& state) const {
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engine_ / n * 1e6;
    state.counters["bare_us"] = bare_ / n * 1e6;
    state.counters["ratio"] = engine_ / bare_;
  }

 private:
  template <class Work>
  static double Time(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  long turn_ = 0;
  double engine_ = 0.0, bare_ = 0.0;
};

void BM_PhysicsStepRatio(benchmark::State& state) {
  Level level;
  BareLevel bare;
  int step = 0;
  for (; step < kWarmUp; ++step) {
    level.Step(step);
    bare.Step(step);
  }
  Interleaved timing(state);
  // The benchmark's own time column covers both sides together; the counters of Report hold the
  // separate figures.
  for (auto _ : state) {
    timing.Run([&] { level.Step(step); }, [&] { bare.Step(step); });
    // Advanced only after both sides have run, so that they get the same velocities whichever goes
    // first.
    ++step;
  }
  timing.Report(state);
}
BENCHMARK(BM_PhysicsStepRatio)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kMeasured)
    ->Repetitions(5);

// [SECTION] Agents --------------------------------------------------------------------------------

/// Destinations: tile centres in a fixed shuffled order, a different one for each agent.
Vec3 Destination(int agent, int leg) {
  // 101 shares no factor with 300, so an agent visits all the tiles before one repeats, and 37
  // likewise keeps the agents apart on the same leg. Agent 2 on leg 3 gets (74 + 303) % 300 = 77,
  // which is column 5, row 2.
  const int k = (agent * 37 + leg * 101) % (kColumns * kRows);
  return TileCentre(k / kRows, k % kRows);
}

struct AgentsOnEngine {
  Level level{true};
  // The parentheses matter: this is a vector of 32 zeros, while braces would list two elements.
  std::vector<int> legs = std::vector<int>(kContestants, 0);
  AgentsOnEngine() {
    for (int i = 0; i < kContestants; ++i)
      level.agents[i]->SetDestination(Destination(i, 0));
  }
  // Only navigation advances here, no physics step. An agent within 0.5 m of its goal, height
  // ignored, is sent on at once, so the crowd never comes to rest and the load stays even.
  void Update() {
    level.navigation().Tick(kStep);
    for (int i = 0; i < kContestants; ++i) {
      engine::NavMeshAgent* a = level.agents[i];
      if (engine::HorizontalLength(a->transform()->position() - a->destination()) < 0.5f) {
        a->SetDestination(Destination(i, ++legs[i]));
      }
    }
  }
};

struct AgentsOnDetour {
  std::unique_ptr<engine::TiledNavMesh> mesh;
  // Freed by the destructor's body, which runs before mesh is destroyed, so the crowd never
  // outlives the navmesh it points to.
  dtCrowd* crowd = dtAllocCrowd();
  std::vector<int> ids, legs;
  std::vector<Vec3> targets;

  explicit AgentsOnDetour(const engine::NavMeshGeometry& geometry) {
    mesh = engine::TiledNavMesh::Bake(geometry, engine::NavMeshSettings::Values{});
    crowd->init(256, 1.0f, mesh->navMesh());
    for (int i = 0; i < kContestants; ++i) {
      // The braces zero the fields not set below, such as the user data and the filter and
      // avoidance types.
      dtCrowdAgentParams p{};
      p.radius = 0.5f;
      p.height = 2.0f;
      p.maxAcceleration = 8.0f;
      p.maxSpeed = 3.5f;
      p.collisionQueryRange = 6.0f;
      p.pathOptimizationRange = 15.0f;
      p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                      DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
      p.separationWeight = 2.0f;
      Vec3 start;
      mesh->NearestPoint(ContestantStart(i), &start);
      // Detour reads three floats from this address, which relies on x, y and z lying next to each
      // other in Vec3. The slots of ids and targets must exist before Send uses them.
      ids.push_back(crowd->addAgent(&start.x, &p));
      legs.push_back(0);
      targets.push_back(Vec3(0.0f));
      Send(i, Destination(i, 0));
    }
  }
  ~AgentsOnDetour() { dtFreeCrowd(crowd); }
  // Detour wants a polygon and a point on it, so the target is snapped to the mesh first. The
  // snapped point is the one remembered, since arrival is measured against where the agent can
  // really go.
  void Send(int i, const Vec3& target) {
    dtPolyRef poly = 0;
    Vec3 onMesh;
    mesh->NearestPoint(target, &onMesh, &poly);
    crowd->requestMoveTarget(ids[i], poly, &onMesh.x);
    targets[i] = onMesh;
  }
  void Update() {
    crowd->update(kStep, nullptr);
    for (int i = 0; i < kContestants; ++i) {
      const float* p = crowd->getAgent(ids[i])->npos;
      if (engine::HorizontalLength(Vec3(p[0], p[1], p[2]) - targets[i]) < 0.5f) {
        Send(i, Destination(i, ++legs[i]));
      }
    }
  }
};

void BM_AgentsUpdate(benchmark::State& state) {
  AgentsOnEngine agents;
  for (int i = 0; i < kWarmUp; ++i)
    agents.Update();
  for (auto _ : state)
    agents.Update();
}
BENCHMARK(BM_AgentsUpdate)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured)->Repetitions(3);

void BM_BareDetourCrowdUpdate(benchmark::State& state) {
  // This level only lends its tiles' geometry; it is built without agents and so bakes no navmesh
  // of its own.
  Level level;
  AgentsOnDetour agents(level.Geometry());
  for (int i = 0; i < kWarmUp; ++i)
    agents.Update();
  for (auto _ : state)
    agents.Update();
}
BENCHMARK(BM_BareDetourCrowdUpdate)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kMeasured)
    ->Repetitions(3);

void BM_AgentsUpdateRatio(benchmark::State& state) {
  AgentsOnEngine engineAgents;
  AgentsOnDetour bareAgents(engineAgents.level.Geometry());
  for (int i = 0; i < kWarmUp; ++i) {
    engineAgents.Update();
    bareAgents.Update();
  }
  Interleaved timing(state);
  for (auto _ : state)
    timing.Run([&] { engineAgents.Update(); }, [&] { bareAgents.Update(); });
  timing.Report(state);
}
BENCHMARK(BM_AgentsUpdateRatio)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kMeasured)
    ->Repetitions(5);

// [SECTION] Obstacles -----------------------------------------------------------------------------

void BM_Enable20Obstacles(benchmark::State& state) {
  Level level(false, true);
  int round = 0;
  for (auto _ : state) {
    std::vector<engine::NavMeshObstacle*> holes;
    for (int k = 0; k < 20; ++k) {
      // 13 shares no factor with 300, so the 20 tiles of a round are all different: 0, 13, 26 and
      // so on to 247 in round 0. Each round starts 140 tiles further on, and the pattern repeats
      // after 15 rounds.
      const int tile = (round * 20 * 7 + k * 13) % (kColumns * kRows);
      holes.push_back(level.tiles[tile]->GetComponent<engine::NavMeshObstacle>());
    }
    for (auto* h : holes)
      h->set_enabled(true);
    level.navigation().Tick(0.0f);  // cuts the holes: the rebuilt tiles are ready at once
    state.PauseTiming();
    for (auto* h : holes)
      h->set_enabled(false);
    // Closes the holes while the clock is stopped; without this tick the repair would be charged
    // to the next round, which would also start on a damaged floor.
    level.navigation().Tick(0.0f);
    ++round;
    state.ResumeTiming();
  }
  state.counters["navmesh_tiles"] = level.navigation().tileCount();
}
BENCHMARK(BM_Enable20Obstacles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
