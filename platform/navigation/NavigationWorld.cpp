/*
 * Bakes the navmesh when a scene has loaded and then moves the agents over it with Detour's crowd.
 * Each enabled agent or obstacle has a record here that its component points back to, so both ends
 * must be cleared together. Tick cuts changed holes first, then re-places agents that code has
 * moved, advances the crowd, completes waiting paths and writes the results to the transforms.
 * Transform versions tell the system's own writes from those of other code. Points handed to
 * Detour are raised by the mesh's surface lift, and results are lowered by it again.
 */
#include "platform/navigation/NavigationWorld.h"

// Index of this file:
// [SECTION] Records and the world's parts
// [SECTION] Baking
// [SECTION] Obstacles
// [SECTION] Agents
// [SECTION] The frame
// [SECTION] Queries

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/data/Resources.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/TiledNavMesh.h"
#include "platform/physics/Collider.h"

namespace engine {

// [SECTION] Records and the world's parts -------------------------------------------------------

struct AgentRecord {
  NavMeshAgent* agent = nullptr;
  Transform* transform = nullptr;
  // Index of this record in Impl::agents, kept right by SwapRemove so that removal needs no
  // search.
  size_t slot = 0;
  int crowd = -1;         // index in the crowd; -1 while off the navmesh
  float maxSpeed = 0.0f;  // as given to the crowd: lowered to brake before the destination
  bool hasDestination = false;
  // The crowd's target has been dropped but the destination still stands: HasPath stays true and
  // the distance is measured in a straight line.
  bool arrived = false;
  Vec3 destination{0.0f};
  uint64_t version = 0;  // transform version after the agent last wrote it
};

struct ObstacleRecord {
  NavMeshObstacle* obstacle = nullptr;
  Transform* transform = nullptr;
  size_t slot = 0;
  dtObstacleRef ref = 0;  // the hole in the navmesh, 0 without one
  // Starts true, so the first ApplyObstacles cuts the hole at once instead of taking it for a
  // move.
  bool dirty = true;
  // Position, yaw and scale as of the last change acted on, not the current ones. Small moves are
  // measured against them and so add up: two steps of 0.06 m the same way make 0.12 m and count as
  // a move.
  Vec3 position{0.0f};
  float yaw = 0.0f;
  Vec3 scale{1.0f};
  uint64_t version = 0;
  bool moving = false;   // carving only while stationary, and moved lately: no hole
  double movedAt = 0.0;  // navigation clock of the last real move
};

namespace {

constexpr int kMaxAgents = 256;
// Detour sizes the crowd's neighbour grid and placement search from this radius.
constexpr float kMaxAgentRadius = 1.0f;
/// A hole follows its obstacle once it has moved this far (metres) or turned this much.
constexpr float kObstacleMoveThreshold = 0.1f;
constexpr float kObstacleTurnThreshold = 1.0f;
/// A destination this close to the current one is the same one: asking again every frame does
/// not search the path again.
constexpr float kSameDestination = 0.01f;
/// An agent this close to its destination (or its stopping distance) has arrived.
constexpr float kArrival = 0.05f;
/// Polygons of the longest path searched in full for a waiting agent: fewer than the 256 a
/// crowd's corridor holds.
constexpr int kMaxPathPolys = 255;

// Heading in degrees from -180 to 180: 0 when facing +Z, 90 when facing +X.
float Yaw(const Transform* t) {
  const Vec3 f = t->forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

// Removes and destroys r in constant time by moving the last record into its place, so the order
// of the list is not kept. With four records, removing slot 1 puts the record of slot 3 there and
// renumbers it.
template <class Record>
void SwapRemove(std::vector<std::unique_ptr<Record>>& list, Record* r) {
  // Read before the assignment below, which destroys r.
  const size_t slot = r->slot;
  if (slot + 1 != list.size()) {
    list[slot] = std::move(list.back());
    list[slot]->slot = slot;
  }
  list.pop_back();
}

}  // namespace

struct NavigationWorld::Impl {
  NavMeshSettings::Values settings;
  // Settings given by code win: Bake then leaves the config asset unread.
  bool settingsGiven = false;
  std::unique_ptr<TiledNavMesh> mesh;
  // Owned here and freed by hand. It works on the navmesh inside mesh, so it must go before mesh
  // does.
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  std::vector<std::unique_ptr<AgentRecord>> agents;
  std::vector<std::unique_ptr<ObstacleRecord>> obstacles;
  double clock = 0.0;        // seconds of navigation ticks, for obstacles that stand still
  uint64_t meshVersion = 0;  // of the navmesh's polygons
  bool unflushed = false;    // holes cut or mended since the last flush

