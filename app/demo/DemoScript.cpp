/*
 * Drives from both FixedUpdate and Update, so physics steps and frame updates each see the stick
 * state for their own time.
 */
#include "app/demo/DemoScript.h"

#include <set>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Joystick.h"

namespace app {

HR_REGISTER_COMPONENT(DemoScript, "DemoScript")

void DemoScript::Start() {
  start_ = engine::Time::time();
}

void DemoScript::FixedUpdate() {
  Drive();
}

void DemoScript::Update() {
  Drive();
}

void DemoScript::Drive() {
  const double now = engine::Time::time() - start_;
  std::set<std::string> held;
  for (const Step& s : steps) {
    // The end is exclusive: a step at 2 lasting 1 stops at 3, where the next can take over.
    if (now < s.at || now >= s.at + s.seconds) continue;
    engine::Joystick::Get(s.joystick).Drive(s.axes, true);
    held.insert(s.joystick);
  }
  // Releases wait until all steps are checked, or an idle step could let go of a stick another
  // step holds.
  for (const Step& s : steps) {
    if (!held.count(s.joystick)) engine::Joystick::Get(s.joystick).Drive(engine::Vec2{0.0f}, false);
  }
}

}  // namespace app
