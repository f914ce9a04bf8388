/*
 * Starts one routine that waits in real time, then opens the ad screen once; kind is cast
 * unchecked, so it must be a valid AdScreenKind value.
 */
#include "app/demo/DemoAdTrigger.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/services/AdScreen.h"

namespace app {

HR_REGISTER_COMPONENT(DemoAdTrigger, "DemoAdTrigger")

void DemoAdTrigger::Start() {
  StartRoutine(ShowLater());
}

engine::Routine DemoAdTrigger::ShowLater() {
  co_await engine::WaitRealSeconds{delay};
  engine::AdScreen::Get().Begin("demo", static_cast<engine::AdScreenKind>(kind), "demo-ad", length,
                                closable, nullptr);
}

}  // namespace app