  // CalculatePath walks only polygons whose flags include bit 1; agents' paths use the crowd's own
  // filter instead.
  Impl() { filter.setIncludeFlags(1); }
  // The body runs before the members are destroyed, so the crowd is gone before its navmesh.
  ~Impl() { dtFreeCrowd(crowd); }

  void Drop();
  void PlaceAgent(AgentRecord* a, const Vec3& at);
  void UnplaceAgent(AgentRecord* a);
  dtCrowdAgentParams ParamsOf(const NavMeshAgent* agent) const;
  void WriteTransform(AgentRecord* a, float dt);
  void ApplyObstacles();
  void Settle(ObstacleRecord* o);
  void CarveObstacle(ObstacleRecord* o);
  /// Detour heights to the surface's and back.
  Vec3 Surface(const Vec3& detour) const { return detour - kUp * mesh->surfaceLift(); }
  Vec3 Detour(const Vec3& surface) const { return surface + kUp * mesh->surfaceLift(); }
  // The navmesh point the agent should stand on, in Detour heights: the object's origin less
  // baseOffset, raised by the lift. Needs a mesh.
  Vec3 Feet(const AgentRecord* a) const {
    return Detour(a->transform->position() - kUp * a->agent->baseOffset());
  }
  void Brake(AgentRecord* a);
  // Null without a record, without a crowd or off the navmesh, so the queries below need just one
  // check.
  const dtCrowdAgent* CrowdAgent(const AgentRecord* a) const {
    return crowd && a && a->crowd >= 0 ? crowd->getAgent(a->crowd) : nullptr;
  }
  float RemainingDistance(const AgentRecord* a) const;
  void ServePaths();
  bool ServePath(dtCrowdAgent* ag);
};

NavigationWorld::NavigationWorld() : impl_(std::make_unique<Impl>()) {}

NavigationWorld::~NavigationWorld() = default;

// [SECTION] Baking ------------------------------------------------------------------------------

void NavigationWorld::Impl::Drop() {
  // Raised here as well as for holes, so that anyone who kept the old number sees that the
  // polygons are gone.
  ++meshVersion;
  // The indices die with the crowd, but the records stay, so that the next Bake can place the same
  // agents again.
  for (auto& a : agents)
    a->crowd = -1;
  // The hole references belong to the old mesh. Marking the records dirty makes the next bake cut
  // every carving obstacle afresh.
  for (auto& o : obstacles) {
    o->ref = 0;
    o->dirty = true;
  }
  dtFreeCrowd(crowd);
  crowd = nullptr;
  mesh.reset();
}

const NavMeshSettings::Values& NavigationWorld::settings() const {
  return impl_->settings;
}

// Takes effect at the next Bake; the present navmesh is left as it is.
void NavigationWorld::set_settings(const NavMeshSettings::Values& settings) {
  impl_->settings = settings;
  impl_->settingsGiven = true;
}

namespace {

/// The content error of a walkable surface the tile cache cannot hold, naming its object.
[[noreturn]] void TooLarge(const GameObject* object, const Vec3& min, const Vec3& max) {
  // Built from the object up to its root by putting each parent in front: Floor below Level gives
  // "/Level/Floor".
  std::string path;
  for (const GameObject* o = object; o; o = o->parentObject())
    path = "/" + o->name() + path;
  const World* world = World::TryCurrent();
  const std::string scene = world ? world->activeSceneName() : std::string();
  throw ContentError("scenes/" + scene + ".json", path,
                     fmt::format("NavMeshSurface: the walkable surface spans {:g} by {:g} m, too "
                                 "large for the navigation tile cache (at most {} tiles)",
                                 max.x - min.x, max.z - min.z, TiledNavMesh::kMaxTileSlots));
}

/// The box of the pieces from first on.
void BoxOf(const NavMeshGeometry& geometry, size_t first, Vec3& min, Vec3& max) {
  // Needs at least one piece from first on; both callers return early when there is none.
  min = geometry.pieces[first].min;
  max = geometry.pieces[first].max;
  for (size_t i = first; i < geometry.pieces.size(); ++i) {
    min = glm::min(min, geometry.pieces[i].min);
    max = glm::max(max, geometry.pieces[i].max);
  }
}

void CheckSurfaceSize(const NavMeshSurface& surface, const NavMeshGeometry& geometry,
                      size_t firstPiece, const NavMeshSettings::Values& settings) {
  // A surface can add no pieces, for instance when it is nested in another one that has already
  // taken its colliders.
  if (firstPiece >= geometry.pieces.size()) return;
  Vec3 min, max;
  BoxOf(geometry, firstPiece, min, max);
  if (TiledNavMesh::TileSlotsNeeded(min, max, settings) <= TiledNavMesh::kMaxTileSlots) return;
  TooLarge(surface.gameObject(), min, max);
}

/// Surfaces each small enough can still lie too far apart: the one farthest out is named.
void CheckTotalSize(const NavMeshGeometry& geometry, const NavMeshSettings::Values& settings) {
  if (geometry.pieces.empty()) return;
  Vec3 min, max;
  BoxOf(geometry, 0, min, max);
  if (TiledNavMesh::TileSlotsNeeded(min, max, settings) <= TiledNavMesh::kMaxTileSlots) return;
  const Vec3 centre = (min + max) * 0.5f;
  const GameObject* farthest = nullptr;
  // Below any distance, so that a lone surface right at the centre is still picked.
  float best = -1.0f;
  for (NavMeshSurface* surface : FindObjectsOfType<NavMeshSurface>()) {
    const float d = glm::length(surface->transform()->position() - centre);
    if (d > best) {
      best = d;
      farthest = surface->gameObject();
    }
  }
  TooLarge(farthest, min, max);
}

/// Obstacle slots for the scene: one for every obstacle in it, switched on or not, and room
/// for 1024 more that code and pools may bring.
int ObstacleSlots() {
  const int inScene = static_cast<int>(FindObjectsOfType<NavMeshObstacle>(true).size());
  // With 200 obstacles in the scene this asks for 1224 slots, unless the cap is lower.
  return std::min(inScene + 1024, TiledNavMesh::kMaxObstacles);
}

}  // namespace

// Replaces the navmesh and the crowd. Returns false when no mesh comes out of it, leaving agents
// off the navmesh, and throws a ContentError when the surfaces are too large.
bool NavigationWorld::Bake() {
  Impl& m = *impl_;
  if (!m.settingsGiven) {
    if (const NavMeshSettings* asset = Resources::Load<NavMeshSettings>("NavMeshSettings")) {
      m.settings = asset->values;
    }
  }
  NavMeshGeometry geometry;
  // Nested surfaces find the same colliders; each one must enter the geometry once.
  std::set<const Collider*> taken;
  for (NavMeshSurface* surface : FindObjectsOfType<NavMeshSurface>()) {
    const size_t firstPiece = geometry.pieces.size();
    for (Collider* c : surface->gameObject()->GetComponentsInChildren<Collider>()) {
      if (!c->isActiveAndEnabled() || c->isTrigger() || c->attachedRigidbody()) continue;
      if (!taken.insert(c).second) continue;
      // The triangles appended from here on form this collider's piece, whose box the size checks
      // use.
      const size_t first = geometry.triangles.size();
      c->AppendWorldTriangles(geometry.vertices, geometry.triangles);
      geometry.EndPiece(first);
    }
    CheckSurfaceSize(*surface, geometry, firstPiece, m.settings);
  }
  CheckTotalSize(geometry, m.settings);
  // Only after the size checks: if one of them throws, the old navmesh and crowd are still in
  // place.
  m.Drop();
  m.mesh = TiledNavMesh::Bake(geometry, m.settings, ObstacleSlots());
  if (!m.mesh) return false;
  m.crowd = dtAllocCrowd();
  m.crowd->init(kMaxAgents, kMaxAgentRadius, m.mesh->navMesh());
  // Obstacles come before agents, so that agents look for their nearest point after the holes have
  // been applied.
  m.ApplyObstacles();
  // Placing clears the destination, so agents must be sent again after a bake.
  for (auto& a : m.agents)
    m.PlaceAgent(a.get(), m.Feet(a.get()));
  return true;
}

void NavigationWorld::SetBakeDirectory(const std::string& directory) {
  TiledNavMesh::SetBakeDirectory(directory);
}

bool NavigationWorld::hasNavMesh() const {
  return impl_->mesh != nullptr;
}

int NavigationWorld::tileCount() const {
  return impl_->mesh ? impl_->mesh->tileCount() : 0;
}

uint64_t NavigationWorld::navMeshVersion() const {
  return impl_->meshVersion;
}

void NavigationWorld::SceneLoaded() {
  Bake();
}

void NavigationWorld::SceneUnloading() {
  impl_->Drop();
}

// [SECTION] Obstacles ---------------------------------------------------------------------------

void NavigationWorld::AddObstacle(NavMeshObstacle* obstacle) {
  if (obstacle->record_) return;
  auto r = std::make_unique<ObstacleRecord>();
  r->obstacle = obstacle;
  // No hole is cut here: the new record is dirty and the next ApplyObstacles takes it up.
  r->transform = obstacle->transform();
  r->slot = impl_->obstacles.size();
  obstacle->record_ = r.get();
  impl_->obstacles.push_back(std::move(r));
}

void NavigationWorld::RemoveObstacle(NavMeshObstacle* obstacle) {
  ObstacleRecord* r = obstacle->record_;
  if (!r) return;
  // Cleared before SwapRemove destroys the record, so that the component never points at a dead
  // one.
  obstacle->record_ = nullptr;
  if (impl_->mesh && r->ref) {
    impl_->mesh->Remove(r->ref);
    // Lets the next ApplyObstacles raise the version, although this record will be gone by then.
    impl_->unflushed = true;
  }
  SwapRemove(impl_->obstacles, r);
}

void NavigationWorld::ObstacleChanged(NavMeshObstacle* obstacle) {
  if (obstacle->record_) obstacle->record_->dirty = true;
}

void NavigationWorld::Impl::CarveObstacle(ObstacleRecord* o) {
  const NavMeshObstacle* ob = o->obstacle;
  const Transform* t = o->transform;
  // A mirrored object has negative scale, while the sizes of a hole must not be negative.
  const Vec3 scale = glm::abs(t->lossyScale());
  const Vec3 centre = t->TransformPoint(ob->center());
  if (ob->shape() == NavMeshObstacle::Shape::Box) {
    // The box is passed by its half extents: a size of 2 at scale 3 gives 3 each way from the
    // centre.
    o->ref = mesh->AddBox(centre, ob->size() * scale * 0.5f, Yaw(t));
  } else {
    const float height = ob->height() * scale.y;
    // The cylinder is passed by its base: centred at height 1 and 2 high, it starts at 0. The
    // larger of the two horizontal scales is used, so that the round hole covers a stretched
    // object.
    o->ref = mesh->AddCylinder(centre - kUp * (height * 0.5f),
                               ob->radius() * std::max(scale.x, scale.z), height);
  }
}

void NavigationWorld::Impl::Settle(ObstacleRecord* o) {
  // With a wait of 0.5 s and the last real move at clock 10.0, the hole returns at the first tick
  // from 10.5 on. Marking it dirty makes ApplyObstacles cut it rather than see another move.
  if (!o->moving || clock - o->movedAt < o->obstacle->timeToStationary()) return;
  o->moving = false;
  o->dirty = true;  // no real move for long enough: cut the hole where it stands
}

void NavigationWorld::Impl::ApplyObstacles() {
  if (!mesh) return;
  for (auto& owned : obstacles) {
    ObstacleRecord* o = owned.get();
    const uint64_t version = o->transform->worldVersion();
    Settle(o);
    // The cheap way out for an obstacle at rest: neither its settings nor its transform changed.
    if (!o->dirty && version == o->version) continue;
    o->version = version;
    const Vec3 position = o->transform->position();
    const float yaw = Yaw(o->transform);
    const Vec3 scale = o->transform->lossyScale();
    if (!o->dirty) {
      // Moved by code: follow only a real move, so that a jittering obstacle does not rebuild
      // its tiles every frame.
      float turn = std::abs(yaw - o->yaw);
      // Takes the short way round: yaws of 179 and -179 differ by 358, which becomes 2 degrees.
      turn = std::min(turn, 360.0f - turn);
      if (glm::length(position - o->position) < kObstacleMoveThreshold &&
          turn < kObstacleTurnThreshold && glm::length(scale - o->scale) < 1e-4f) {
        continue;
      }
    }
    // True for a change of the transform alone. A first cut, a changed setting or the end of the
    // wait arrives dirty and cuts at once, even with carveOnlyStationary.
    const bool moved = !o->dirty;
    o->dirty = false;
    o->position = position;
    o->yaw = yaw;
    o->scale = scale;
    // The old hole goes first in each case, whether a new one follows now, later or not at all.
    if (o->ref) {
      mesh->Remove(o->ref);
      o->ref = 0;
      unflushed = true;
    }
    if (moved && o->obstacle->carveOnlyStationary()) {
      // On the move: no hole until it stands still again.
      o->moving = true;
      // Each further real move starts the wait again; jitter below the thresholds does not get
      // this far.
      o->movedAt = clock;
      continue;
    }
    o->moving = false;
    // With carving off the pose is still recorded, so that later moves are measured from here.
    if (!o->obstacle->carving()) continue;
    CarveObstacle(o);
    unflushed = true;
  }
  // Rises once per call, however many holes changed, and also for holes of obstacles removed since
  // the last call.
  if (unflushed) ++meshVersion;
  unflushed = false;
  mesh->Flush();
}

// [SECTION] Agents -------------------------------------------------------------------------------

dtCrowdAgentParams NavigationWorld::Impl::ParamsOf(const NavMeshAgent* agent) const {
  dtCrowdAgentParams p{};
  p.radius = agent->radius();
  p.height = agent->height();
  p.maxAcceleration = agent->acceleration();
  p.maxSpeed = agent->speed();
  // A radius of 0.5 looks 6 m ahead for neighbours and 15 m for shortcuts. The floor of 0.1 keeps
  // these at 1.2 m and 3 m for an agent of radius 0.
  p.collisionQueryRange = std::max(agent->radius(), 0.1f) * 12.0f;
  p.pathOptimizationRange = std::max(agent->radius(), 0.1f) * 30.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = 0;
  p.separationWeight = 2.0f;
  return p;
}

// Takes the agent out of the crowd and adds it anew at the navmesh point nearest to at, given in
// Detour heights. Its velocity, path and destination are lost; callers that want the destination
// back must save it first.
void NavigationWorld::Impl::PlaceAgent(AgentRecord* a, const Vec3& at) {
  UnplaceAgent(a);
  a->hasDestination = false;
  a->arrived = false;
  if (!mesh) return;
  Vec3 onMesh;
  if (!mesh->NearestPoint(at, &onMesh)) return;
  const dtCrowdAgentParams params = ParamsOf(a->agent);
  a->crowd = crowd->addAgent(&onMesh.x, &params);
  a->maxSpeed = params.maxSpeed;
  // The crowd gives -1 when all its slots are taken. The object then stays where it is and the
  // agent counts as off the navmesh.
  if (a->crowd < 0) {
    Log::Errorf("NavMeshAgent on '{}': more than {} agents", a->agent->gameObject()->name(),
                kMaxAgents);
    return;
  }
  a->transform->set_position(Surface(onMesh) + kUp * a->agent->baseOffset());
  // Remembers the version of this write, or the next Tick would take it for a move by other code
  // and place the agent again.
  a->version = a->transform->worldVersion();
}

void NavigationWorld::Impl::UnplaceAgent(AgentRecord* a) {
  if (crowd && a->crowd >= 0) crowd->removeAgent(a->crowd);
  a->crowd = -1;
}

void NavigationWorld::AddAgent(NavMeshAgent* agent) {
  if (agent->record_) return;
  auto r = std::make_unique<AgentRecord>();
  r->agent = agent;
  r->transform = agent->transform();
  r->slot = impl_->agents.size();
  agent->record_ = r.get();
  // Taken before the move, which leaves r empty.
  AgentRecord* raw = r.get();
  impl_->agents.push_back(std::move(r));
  // Without a navmesh the agent just waits in the list, and the next Bake places it.
  if (impl_->mesh) impl_->PlaceAgent(raw, impl_->Feet(raw));
}

void NavigationWorld::RemoveAgent(NavMeshAgent* agent) {
  AgentRecord* r = agent->record_;
  if (!r) return;
  agent->record_ = nullptr;
  // Must come before SwapRemove, since it reads the crowd index from the record.
  impl_->UnplaceAgent(r);
  SwapRemove(impl_->agents, r);
}

void NavigationWorld::AgentChanged(NavMeshAgent* agent) {
  AgentRecord* r = agent->record_;
  if (!r || r->crowd < 0) return;
  const dtCrowdAgentParams params = impl_->ParamsOf(agent);
  impl_->crowd->updateAgentParameters(r->crowd, &params);
  // This lifts any braking limit for the moment; Brake sets it again after the next crowd update.
  r->maxSpeed = params.maxSpeed;
}

bool NavigationWorld::SetDestination(NavMeshAgent* agent, const Vec3& target) {
  Impl& m = *impl_;
  AgentRecord* r = agent->record_;
  if (!r || r->crowd < 0) return false;
  Vec3 onMesh;
  dtPolyRef poly = 0;
  if (!m.mesh->NearestPoint(m.Detour(target), &onMesh, &poly)) return false;
  // Also holds after arrival: asking for the same point again leaves the agent arrived.
  if (r->hasDestination && glm::length(m.Surface(onMesh) - r->destination) < kSameDestination) {
    return true;
  }
  // The record is changed only once the crowd has accepted the request, so a refusal keeps the old
  // destination.
  if (!m.crowd->requestMoveTarget(r->crowd, poly, &onMesh.x)) return false;
  r->hasDestination = true;
  r->arrived = false;
  r->destination = m.Surface(onMesh);
  return true;
}

bool NavigationWorld::Warp(NavMeshAgent* agent, const Vec3& position) {
  Impl& m = *impl_;
  Vec3 onMesh;
  const bool found =
      m.mesh && m.mesh->NearestPoint(m.Detour(position - kUp * agent->baseOffset()), &onMesh);
  if (AgentRecord* r = agent->record_; r && found) {
    // Also writes the transform. The result is still false if the crowd has no slot free.
    m.PlaceAgent(r, onMesh);
    return r->crowd >= 0;
  }
  // Reached by a disabled agent, or when no navmesh is near. In the second case an agent that was
  // on the navmesh is taken off by the next Tick, which sees the changed transform and searches
  // near its feet.
  agent->transform()->set_position(found ? m.Surface(onMesh) + kUp * agent->baseOffset()
                                         : position);
  return found;
}

void NavigationWorld::ResetPath(NavMeshAgent* agent) {
  AgentRecord* r = agent->record_;
  if (!r) return;
  if (r->crowd >= 0) impl_->crowd->resetMoveTarget(r->crowd);
  r->hasDestination = false;
  r->arrived = false;
}

bool NavigationWorld::IsOnNavMesh(const NavMeshAgent* agent) const {
  const dtCrowdAgent* ag = impl_->CrowdAgent(agent->record_);
  // Being in the crowd is not enough: Detour marks an agent invalid when it loses the polygon
  // below it and finds none nearby.
  return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavigationWorld::PathPending(const NavMeshAgent* agent) const {
  const dtCrowdAgent* ag = impl_->CrowdAgent(agent->record_);
  if (!ag || !agent->record_->hasDestination || agent->record_->arrived) return false;
  return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavigationWorld::HasPath(const NavMeshAgent* agent) const {
  const AgentRecord* r = agent->record_;
  const dtCrowdAgent* ag = impl_->CrowdAgent(r);
  if (!ag || !r->hasDestination) return false;
  // On arrival the crowd's target is reset and no longer valid, so the flag has to answer for it.
  return r->arrived || ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

float NavigationWorld::Impl::RemainingDistance(const AgentRecord* a) const {
  const dtCrowdAgent* ag = CrowdAgent(a);
  if (!ag || !a->hasDestination) return 0.0f;
  Vec3 from = Surface(Vec3(ag->npos[0], ag->npos[1], ag->npos[2]));
  if (a->arrived || ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
    // Still searching: infinity keeps callers that compare with a small distance from thinking the
    // agent is there.
    if (!a->arrived && ag->targetState != DT_CROWDAGENT_TARGET_FAILED) {
      return std::numeric_limits<float>::infinity();
    }
    return glm::length(a->destination - from);
  }
  float total = 0.0f;
  bool reachedEnd = false;
  // The crowd knows just the next few corners. With corners 3 m and then 4 m on, and the
  // destination 5 m past the last, the result is 12 m; beyond the known corners it is a straight
  // line, so a winding path can be longer.
  for (int i = 0; i < ag->ncorners; ++i) {
    const Vec3 corner =
        Surface({ag->cornerVerts[3 * i], ag->cornerVerts[3 * i + 1], ag->cornerVerts[3 * i + 2]});
    total += glm::length(corner - from);
    from = corner;
    // Set on the corner where the path ends. A partial path ends short of the destination, and the
    // gap must not be added, or the agent would never count as arrived there.
    reachedEnd = (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
  }
  if (!reachedEnd) total += glm::length(a->destination - from);
  return total;
}

float NavigationWorld::RemainingDistance(const NavMeshAgent* agent) const {
  return impl_->RemainingDistance(agent->record_);
}

Vec3 NavigationWorld::Velocity(const NavMeshAgent* agent) const {
  const dtCrowdAgent* ag = impl_->CrowdAgent(agent->record_);
  return ag ? Vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : Vec3(0.0f);
}

Vec3 NavigationWorld::Destination(const NavMeshAgent* agent) const {
  const AgentRecord* r = agent->record_;
  if (r && r->hasDestination) return r->destination;
  // Works without a record too, giving the point below the object's origin at surface height.
  return agent->transform()->position() - kUp * agent->baseOffset();
}

// [SECTION] The frame ---------------------------------------------------------------------------

void NavigationWorld::Impl::WriteTransform(AgentRecord* a, float dt) {
  const dtCrowdAgent* ag = crowd->getAgent(a->crowd);
  const NavMeshAgent* agent = a->agent;
  const Vec3 position =
      Surface(Vec3(ag->npos[0], ag->npos[1], ag->npos[2])) + kUp * agent->baseOffset();
  Transform* t = a->transform;
  Quat rotation = t->rotation();
  // The vertical part is dropped, so that an agent on a slope stays upright.
  const Vec3 heading(ag->vel[0], 0.0f, ag->vel[2]);
  // Below 0.05 m/s the direction is mostly noise, and a standing agent would twitch. At 120
  // degrees per second, a step of 0.02 s turns it by at most 2.4 degrees.
  if (agent->updateRotation() && glm::length(heading) > 0.05f) {
    rotation = RotateTowards(rotation, LookRotation(heading), agent->angularSpeed() * dt);
  }
  t->SetPositionAndRotation(position, rotation);
  a->version = t->worldVersion();
}

void NavigationWorld::Tick(float dt) {
  Impl& m = *impl_;
  m.clock += dt;
  m.ApplyObstacles();
  if (!m.crowd) return;
  for (auto& owned : m.agents) {
    AgentRecord* a = owned.get();
    if (a->crowd < 0 || a->transform->worldVersion() == a->version) continue;
    // Moved by code (a respawn, a platform it stands on): the agent goes where it was put.
    const dtCrowdAgent* ag = m.crowd->getAgent(a->crowd);
    const Vec3 feet = m.Feet(a);
    // The version also changes when only the rotation did. If the feet are within 1 mm of the
    // crowd's position, the new version is accepted and the path and speed are kept.
    if (glm::length(feet - Vec3(ag->npos[0], ag->npos[1], ag->npos[2])) < 1e-3f) {
      a->version = a->transform->worldVersion();
      continue;
    }
    // Saved because PlaceAgent clears both. An agent that had arrived is not sent back to its old
    // destination.
    const bool hadDestination = a->hasDestination && !a->arrived;
    const Vec3 destination = a->destination;
    m.PlaceAgent(a, feet);
    if (hadDestination) SetDestination(a->agent, destination);
  }
  // With time stopped, holes and moved agents have still been brought up to date; only the walking
  // waits.
  if (dt <= 0.0f) return;
  m.crowd->update(dt, nullptr);
  m.ServePaths();
  for (auto& owned : m.agents) {
    AgentRecord* a = owned.get();
    if (a->crowd < 0) continue;
    m.WriteTransform(a, dt);
    // Comes after the crowd's update, so the new limit counts from the next one.
    m.Brake(a);
  }
}

void NavigationWorld::Impl::ServePaths() {
  // The crowd searches the paths it could not find at once through one shared queue: eight
  // requests at a time and a hundred search steps a frame for all of them, so when a whole
  // field asks at once (a start, or holes cut across their paths) the last agents wait a second
  // or more with no path. Every request left waiting after the crowd's update is searched here
  // in full instead; the agent follows it from the next update.
  for (auto& owned : agents) {
    AgentRecord* a = owned.get();
    if (a->crowd < 0) continue;
    dtCrowdAgent* ag = crowd->getEditableAgent(a->crowd);
    if (!ag || !ag->active) continue;
    if (ag->targetState != DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE &&
        ag->targetState != DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
      continue;
    }
    // A failure needs no handling: the request stays in the crowd's queue and is served there or
    // tried again next tick.
    ServePath(ag);
  }
}

bool NavigationWorld::Impl::ServePath(dtCrowdAgent* ag) {
  dtNavMeshQuery* query = mesh->query();
  // The agent's own crowd filter, so that the path found here holds by the same rules the crowd
  // later checks it with.
  const dtQueryFilter* crowdFilter = crowd->getFilter(ag->params.queryFilterType);
  const dtPolyRef start = ag->corridor.getFirstPoly();
  if (!query->isValidPolyRef(start, crowdFilter) ||
      !query->isValidPolyRef(ag->targetRef, crowdFilter)) {
    return false;  // the crowd mends its corridor or its target first
  }
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  const dtStatus status = query->findPath(start, ag->targetRef, ag->npos, ag->targetPos,
                                          crowdFilter, polys, &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return false;
  float end[3];
  // The last polygon differs from the target's when the target cannot be reached or the path fills
  // the whole buffer. The path then ends at the point of that last polygon closest to the target.
  const bool reached = polys[count - 1] == ag->targetRef;
  if (reached) {
    dtVcopy(end, ag->targetPos);
  } else if (dtStatusFailed(
                 query->closestPointOnPoly(polys[count - 1], ag->targetPos, end, nullptr))) {
    return false;
  }
  // As the crowd does with a path of its own queue: a new corridor, the old walls forgotten.
  ag->corridor.setCorridor(end, polys, count);
  ag->boundary.reset();
  ag->partial = !reached;
  ag->targetState = DT_CROWDAGENT_TARGET_VALID;
  ag->targetPathqRef = DT_PATHQ_INVALID;  // what the queue finds for it is never collected
  // The crowd's delay before it plans again counts from this path on.
  ag->targetReplanTime = 0.0f;
  return true;
}

void NavigationWorld::Impl::Brake(AgentRecord* a) {
  const NavMeshAgent* agent = a->agent;
  float allowed = agent->speed();
  if (a->hasDestination && !a->arrived &&
      crowd->getAgent(a->crowd)->targetState == DT_CROWDAGENT_TARGET_VALID) {
    const float left = RemainingDistance(a) - agent->stoppingDistance();
    // Negative once inside the stopping distance, which also counts as arrival; the square root
    // below thus gets only positive lengths.
    if (left <= kArrival) {
      crowd->resetMoveTarget(a->crowd);
      a->arrived = true;
    } else {
      // Slow down in time to stop where the path ends (or the stopping distance before it).
      allowed = std::min(allowed, std::sqrt(2.0f * agent->acceleration() * left));
    }
  }
  // Skips changes too small to matter. After arrival or a reset path, the limit returns to the
  // full speed here.
  if (std::abs(allowed - a->maxSpeed) < 0.01f) return;
  dtCrowdAgentParams params = ParamsOf(agent);
  params.maxSpeed = allowed;
  crowd->updateAgentParameters(a->crowd, &params);
  a->maxSpeed = allowed;
}

void NavigationWorld::AfterRoutines() {
  Tick(Time::deltaTime());
}

// [SECTION] Queries -------------------------------------------------------------------------------

bool NavigationWorld::SamplePosition(const Vec3& p, Vec3* onMesh) const {
  const Impl& m = *impl_;
  Vec3 found;
  if (!m.mesh || !m.mesh->NearestPoint(m.Detour(p), &found)) return false;
  if (onMesh) *onMesh = m.Surface(found);
  return true;
}

bool NavigationWorld::SamplePosition(const Vec3& p, float reach, Vec3* onMesh) const {
  const Impl& m = *impl_;
  Vec3 found;
  // The reach widens the search sideways only; up and down it stays at the baked agent height.
  const Vec3 extents(reach, m.settings.agentHeight, reach);
  if (!m.mesh || !m.mesh->NearestPoint(m.Detour(p), extents, &found)) return false;
  // The output may be null for a caller that only wants to know whether there is navmesh.
  if (onMesh) *onMesh = m.Surface(found);
  return true;
}

bool NavigationWorld::CalculatePath(const Vec3& from, const Vec3& to,
                                    std::vector<Vec3>* corners) const {
  const Impl& m = *impl_;
  if (!m.mesh) return false;
  Vec3 start, end;
  dtPolyRef startPoly = 0, endPoly = 0;
  if (!m.mesh->NearestPoint(m.Detour(from), &start, &startPoly) ||
      !m.mesh->NearestPoint(m.Detour(to), &end, &endPoly)) {
    return false;
  }
  constexpr int kMaxPolys = 512;
  dtPolyRef polys[kMaxPolys];
  int count = 0;
  dtNavMeshQuery* query = m.mesh->query();
  // Stricter than an agent's own path: one that stops short of the end polygon, or needs more than
  // 512 polygons, counts as none.
  if (dtStatusFailed(query->findPath(startPoly, endPoly, &start.x, &end.x, &m.filter, polys, &count,
                                     kMaxPolys)) ||
      count == 0 || polys[count - 1] != endPoly) {
    return false;
  }
  float points[kMaxPolys * 3];
  int pointCount = 0;
  // Pulls the path tight through the polygons, leaving the start, the turns and the end.
  query->findStraightPath(&start.x, &end.x, polys, count, points, nullptr, nullptr, &pointCount,
                          kMaxPolys);
  // The list is replaced only on success; after a false return it still holds what the caller put
  // in.
  if (corners) {
    corners->clear();
    for (int i = 0; i < pointCount; ++i) {
      corners->push_back(m.Surface({points[3 * i], points[3 * i + 1], points[3 * i + 2]}));
    }
  }
  return true;
}

}  // namespace engine
