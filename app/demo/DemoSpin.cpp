/*
 * Scales the turn by the frame's duration, so the speed does not depend on the frame rate.
 */
#include "app/demo/DemoSpin.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

namespace app {

HR_REGISTER_COMPONENT(DemoSpin, "DemoSpin")

void DemoSpin::Update() { transform()->Rotate(degreesPerSecond * engine::Time::deltaTime()); }

}  // namespace app
