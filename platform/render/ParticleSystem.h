#pragma once

#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// A simple particle effect: soft glowing dots or tumbling confetti, thrown from the object's
/// position in a cone around its up axis. A burst is burstCount particles at the start of each
/// cycle; rateOverTime adds a steady stream; rateOverDistance leaves a trail behind a moving
/// object. Play starts emitting, Stop ends the emission (live particles finish their lives).
/// Disabling the object stops and clears it; playOnAwake plays it again when it is enabled.
class ParticleSystem : public Component {
  HR_COMPONENT(ParticleSystem)
  /// How a particle looks (values in data: 0 glow, 1 confetti).
  enum class Style { Glow = 0, Confetti = 1 };

  bool playOnAwake = true;
  /// Starts a new cycle after each duration instead of stopping.
  bool looping = true;
  /// Seconds of one emission cycle.
  float duration = 1.0f;
  /// Particles emitted at the start of every cycle.
  int burstCount = 0;
  /// Particles per second while playing.
  float rateOverTime = 10.0f;
  /// Particles per metre the object moves while playing (trails).
  float rateOverDistance = 0.0f;
  /// Seconds a particle lives, and its speed in metres per second when it is born (both vary
  /// by a fifth either way).
  float startLifetime = 1.0f;
  float startSpeed = 5.0f;
  /// Size in metres at birth and at the end of life.
  float startSize = 0.25f;
  float endSize = 0.25f;
  /// Half angle in degrees of the cone around the object's up axis particles fly into (180:
  /// every direction).
  float spreadAngle = 25.0f;
  /// Multiple of the earth's gravity pulling particles down.
  float gravityModifier = 0.0f;
  /// Fraction of speed lost per second (air resistance).
  float drag = 0.0f;
  /// Each particle takes one of these colours at random (white if empty).
  std::vector<Color> colors;
  /// Particles fade out towards the end of their life.
  bool fadeOut = true;
  Style style = Style::Glow;
  int maxParticles = 1000;
  /// Particles stay where they were emitted; otherwise they move with the object.
  bool worldSpace = true;

  template <class V>
  void Reflect(V& v) {
    v("playOnAwake", playOnAwake);
    v("looping", looping);
    v("duration", duration);
    v("burstCount", burstCount);
    v("rateOverTime", rateOverTime);
    v("rateOverDistance", rateOverDistance);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("endSize", endSize);
    v("spreadAngle", spreadAngle);
    v("gravityModifier", gravityModifier);
    v("drag", drag);
    v("colors", colors);
    v("fadeOut", fadeOut);
    v("style", style);
    v("maxParticles", maxParticles);
    v("worldSpace", worldSpace);
  }

  /// One live particle; position in world space (or object space when not worldSpace).
  struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 spin{0.0f};  // radians per second about each axis (confetti)
    Color color;
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  /// Starts (or restarts) emitting from the beginning of a cycle.
  void Play();
  /// Ends the emission; live particles finish their lives. With clear, they vanish at once.
  void Stop(bool clear = false);
  /// Removes every live particle.
  void Clear() { particles_.clear(); }
  /// Emits count particles now (also while stopped).
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  /// Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  /// Advances emission and particles by dt scaled seconds (called by the renderer each frame).
  void Simulate(float dt);
  /// Size of a particle now, in metres.
  float SizeOf(const Particle& p) const;
  /// Colour of a particle now (faded if fadeOut).
  Color ColorOf(const Particle& p) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void EmitOne();
  float Vary(float value);

  std::vector<Particle> particles_;
  std::mt19937 random_{0x5eed};
  bool playing_ = false;
  float cycleTime_ = 0.0f;
  bool burstDone_ = false;
  float rateCarry_ = 0.0f;
  float distanceCarry_ = 0.0f;
  Vec3 lastPosition_{0.0f};
  bool hasLastPosition_ = false;
};

}  // namespace engine
