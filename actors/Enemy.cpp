#include "actors/Enemy.h"

// Index of this file:
// [SECTION] Identity and behaviour
// [SECTION] The frame
// [SECTION] Way points
// [SECTION] Hexagon floors
// [SECTION] Knock-down and the hand-over
// [SECTION] Helpers

#include "actors/Character.h"
#include "actors/EnemyManager.h"
#include "actors/IHexTile.h"
#include "actors/IWayStop.h"
#include "actors/LevelError.h"
#include "actors/WayPath.h"
#include "foundation/Delegate.h"
#include "foundation/GizmosSimulator.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Label.h"
#include "rules/RuleManager.h"

HR_REGISTER_COMPONENT(Enemy, "Enemy")

namespace {

/// Ground under a walking bot: a way-point bot walks only with floor this close below its
/// ray's start (1 m above its feet).
constexpr float kWalkRay = 1.5f;
/// A hexagon-floor bot falls when there is no floor this close below its ray's start.
constexpr float kFallRay = 2.0f;
/// Agents stop up to 5 cm short of their destination: a bot that close in z has passed its
/// target.
constexpr float kArrivalSlack = 0.1f;
/// A hexagon-floor bot this close (horizontally, metres) to its target picks a new one.
constexpr float kHexArrival = 2.0f;
/// Lift of a hexagon target above the tile (metres).
constexpr float kHexTargetLift = 0.0125f;
/// The agent speed of hexagon-floor bots (m/s).
constexpr float kHexSpeed = 25.0f;
/// A bot that moved no more than this (metres) between two stuck tests is stuck.
constexpr float kStuckDistance = 0.01f;
constexpr float kGroundCheckRadius = 0.5f;
/// A bot up on ground off the navmesh looks this far (metres, across) for navmesh to walk to.
constexpr float kReturnReach = 30.0f;
/// Walking pace back onto the navmesh (m/s).
constexpr float kReturnSpeed = 3.5f;

IHexTile* TileOf(const engine::Collider* collider) {
  return collider ? collider->gameObject()->GetComponent<IHexTile>() : nullptr;
}

}  // namespace

// [SECTION] Identity and behaviour ------------------------------------------------------------

void Enemy::LoadInfo(int id, const CharacterInfo& characterInfo) {
  qualifiedId = id;
  info = characterInfo;
  if (engine::Label* label = playerName.get()) {
    label->text = info.name;
    label->color = info.playerColor;
  }
}

void Enemy::LoadBehaviour(EnemyMoveType move, EnemyPhysicType physic, bool dependOnZ) {
  moveType = move;
  physicType = physic;
  zDepend = dependOnZ;
  engine::NavMeshAgent* agent = gameObject()->GetComponentInParent<engine::NavMeshAgent>();
  if (!agent) return;
  if (moveType == EnemyMoveType::Waypoint) {
    const EnemyManager* manager = EnemyManager::instance.get();
    agent->set_speed(agent->speed() + (manager ? manager->boostSpeed : 0.0f));
  } else {
    agent->set_speed(kHexSpeed);
  }
}

// [SECTION] The frame --------------------------------------------------------------------------

void Enemy::Start() {
  if (engine::Rigidbody* rigidbody = body()) rigidbody->set_sleepThreshold(0.0f);
  navmesh = gameObject()->GetComponentInChildren<engine::NavMeshAgent>();
  SetSpeed(0.0f);
  // The name label stands just above the head: its NameTag places it once the model is in.
  if (moveType == EnemyMoveType::HexFloor) {
    // The floor's layers set themselves up before their first frame; ask a little later.
    engine::Ref<Enemy> self(this);
    Tavi::Delegate::Schedule(this, 0.25f, [self] {
      if (self) self->ChooseHexDestination();
    });
  } else {
    PickNextWayPoint();
  }
}

void Enemy::Update() {
  if (isEliminated || isQualified || isBlockControl) {
    SetAgent(false);
    SetSpeed(0.0f);
    return;
  }
  const RuleManager* rules = RuleManager::instance.get();
  if (rules && !rules->isGameStarted()) {
    SetSpeed(0.0f);
    return;
  }
  if (isAtWayStop) return;  // the stop steers
  if (isReturningToMesh) {
    WalkBackToMesh();
    if (isReturningToMesh) return;
  }
  if (moveType == EnemyMoveType::HexFloor) {
    FallOutCheck();
  } else {
    MoveToWayPoint();
    UpdateWayPoint();
  }
}

void Enemy::LateUpdate() {
  if (isBlockControl || physicType != EnemyPhysicType::BaseOnVelocity) return;
  HandOver();
}

// [SECTION] Way points -------------------------------------------------------------------------

void Enemy::PickNextWayPoint() {
  WayPath* path = WayPath::instance.get();
  if (!path) {  // a level without a way network: nowhere to go
    targetPoint = transform()->position();
    return;
  }
  WayPoint* point = path->Item(wayId)->GetRandomWayPoint();
  curWp = point;
  targetPoint = point->GetRandomPosition();
}

