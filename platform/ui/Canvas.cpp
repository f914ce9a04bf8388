/*
 * Converts between screen pixels and canvas units, and keeps the canvas listed with UiSystem while
 * it is enabled. canvasSize divides the screen by scale, which ScaleFor derives from the current
 * screen; a world-space canvas bypasses both and uses its own rectangle.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

HR_REGISTER_COMPONENT(Canvas, "Canvas")

float Canvas::ScaleFor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
  // Sides below 1 are raised to 1, here and for the screen, so both ratios stay positive, as log2
  // needs.
  const Vec2 ref{std::max(referenceResolution.x, 1.0f), std::max(referenceResolution.y, 1.0f)};
  const float sx = std::max(screen.x, 1.0f) / ref.x;
  const float sy = std::max(screen.y, 1.0f) / ref.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      // Blending in log space treats halving and doubling alike.
      const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      // A 540 x 3840 screen against 1080 x 1920 gives 0.5 and 2; at t = 0.5 the result is 1, where
      // a plain average would give 1.25.
      return std::exp2(std::lerp(std::log2(sx), std::log2(sy), t));
    }
  }
}

float Canvas::scale() const {
  if (isWorldSpace()) return 1.0f;
  return ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

Vec2 Canvas::canvasSize() const {
  if (isWorldSpace()) {
    const auto* rt = GetComponent<RectTransform>();
    return rt ? rt->sizeDelta : Vec2{100.0f, 100.0f};
  }
  const float s = scale();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

bool Canvas::isRootCanvas() const {
  // Starts at the parent so that the canvas does not find itself; a disabled outer canvas is
  // passed over.
  for (GameObject* p = gameObject()->parentObject(); p; p = p->parentObject()) {
    if (auto* c = p->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
  }
  return true;
}

void Canvas::OnEnable() {
  gameObject()->world()->GetSystem<UiSystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
  if (auto* ui = gameObject()->world()->FindSystem<UiSystem>()) ui->RemoveCanvas(this);
}

}  // namespace engine
