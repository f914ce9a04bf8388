/*
 * Matches the screen's aspect against the configured formats once, in Start, and hands the
 * winner's orthographic size to the camera on the same object.
 */
#include "camera/AspectRaito.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

HR_REGISTER_COMPONENT(AspectRaito, "AspectRaito")

engine::Camera* AspectRaito::Camera() {
  if (!camera_) camera_ = GetComponent<engine::Camera>();
  return camera_.get();
}

AspectFilter AspectRaito::Best(float screenAspect) const {
  const AspectFilter* best = nullptr;
  for (const AspectFilter& filter : filters) {
    const bool valid =
        best && best->width != 0.0f && best->height != 0.0f && best->Aspect() != 0.0f;
    if (!valid) {
      best = &filter;
      continue;
    }
    // With formats of aspect 0.6 and 0.5625 on a 540 x 960 screen (0.5625), the differences are
    // 0.0375 and 0, so the second replaces the first.
    if (std::abs(best->Aspect() - screenAspect) > std::abs(filter.Aspect() - screenAspect)) {
      best = &filter;
    }
  }
  return best ? *best : AspectFilter{};
}

void AspectRaito::Start() {
  // The floor of 1 keeps a zero height from dividing by zero.
  const float screenAspect = static_cast<float>(engine::Screen::width()) /
                             static_cast<float>(std::max(1, engine::Screen::height()));
  const AspectFilter best = Best(screenAspect);
  if (engine::Camera* camera = Camera()) camera->orthographicSize = best.orthoSize;
  engine::Log::Info(best.ToString());
}