void Enemy::SetNewWayId(int index) {
  wayId = index;
  PickNextWayPoint();
  SendAgent();
}

void Enemy::MoveToWayPoint() {
  if (!AgentOn()) return;
  // The floor ray only holds back the pace and the destination: running to the destination
  // the agent already has, there is nothing for it to hold back. Physics still takes up the
  // colliders moved since the last query here, as the ray would: the simulation's results
  // depend on the moments it does.
  if (Running() && DestinationSent()) {
    engine::Physics::SyncTransforms();
    return;
  }
  if (!FloorBelow(kWalkRay)) return;  // in the air
  SetSpeed(1.0f);
  SendAgent();
}

void Enemy::UpdateWayPoint() {
  if (zDepend && targetPoint.z <= transform()->position().z + kArrivalSlack) WayPointReached();
}

void Enemy::Dodge(const engine::Vec3& point, float seconds) {
  dodgePoint = point;
  dodgeUntil = engine::Time::time() + seconds;
  SendAgent();
}

void Enemy::WayPointReached() {
  if (moveType == EnemyMoveType::HexFloor || isAtWayStop) return;
  if (IWayStop* stop = curWp ? curWp->GetComponent<IWayStop>() : nullptr) {
    isAtWayStop = stop->Arrive(*this);
    if (isAtWayStop) return;
  }
  GoToNextWayItem();
}

void Enemy::LeaveWayStop(bool arrived) {
  if (!isAtWayStop) return;
  isAtWayStop = false;
  if (arrived) {
    GoToNextWayItem();
  } else {
    PickNextWayPoint();
  }
  SendAgent();
}

void Enemy::GoToNextWayItem() {
  ++wayId;
  const WayPath* path = WayPath::instance.get();
  if (path && wayId < static_cast<int>(path->wayItems.size())) {
    PickNextWayPoint();
  } else {
    targetPoint = transform()->position();
  }
}

void Enemy::OnTriggerEnter(engine::Collider& other) {
  if (!other.isTrigger()) return;
  const WayPoint* point = other.gameObject()->GetComponent<WayPoint>();
  if (point && curWp.get() == point) WayPointReached();
}

// [SECTION] Hexagon floors ---------------------------------------------------------------------

void Enemy::ChooseHexDestination() {
  if (!hexLayer) {
    if (IHexTile* tile = TileOf(FloorBelow(kFallRay))) hexLayer = tile->walkableLayer();
  }
  IHexLayer* layer = hexLayer.get();
  if (!layer) return;
  targetPoint = layer->GetWalkablePosition(transform()->position()) + engine::kUp * kHexTargetLift;
}

void Enemy::MoveToHexDestination() {
  if (!AgentOn()) return;
  SetSpeed(1.0f);
  SendAgent();
}

void Enemy::FallOutCheck() {
  engine::Collider* floor = FloorBelow(kFallRay);
  Tavi::GizmosSimulator::instance()->DrawRay(transform()->position() + engine::kUp,
                                             -engine::kUp * kFallRay, engine::Color{0, 0, 1, 1},
                                             1.0f);
  if (!floor) {
    SetAgent(false);  // nothing under the bot: the body falls
    return;
  }
  if (!AgentOn()) {  // landed
    if (IHexTile* tile = TileOf(floor)) hexLayer = tile->walkableLayer();
    SetAgent(true);
    ChooseHexDestination();
    MoveToHexDestination();
  }
  engine::Vec3 toTarget = targetPoint - transform()->position();
  toTarget.y = 0.0f;
  if (glm::length(toTarget) <= kHexArrival) {
    ChooseHexDestination();
    MoveToHexDestination();
  }
  MoveToHexDestination();
}

void Enemy::OnCollisionEnter(const engine::Collision& collision) {
  IHexTile* tile = TileOf(collision.collider());
  if (!tile && collision.gameObject()) tile = collision.gameObject()->GetComponent<IHexTile>();
  if (tile) hexLayer = tile->walkableLayer();
}

// [SECTION] Knock-down and the hand-over -------------------------------------------------------

void Enemy::DeactiveControl() {
  isBlockControl = true;
  jumpable = false;
  SetHit(true);
  StartRoutine(GroundCheck());
}

engine::Routine Enemy::GroundCheck() {
  co_await engine::WaitSeconds{delayGroundCheck};
  for (;;) {
    if (jumpable) co_return;
    if (OnGround()) {
      GetUp();
      co_return;
    }
    co_await engine::WaitSeconds{delayGroundCheck};
  }
}

void Enemy::GetUp() {
  isBlockControl = false;
  jumpable = true;
  SetHit(false);
  // On ground the navmesh does not cover (a ledge, a prop, the top of a wall) the agent cannot
  // take the body: the bot walks back onto the navmesh first.
  isReturningToMesh = !SetAgent(true);
}

