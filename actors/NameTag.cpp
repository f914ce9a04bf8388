/*
 * Keeps a contestant's name readable on screen. Start fills in the text and places the tag above
 * the model; each LateUpdate then derives opacity and size from the camera distance, rescales the
 * canvas, and tests the resulting screen rectangle against the edges and other labels before
 * showing or hiding it. The player's tag registers itself in a static reference, and its last
 * drawn box is what bots' tags give way to.
 */
#include "actors/NameTag.h"

#include <algorithm>
#include <cmath>

#include "actors/BaseActor.h"
#include "actors/Character.h"
#include "flow/PlayerSelectManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "rules/RuleManager.h"

HR_REGISTER_COMPONENT(NameTag, "NameTag")

void NameTag::Start() {
  if (!label) label = GetComponent<engine::Label>();
  if (isPlayer) playerTag_ = this;
  if (isPlayer && label) label->text = PlayerSelectManager::Data::instance().playerName;
  PlaceAboveHead();
}

void NameTag::PlaceAboveHead() {
  // The model is loaded under the contestant when it starts: stand above its collider.
  BaseActor* actor = gameObject()->GetComponentInParent<BaseActor>();
  Character* model = actor ? actor->loadedCharacter() : nullptr;
  engine::CapsuleCollider* capsule = model ? model->Col() : nullptr;
  // Without a model or capsule placed_ stays false, so LateUpdate tries again on later frames.
  if (!capsule) return;
  const float top = capsule->bounds().max().y;
  engine::Transform* t = transform();
  engine::Transform* parent = t->parent();
  const float base = parent ? parent->position().y : 0.0f;
  // A capsule top at 2.0 m over a parent at 0.2 m, with 0.45 m headroom, gives a local height of
  // 2.25 m.
  t->set_localPosition({0.0f, top - base + headroom, 0.0f});
  placed_ = true;
}

float NameTag::FadeAt(float distance) const {
  if (isPlayer) return 1.0f;
  if (distance >= hideDistance) return 0.0f;
  if (distance <= fadeDistance) return 1.0f;
  // With the default distances a bot at 28 m gets 1 - 4 / 8 = 0.5.
  return 1.0f - (distance - fadeDistance) / std::max(1e-3f, hideDistance - fadeDistance);
}

float NameTag::SizeAt(float distance, float screenHeight) const {
  // On a 1080 pixel high screen the defaults give about 28 pixels up to 10 m, 80% of that at 12.5
  // m, and the 60% floor from about 16.7 m.
  const float shrink = distance > nearDistance ? nearDistance / distance : 1.0f;
  return screenSize * screenHeight * std::max(minScale, shrink);
}

void NameTag::Show(bool visible, float alpha) {
  // An empty box keeps a hidden player tag from pushing bots' names away.
  if (!visible) box_ = {};
  for (engine::Label* l : {label.get(), marker.get()}) {
    if (!l) continue;
    if (l->enabled() != visible) l->set_enabled(visible);
    l->color.a = alpha;
  }
}

bool NameTag::CoversCountdown(const engine::ScreenRect& tag) const {
  const RuleManager* rules = RuleManager::instance.get();
  const engine::Label* countdown = rules ? rules->countdown.get() : nullptr;
  if (!countdown || countdown->text.empty() || !countdown->isActiveAndEnabled()) return false;
  const engine::RectTransform* rt = countdown->rectTransform();
  if (!rt || rt->size().y <= 0.0f) return false;
  // The box of the count-down's letters, centred in its rectangle, with a little air.
  const engine::ScreenRect area = rt->screenRect();
  // Screen pixels per canvas unit: a rectangle 100 units high drawn 200 pixels high gives 2. The
  // size check above keeps this from dividing by zero.
  const float s = area.h / rt->size().y;
  const engine::Vec2 text{countdown->preferredWidth() * s * 1.1f, countdown->preferredHeight() * s};
  const engine::ScreenRect box{area.center().x - text.x * 0.5f, area.center().y - text.y * 0.5f,
                               text.x, text.y};
  return !box.Intersect(tag).empty();
}

