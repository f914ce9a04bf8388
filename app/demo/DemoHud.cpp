#include "app/demo/DemoHud.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace app {

HR_REGISTER_COMPONENT(DemoHud, "DemoHud")

namespace {

engine::DrawRect2D Rect(float x, float y, float w, float h, engine::Color c, float radius = 0) {
  engine::DrawRect2D r;
  r.x = x;
  r.y = y;
  r.w = w;
  r.h = h;
  r.color = c;
  r.cornerRadius = radius;
  return r;
}

/// A filled circle of radius r around (cx, cy).
engine::DrawRect2D Circle(float cx, float cy, float r, engine::Color c) {
  return Rect(cx - r, cy - r, 2 * r, 2 * r, c, r);
}

}  // namespace

void DemoHud::OnEnable() {
  PlaceJoystick();
}

void DemoHud::OnDisable() {
  engine::Joystick::Get("Player").ClearScreenArea();
}

void DemoHud::PlaceJoystick() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  engine::Joystick::Get("Player").SetScreenArea({0.0f, h * 0.55f}, {w * 0.6f, h},
                                                {w * 0.22f, h * 0.86f}, w * 0.1f, true);
}

void DemoHud::LateUpdate() {
  PlaceJoystick();  // follows the window's size
  engine::DrawList2D& overlay = gameObject()->world()->GetSystem<engine::RenderSystem>().overlay();
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const float u = w / 540.0f;  // layout unit: a pixel of the 540-wide reference screen

  // Portrait card, top left: a white frame round the render texture.
  overlay.Add(Rect(16 * u, 16 * u, 136 * u, 136 * u, {1, 1, 1, 0.95f}, 22 * u));
  engine::DrawRect2D picture = Rect(24 * u, 24 * u, 120 * u, 120 * u, {1, 1, 1, 1}, 16 * u);
  picture.texture = portrait.get();
  overlay.Add(picture);

  // Coin counter, top right: a dark pill with a gold coin.
  overlay.Add(Rect(w - 196 * u, 24 * u, 172 * u, 56 * u, {0.1f, 0.1f, 0.25f, 0.55f}, 28 * u));
  overlay.Add(Circle(w - 168 * u, 52 * u, 22 * u, {1.0f, 0.78f, 0.1f, 1}));
  overlay.Add(Circle(w - 168 * u, 52 * u, 13 * u, {1.0f, 0.9f, 0.4f, 1}));
  for (int i = 0; i < 3; ++i) {
    overlay.Add(Rect(w - (130 - 30 * i) * u, 38 * u, 22 * u, 28 * u, {1, 1, 1, 0.9f}, 6 * u));
  }

  // Progress bar under the coins.
  const float barX = w - 196 * u, barW = 172 * u;
  overlay.Add(Rect(barX, 92 * u, barW, 18 * u, {0.1f, 0.1f, 0.25f, 0.45f}, 9 * u));
  overlay.Add(Rect(barX + 3 * u, 95 * u, (barW - 6 * u) * std::clamp(progress, 0.0f, 1.0f), 12 * u,
                   {0.35f, 0.95f, 0.45f, 1}, 6 * u));

  // The joystick: its base where the drag started (or at rest), the knob where it is pushed.
  const engine::Joystick& stick = engine::Joystick::Get("Player");
  const engine::Vec2 base = stick.center();
  overlay.Add(Circle(base.x, base.y, stick.radius() * 1.35f, {1, 1, 1, 0.28f}));
  const engine::Vec2 knob = stick.knobPosition();
  overlay.Add(Circle(knob.x, knob.y, stick.radius() * 0.6f, {1, 1, 1, 0.9f}));

  // Jump button, bottom right.
  const bool held = engine::Input::GetKey(engine::Key::Space);
  const engine::Vec2 jump{w - 100 * u, h * 0.86f};
  overlay.Add(Circle(jump.x, jump.y, 62 * u, {1, 1, 1, 0.9f}));
  overlay.Add(
      Circle(jump.x, jump.y, 52 * u,
             held ? engine::Color{0.95f, 0.55f, 0.05f, 1} : engine::Color{1.0f, 0.72f, 0.1f, 1}));
  // An arrow pointing up: three bars, widest at the bottom.
  for (int i = 0; i < 3; ++i) {
    const float half = (8 + 10 * i) * u;
    overlay.Add(
        Rect(jump.x - half, jump.y - (22 - 12 * i) * u, 2 * half, 10 * u, {1, 1, 1, 0.95f}, 5 * u));
  }
}

}  // namespace app
