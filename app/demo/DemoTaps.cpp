/*
 * Plays the steps in list order from one coroutine begun in Start. Each target is looked up by
 * path only when its step is due, so a step can work on objects that an earlier one brought up.
 */
#include "app/demo/DemoTaps.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace app {

HR_REGISTER_COMPONENT(DemoTaps, "DemoTaps")

namespace {

template <class T>
T* Find(const std::string& path) {
  engine::GameObject* object = engine::World::Current().Find(path);
  T* found = object ? object->GetComponent<T>() : nullptr;
  if (!found) engine::Log::Warning("DemoTaps: nothing to work at '" + path + "'");
  return found;
}

}  // namespace

void DemoTaps::Start() {
  StartRoutine(Run());
}

engine::Routine DemoTaps::Run() {
  const double start = engine::Time::unscaledTime();
  for (const Step& step : steps) {
    // Measured from the common start, so delays do not add up: after steps at 1 and 3 the second
    // waits about 2 s. A step already due runs at once.
    const double wait = start + step.at - engine::Time::unscaledTime();
    if (wait > 0.0) co_await engine::WaitRealSeconds{wait};
    if (!step.press.empty()) {
      if (auto* button = Find<engine::Button>(step.press)) button->Press();
    }
    if (!step.scroll.empty()) {
      if (auto* area = Find<engine::ScrollRect>(step.scroll)) {
        area->SetNormalizedPosition(step.position);
      }
    }
  }
}

}  // namespace app
