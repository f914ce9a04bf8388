/*
 * Starts a bot's ride and answers the questions the rider asks while it is under way: how high the
 * deck stands, whether to step on and where to stand. Deck positions are read from the collider's
 * bounds at each call, so the answers follow the moving lift.
 */
#include "mechanics/LiftStop.h"

#include "actors/Enemy.h"
#include "actors/LevelError.h"
#include "mechanics/LiftRider.h"
#include "mechanics/PingPong.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"

HR_REGISTER_COMPONENT(LiftStop, "LiftStop")

namespace {
/// On its way up, the deck may stand this far above the landing and still be stepped on.
constexpr float kRisingSlack = 0.1f;
/// A deck top this far below the landing has not come down yet.
constexpr float kBelow = 0.3f;
}  // namespace

void LiftStop::Start() {
  if (!lift || !deck || !exit) ThrowLevelError(this, "expected lift, deck and exit to be set");
}

bool LiftStop::Arrive(Enemy& bot) {
  if (!lift || !deck || !exit) return false;
  LiftRider* rider = bot.gameObject()->GetComponent<LiftRider>();
  // A bot keeps one rider, which Begin points at the new stop.
  if (!rider) rider = bot.gameObject()->AddComponent<LiftRider>();
  rider->Begin(this);
  return true;
}

engine::Vec3 LiftStop::Landing() const {
  return transform()->position();
}

float LiftStop::DeckTop() const {
  return deck ? deck->bounds().max().y : Landing().y;
}

bool LiftStop::Descending() const {
  return lift && lift->reverse;
}

bool LiftStop::Boardable(float lead) const {
  const float above = DeckTop() - Landing().y;
  if (above < -kBelow) return false;
  // With a lead of 0.9, a deck 0.8 above the landing is accepted on its way down but refused on
  // its way up, where 0.1 is the most allowed.
  return Descending() ? above <= lead : above <= kRisingSlack;
}

bool LiftStop::OverDeck(const engine::Vec3& p, float margin) const {
  if (!deck) return false;
  const engine::Bounds b = deck->bounds();
  const engine::Vec3 lo = b.min(), hi = b.max();
  return p.x >= lo.x + margin && p.x <= hi.x - margin && p.z >= lo.z + margin &&
         p.z <= hi.z - margin;
}

// Uses deck and exit untested; Arrive starts no ride unless both are set.
engine::Vec3 LiftStop::RidePoint() const {
  const engine::Bounds b = deck->bounds();
  engine::Vec3 middle = b.center;
  middle.y = b.max().y;
  const engine::Vec3 out = exit->position() - middle;
  return middle + engine::Vec3{out.x, 0.0f, out.z} * 0.4f;
}