void Enemy::WalkBackToMesh() {
  if (SetAgent(true)) {
    isReturningToMesh = false;
    return;
  }
  engine::Rigidbody* rigidbody = body();
  engine::Vec3 onMesh;
  const engine::Vec3 feet = transform()->position();
  auto& navigation = engine::World::Current().GetSystem<engine::NavigationWorld>();
  if (!rigidbody || !navigation.SamplePosition(feet, kReturnReach, &onMesh)) {
    SetSpeed(0.0f);  // no navmesh anywhere near: it waits where it is
    return;
  }
  engine::Vec3 way = onMesh - feet;
  way.y = 0.0f;
  if (glm::length(way) < 1e-3f) return;
  const engine::Vec3 pace = glm::normalize(way) * kReturnSpeed;
  rigidbody->set_velocity({pace.x, rigidbody->velocity().y, pace.z});
  transform()->set_rotation(engine::LookRotation(way));
  SetSpeed(1.0f);
}

bool Enemy::OnGround() const {
  const engine::Vec3 feet = transform()->position();
  Tavi::GizmosSimulator::instance()->DrawWireSphere(feet, kGroundCheckRadius,
                                                    engine::Color{0, 0, 1, 1}, 5.0f);
  for (engine::Collider* c : engine::Physics::OverlapSphere(feet, kGroundCheckRadius)) {
    if (c->CompareTag("Invicible")) continue;
    if (c->gameObject()->GetComponentInParent<BaseActor>()) continue;
    return true;
  }
  return false;
}

void Enemy::HandOver() {
  engine::Rigidbody* rigidbody = body();
  const float speed = rigidbody ? glm::length(rigidbody->velocity()) : 0.0f;
  SetAgent(speed < limitVelocity);
  if (++frameCount < frameLim) return;
  const engine::Vec3 position = transform()->position();
  if (glm::length(position - lastPos) <= kStuckDistance) {
    // A fresh agent gets a fresh path: what an agent stuck on a corner needs.
    SetAgent(false);
    SetAgent(true);
  }
  frameCount = 0;
  lastPos = position;
}

// [SECTION] Helpers ----------------------------------------------------------------------------

engine::Collider* Enemy::FloorBelow(float length) const {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(transform()->position() + engine::kUp, -engine::kUp, &hit,
                                length)) {
    return nullptr;
  }
  return hit.collider;
}

bool Enemy::AgentOn() const {
  const engine::NavMeshAgent* agent = navmesh.get();
  return agent && agent->enabled();
}

bool Enemy::SetAgent(bool on) {
  engine::NavMeshAgent* agent = navmesh.get();
  if (!agent) return false;
  if (!on || agent->enabled()) {
    agent->set_enabled(on);
    return on;
  }
  engine::Rigidbody* rigidbody = body();
  const engine::Vec3 velocity = rigidbody ? rigidbody->velocity() : engine::Vec3{0.0f};
  agent->set_enabled(true);
  if (agent->isOnNavMesh()) return true;
  // An agent off the navmesh would hold the body still in mid-air for good: physics keeps it,
  // moving as it was, until it comes down where an agent can walk.
  agent->set_enabled(false);
  if (rigidbody) rigidbody->set_velocity(velocity);
  return false;
}

bool Enemy::Running() const {
  const engine::Animator* a = animator();
  return !a || a->GetFloat("Speed") == 1.0f;
}

engine::Vec3 Enemy::Goal() const {
  return engine::Time::time() < dodgeUntil ? dodgePoint : targetPoint;
}

bool Enemy::DestinationSent() const {
  const engine::NavMeshAgent* agent = navmesh.get();
  if (!sent_ || !agent || Goal() != sentTarget_) return false;
  // An agent put on the navmesh afresh, or sent elsewhere, has lost or changed its destination;
  // a changed navmesh may put the target's nearest point elsewhere.
  if (!agent->hasPath() && !agent->pathPending()) return false;
  if (agent->destination() != sentDestination_) return false;
  return engine::World::Current().GetSystem<engine::NavigationWorld>().navMeshVersion() ==
         sentNavMesh_;
}

void Enemy::SendAgent() {
  engine::NavMeshAgent* agent = navmesh.get();
  if (!agent || !agent->enabled() || DestinationSent()) return;
  // A destination the navmesh does not reach is refused; the bot keeps its previous path and
  // asks again next time.
  const engine::Vec3 goal = Goal();
  sent_ = agent->SetDestination(goal);
  if (!sent_) return;
  sentTarget_ = goal;
  sentDestination_ = agent->destination();
  sentNavMesh_ = engine::World::Current().GetSystem<engine::NavigationWorld>().navMeshVersion();
}

void Enemy::SetSpeed(float value) {
  if (engine::Animator* a = animator()) a->SetFloat("Speed", value);
}

void Enemy::SetHit(bool value) {
  if (engine::Animator* a = animator()) a->SetBool("Hit", value);
}