bool NameTag::CoversCounter(const engine::ScreenRect& tag) const {
  const RuleManager* rules = RuleManager::instance.get();
  const engine::Label* count = rules ? rules->qualified.get() : nullptr;
  if (!count || !count->isActiveAndEnabled()) return false;
  // The counter's box is the label's parent (the panel behind "Qualified" and the figures).
  const engine::Transform* parent = count->transform()->parent();
  const auto* box = parent ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  return box && !box->screenRect().Intersect(tag).empty();
}

void NameTag::LateUpdate() {
  engine::Label* name = label.get();
  const engine::Camera* camera = engine::Camera::main();
  if (!name || !camera) return;
  if (!placed_) PlaceAboveHead();
  // Nobody sees a headless run's names: they keep their texts, not their places on screen.
  if (!gameObject()->world()->GetSystem<engine::UiSystem>().drawing()) return;
  const RuleManager* rules = RuleManager::instance.get();
  if (rules && rules->isGameFinished()) return Show(false, 0.0f);  // the result panels show

  engine::Transform* t = transform();
  const engine::Vec3 at = t->position();
  const engine::Vec3 screen = camera->WorldToScreenPoint(at);
  const float distance = glm::length(at - camera->transform()->position());
  const float alpha = FadeAt(distance);
  // A point at or before the near plane has no usable screen position, so the tag is hidden before
  // any scaling.
  if (screen.z <= camera->nearClipPlane || alpha <= 0.0f) return Show(false, 0.0f);

  // Scale the canvas so the name's em is SizeAt pixels high wherever the contestant stands.
  const engine::Vec3 side = camera->WorldToScreenPoint(at + camera->transform()->right());
  // Projecting a second point one metre to the camera's right measures how many pixels a metre
  // covers at the tag.
  const float pixelsPerMetre = glm::length(engine::Vec2{side.x - screen.x, side.y - screen.y});
  if (pixelsPerMetre <= 1e-4f || name->fontSize <= 0.0f) return Show(false, 0.0f);
  const float emPixels = SizeAt(distance, static_cast<float>(engine::Screen::height()));
  const float pixelsPerUnit = emPixels / name->fontSize;
  const float parentScale = t->parent() ? t->parent()->lossyScale().x : 1.0f;
  // At 2 pixels per canvas unit and 100 pixels per metre a unit must span 0.02 m; dividing by the
  // parent's scale cancels what the tag inherits.
  t->set_localScale(engine::Vec3{pixelsPerUnit / pixelsPerMetre / parentScale});

  // The whole name on screen, or none of it; never over the count-down or the player's name.
  const engine::Vec2 size{name->preferredWidth() * pixelsPerUnit, emPixels * 1.3f};
  const engine::ScreenRect tag{screen.x - size.x * 0.5f, screen.y - size.y * 0.5f, size.x, size.y};
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const bool cut = tag.x < 0.0f || tag.x + tag.w > w || tag.y < 0.0f || tag.y + tag.h > h;
  const NameTag* mine = playerTag_.get();
  // The box compared is the one from the player tag's latest LateUpdate, which may be the previous
  // frame's if the bot's tag updates first.
  const bool coversMine = !isPlayer && mine && !mine->box_.Intersect(tag).empty();
  // The player's name stays up when the screen edge cuts it, but still yields to the count-down
  // and the counter.
  if ((cut && !isPlayer) || coversMine || CoversCountdown(tag) || CoversCounter(tag)) {
    return Show(false, 0.0f);
  }
  Show(true, alpha);
  box_ = tag;
  // Moving y back by as much as h grows keeps the far edge in place: with a 20 pixel em, y 100 and
  // h 26 become 74 and 52, both ending at 126.
  if (marker) box_.y -= emPixels * 1.3f;  // the marker stands on the name
  if (marker) box_.h += emPixels * 1.3f;
}
