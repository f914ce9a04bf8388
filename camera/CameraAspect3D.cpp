/*
 * Remembers the camera's local z on waking and offsets it by an amount worked out from the
 * screen's aspect.
 */
#include "camera/CameraAspect3D.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

HR_REGISTER_COMPONENT(CameraAspect3D, "CameraAspect3D")

void CameraAspect3D::Awake() {
  Cam = GetComponent<engine::Camera>();
  startZ = transform()->localPosition().z;
  UpdateAspect();
}

float CameraAspect3D::ShiftFor(float screenWidth, float screenHeight) const {
  if (height <= 0.0f || screenHeight <= 0.0f) return 0.0f;
  // For 960 x 1600 (0.6) and a 540 x 1200 screen (0.45), the shift is 5 * 0.15 = 0.75.
  return depth * std::clamp(width / height - screenWidth / screenHeight, 0.0f, 1.0f);
}

void CameraAspect3D::UpdateAspect() {
  engine::Vec3 local = transform()->localPosition();
  // Counted from startZ, not the current z, so repeated calls don't add up.
  local.z = startZ + ShiftFor(static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height()));
  transform()->set_localPosition(local);
}
