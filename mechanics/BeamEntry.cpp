#include "mechanics/BeamEntry.h"

#include <cmath>

#include "audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "rules/RuleManager.h"

HR_REGISTER_COMPONENT(BeamEntry, "BeamEntry")

void BeamEntry::Start() {
  place_ = transform()->position();
  // Lifted before the first physics step: a teleport, so nothing is swept on the way up.
  transform()->set_position(place_ + engine::kUp * lift);
}

void BeamEntry::Update() {
  if (joined_) return;
  const RuleManager* rules = RuleManager::instance.get();
  if (!rules || !rules->isGameStarted() || rules->isGameFinished()) return;
  roundTime_ += engine::Time::deltaTime();
  const float left = joinAt - roundTime_;
  if (left <= 0.0f) {
    Raise(0.0f);
    Join();
    return;
  }
  if (left >= drop) return;
  // Quick at first, settling gently into its place.
  const float share = left / drop;
  Raise(lift * share * share);
  Beep(left);
}

void BeamEntry::Raise(float height) {
  const engine::Vec3 at = place_ + engine::kUp * height;
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
    body->MovePosition(at);  // kinematic: it pushes down on whoever it comes down on
  } else {
    transform()->set_position(at);
  }
}

void BeamEntry::Beep(float left) {
  const int whole = static_cast<int>(std::ceil(left));
  if (whole == lastBeep_) return;
  lastBeep_ = whole;
  Tavi::Audio::Play(Tavi::AudioList::Counting);
}

void BeamEntry::Join() {
  joined_ = true;
  for (const auto& component : gameObject()->components()) {
    if (!component->enabled()) component->set_enabled(true);
  }
}
