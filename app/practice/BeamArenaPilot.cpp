/*
 * Keeps the contestant at a fixed spot near the beams' pivot and times its jumps over low beams.
 * The first Update in a running level surveys the beams and picks the spot; neither is chosen
 * again. Each Update then asks Look for the next arrivals, jumps if needed, and steers back or
 * lets the stick go.
 */
#include "app/practice/BeamArenaPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/Player.h"
#include "app/practice/Autopilot.h"
#include "app/practice/PilotStick.h"
#include "mechanics/Rotating.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "rules/RuleManager.h"

namespace app {

HR_REGISTER_COMPONENT(BeamArenaPilot, "BeamArenaPilot")

namespace {
/// The spot lies this far (metres) from the beams' pivot: inside the high beams' inner end.
constexpr float kSpotRadius = 4.0f;
/// Close enough to the spot (metres) to stand still.
constexpr float kSpotSlack = 0.5f;
/// Jump this many seconds before a low beam arrives.
constexpr float kLead = 0.26f;
// A high beam due within this many seconds holds back the jump.
constexpr float kAirTime = 1.05f;
constexpr float kKnee = 1.0f;
constexpr float kReach = 0.45f;
constexpr float kNever = std::numeric_limits<float>::max();
}  // namespace

Player* BeamArenaPilot::player() const {
  return GetComponent<Player>();
}

void BeamArenaPilot::Survey() {
  surveyed_ = true;
  engine::Vec3 pivot{0.0f};
  for (Rotating* beam : engine::FindObjectsOfType<Rotating>(true)) {
    beams_.emplace_back(beam);
    pivot = beam->transform()->position();
  }
  // The spot on the side of the pivot the contestant starts on.
  engine::Vec3 out = transform()->position() - pivot;
  out.y = 0.0f;
  // Standing on the pivot gives no direction to normalise, so the spot falls back to the negative
  // z side.
  if (glm::length(out) < 1e-3f) out = {0.0f, 0.0f, -1.0f};
  spot_ = pivot + glm::normalize(out) * kSpotRadius;
  spot_.y = transform()->position().y;
}

void BeamArenaPilot::Look(const engine::Vec3& feet, float* low, float* high) const {
  *low = kNever;
  *high = kNever;
  for (const engine::Ref<Rotating>& ref : beams_) {
    const Rotating* beam = ref.get();
    if (!beam) continue;
    const engine::Vec2 heights = beam->Heights();
    const float t = beam->SecondsUntilSweep(feet, kReach, 1.5f);
    // With feet at 0, heights of (0.2, 0.6) count as low and (1.4, 1.8) as high; (0.5, 1.5)
    // straddles the knee line and counts as neither.
    if (heights.y < feet.y + kKnee) {
      *low = std::min(*low, t);
    } else if (heights.x > feet.y + kKnee) {
      *high = std::min(*high, t);
    }
  }
}

void BeamArenaPilot::Update() {
  Player* contestant = player();
  const RuleManager* rules = RuleManager::instance.get();
  if (!contestant || !rules || !rules->isGameStarted() || rules->isGameFinished()) {
    stick_.Release();
    return;
  }
  if (!surveyed_) Survey();
  const engine::Vec3 feet = transform()->position();
  float low = kNever, high = kNever;
  Look(feet, &low, &high);
  // A low beam 0.2 s away triggers the jump only if no high beam comes within 1.05 s. Without high
  // beams, high stays kNever and that test passes.
  if (contestant->jumpable && low <= kLead && high > kAirTime) contestant->Jump();
  engine::Vec3 toSpot = spot_ - feet;
  toSpot.y = 0.0f;
  if (glm::length(toSpot) < kSpotSlack) {
    stick_.Release();
    return;
  }
  stick_.Steer(toSpot);
}

void BeamArenaPilot::OnDisable() {
  stick_.Release();
}

}  // namespace app
