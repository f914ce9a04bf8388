/*
 * Emits and moves particles on the CPU. Enabling seeds the random generator, joins the render
 * system and may start playing; from then on Simulate does the work of each frame. It first emits
 * from the burst, the time rate and the distance rate, then ages and moves the particles and
 * removes the expired ones. Fractions of a particle are carried between frames, and Play resets
 * those carries along with the cycle.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/RenderSystem.h"

namespace engine {

HR_REGISTER_COMPONENT(ParticleSystem, "ParticleSystem")

namespace {
constexpr float kGravity = 9.81f;
constexpr float kMaxStepsPerFrame = 10000.0f;  // caps a stream after a long hitch
}  // namespace

void ParticleSystem::OnEnable() {
  if (style != Style::Glow && style != Style::Confetti) {
    Log::Errorf("ParticleSystem '{}': style {} is not 0 (glow) or 1 (confetti); drawing glows",
                gameObject()->name(), static_cast<int>(style));
    style = Style::Glow;
  }
  RenderSystem& system = gameObject()->world()->GetSystem<RenderSystem>();
  random_.seed(system.NextParticleSeed());
  system.Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  if (auto* system = gameObject()->world()->FindSystem<RenderSystem>()) system->Remove(this);
  Stop(true);
}

void ParticleSystem::Play() {
  playing_ = true;
  cycleTime_ = 0.0f;
  burstDone_ = false;
  rateCarry_ = 0.0f;
  distanceCarry_ = 0.0f;
  hasLastPosition_ = false;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i)
    EmitOne();
}

float ParticleSystem::Vary(float value) {
  std::uniform_real_distribution<float> d(0.8f, 1.2f);
  return value * d(random_);
}

void ParticleSystem::EmitOne() {
  // At the limit new particles are dropped; old ones are not replaced.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // A direction in the cone around +Y: uniform over the cap of the sphere.
  const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
  // The cosine is drawn evenly, not the angle, which would crowd particles round the axis. A
  // spread of 90 degrees gives cosines from 0 to 1, and 180 gives -1 to 1.
  const float cosTheta = 1.0f - unit(random_) * (1.0f - std::cos(spread));
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = unit(random_) * 6.2831853f;
  Vec3 dir{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
  Particle p;
  const Transform* t = transform();
  // Otherwise position and direction stay in object space, starting at the origin.
  if (worldSpace) {
    dir = t->rotation() * dir;
    p.position = t->position();
  }
  p.velocity = dir * Vary(startSpeed);
  // The minimum keeps the lifetime above zero, as SizeOf and ColorOf divide by it.
  p.lifetime = std::max(0.01f, Vary(startLifetime));
  if (!colors.empty()) {
    std::uniform_int_distribution<size_t> pick(0, colors.size() - 1);
    p.color = colors[pick(random_)];
  }
  if (style == Style::Confetti) {
    const Vec3 axis =
        glm::normalize(Vec3(unit(random_) - 0.5f, unit(random_) - 0.5f, unit(random_) - 0.5f) +
                       Vec3(0.0f, 1e-3f, 0.0f));
    p.rotation = glm::angleAxis(unit(random_) * 6.2831853f, axis);
    p.spin = Vec3(unit(random_) - 0.5f, unit(random_) - 0.5f, unit(random_) - 0.5f) * 14.0f;
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  if (playing_) {
    if (!burstDone_) {
      Emit(burstCount);
      burstDone_ = true;
    }
    // At 10 per second and steps of 0.016 s the carry grows by 0.16, so the seventh step reaches
    // 1.12, emits one particle and keeps 0.12.
    rateCarry_ = std::min(rateCarry_ + rateOverTime * dt, kMaxStepsPerFrame);
    while (rateCarry_ >= 1.0f) {
      EmitOne();
      rateCarry_ -= 1.0f;
    }
    const Vec3 here = transform()->position();
    // The first step after Play has no earlier position to measure from, so it leaves no trail.
    if (rateOverDistance > 0.0f && hasLastPosition_) {
      distanceCarry_ = std::min(
          distanceCarry_ + glm::length(here - lastPosition_) * rateOverDistance, kMaxStepsPerFrame);
      const Vec3 from = lastPosition_;
      const int count = static_cast<int>(distanceCarry_);
      for (int i = 0; i < count; ++i) {
        EmitOne();
        // Spread the trail's new particles along the way travelled this frame.
        if (worldSpace && !particles_.empty()) {
          particles_.back().position = glm::mix(from, here, (i + 1.0f) / (count + 1.0f));
        }
      }
      distanceCarry_ -= static_cast<float>(count);
    }
    lastPosition_ = here;
    hasLastPosition_ = true;
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
      if (looping && duration > 0.0f) {
        // Keeps the overshoot: with a duration of 1, a time of 2.3 becomes 0.3. The next burst
        // comes with the next step, and cycles skipped within one long step add no bursts.
        cycleTime_ = std::fmod(cycleTime_, duration);
        burstDone_ = false;
      } else {
        playing_ = false;
      }
    }
  }
  const Vec3 gravity{0.0f, -kGravity * gravityModifier, 0.0f};
  // Clamped so that strong drag stops a particle instead of reversing it: drag 2 over 0.6 s gives
  // 0, not -0.2.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    if (style == Style::Confetti) {
      const float angle = glm::length(p.spin) * dt;
      // A zero spin has no axis to normalise.
      if (angle > 0.0f) p.rotation = glm::angleAxis(angle, glm::normalize(p.spin)) * p.rotation;
    }
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return Lerp(startSize, endSize, Clamp01(p.age / p.lifetime));
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  Color c = p.color;
  if (fadeOut) {
    const float life = Clamp01(p.age / p.lifetime);
    // Full alpha for the first 60% of life, then a straight fall to zero: at 80% the factor is
    // 0.5.
    c.a *= life < 0.6f ? 1.0f : Clamp01((1.0f - life) / 0.4f);
  }
  return c;
}

}  // namespace engine
