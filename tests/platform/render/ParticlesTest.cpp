/*
 * Checks when a particle system emits, how its particles move and age, and how they reach a
 * camera's pass. The world runs on a virtual clock, so counts and positions follow from the number
 * of frames. A test gets a quiet system from Make, sets its fields, starts it with Play or Emit,
 * steps the world and looks at the particles.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"

using engine::ParticleSystem;
using engine::Vec3;

namespace {

// Make is public because the last test calls it through a Particles reference, which a derived
// test class may not do with a protected member.
class Particles : public ::testing::Test {
 public:
  /// A system that has not played yet; set it up, then call Play or enable it.
  ParticleSystem* Make(engine::World& w) {
    engine::GameObject* o = w.CreateGameObject("Effect");
    // The object is inactive while the component is added, so playOnAwake can be switched off
    // before the system is first enabled; otherwise it would start with its default settings.
    o->SetActive(false);
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->rateOverTime = 0.0f;
    o->SetActive(true);
    return p;
  }

 protected:
  engine::World world;  // 60 frames a second on the virtual clock
};

TEST_F(Particles, ABurstThrowsItsParticlesOnceAndTheyFadeAwayAfterTheirLifetime) {
  ParticleSystem* burst = Make(world);
  burst->looping = false;
  burst->burstCount = 20;
  burst->duration = 0.5f;
  burst->startLifetime = 1.0f;
  burst->Play();
  world.Frame();
  EXPECT_EQ(burst->particleCount(), 20);
  // Together with the frame before, 41 frames or about 0.68 s have passed: more than the duration
  // of 0.5 s, less than the particles' lifetime.
  world.RunFrames(40);
  EXPECT_FALSE(burst->isPlaying()) << "a burst that does not loop ends after its duration";
  EXPECT_EQ(burst->particleCount(), 20) << "the particles live on";
  world.RunFrames(40);  // past 1.2 s, the longest lifetime
  EXPECT_EQ(burst->particleCount(), 0);
  EXPECT_FALSE(burst->isAlive());
}

TEST_F(Particles, ALoopingBurstRepeatsEveryCycleUntilStopped) {
  ParticleSystem* fountain = Make(world);
  fountain->burstCount = 5;
  fountain->duration = 0.5f;
  fountain->startLifetime = 10.0f;
  fountain->Play();
  // Three bursts of five make 15. The lifetime of 10 s keeps them all alive, so the count shows
  // emission alone.
  world.RunFrames(61);  // one second: bursts at 0, 0.5 and 1.0 s
  EXPECT_EQ(fountain->particleCount(), 15);
  fountain->Stop();
  // Another second would bring further bursts if the system were still emitting.
  world.RunFrames(60);
  EXPECT_EQ(fountain->particleCount(), 15) << "stopping ends the emission, not the particles";
  fountain->Stop(true);
  EXPECT_EQ(fountain->particleCount(), 0);
}

TEST_F(Particles, AStreamEmitsAtItsRateAndATrailByTheDistanceMoved) {
  ParticleSystem* stream = Make(world);
  stream->rateOverTime = 30.0f;
  stream->startLifetime = 5.0f;
  stream->Play();
  world.RunFrames(60);
  EXPECT_NEAR(stream->particleCount(), 30, 1);

  ParticleSystem* trail = Make(world);
  trail->rateOverDistance = 4.0f;
  trail->startSpeed = 0.0f;
  trail->startLifetime = 5.0f;
  trail->Play();
  world.Frame();
  // Fifty steps of 0.1 m make 5 m. At 4 a metre each step is worth only 0.4 of a particle, so the
  // fraction has to carry over from frame to frame.
  for (int i = 1; i <= 50; ++i) {
    trail->transform()->set_position({i * 0.1f, 0, 0});
    world.Frame();
  }
  EXPECT_NEAR(trail->particleCount(), 20, 1) << "5 metres at 4 a metre";
  float lo = 100, hi = -100;
  for (const auto& p : trail->particles()) {
    lo = std::min(lo, p.position.x);
    hi = std::max(hi, p.position.x);
  }
  EXPECT_LT(lo, 0.5f);
  EXPECT_GT(hi, 4.5f) << "laid along the way";
}

TEST_F(Particles, GravityPullsParticlesDownAndTheySwellOrShrinkOverTheirLife) {
  ParticleSystem* p = Make(world);
  p->startSpeed = 0.0f;
  p->gravityModifier = 1.0f;
  p->startSize = 1.0f;
  p->endSize = 0.0f;
  p->startLifetime = 10.0f;
  p->Emit(1);
  world.RunFrames(60);
  const auto& particle = p->particles().at(0);
  // A fall of one second from rest covers 9.81 / 2 = 4.9 m; the tolerance leaves room for moving
  // in steps of a frame.
  EXPECT_NEAR(particle.position.y, -9.81f / 2.0f, 0.2f);
  // One second is about a tenth of the lifetime, so the size has gone only a small way from 1
  // towards 0.
  EXPECT_LT(p->SizeOf(particle), 1.0f);
  EXPECT_GT(p->SizeOf(particle), 0.8f);
}

TEST_F(Particles, DisablingClearsAndPlayOnAwakePlaysAgainWhenEnabled) {
  ParticleSystem* p = Make(world);
  p->playOnAwake = true;
  p->burstCount = 8;
  p->startLifetime = 10.0f;
  // Make has already enabled the object with playOnAwake off, so the first start is by hand; only
  // the later SetActive(true) tests the automatic one.
  p->Play();
  world.Frame();
  ASSERT_EQ(p->particleCount(), 8);
  p->gameObject()->SetActive(false);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
  p->gameObject()->SetActive(true);
  EXPECT_TRUE(p->isPlaying());
  world.Frame();
  EXPECT_EQ(p->particleCount(), 8);
}

TEST_F(Particles, ConfettiTumblesAndEveryParticleIsDrawnByTheCameras) {
  ParticleSystem* confetti = Make(world);
  confetti->style = ParticleSystem::Style::Confetti;
  confetti->burstCount = 12;
  confetti->colors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  confetti->startLifetime = 10.0f;
  confetti->Play();
  world.Frame();
  // Kept as a value, because the next frame turns the particle itself.
  const engine::Quat before = confetti->particles()[0].rotation;
  world.Frame();
  EXPECT_GT(engine::Angle(before, confetti->particles()[0].rotation), 0.1f);
  for (const auto& part : confetti->particles()) {
    EXPECT_TRUE(part.color == (engine::Color{1, 0, 0, 1}) ||
                part.color == (engine::Color{0, 0, 1, 1}));
  }
  auto* cam = world.CreateGameObject("Eye")->AddComponent<engine::Camera>();
  // Stands back along z so that the effect at the origin lies in front of the camera.
  cam->transform()->set_position({0, 0, -10});
  const engine::CameraPass pass = world.GetSystem<engine::RenderSystem>().BuildPass(*cam);
  ASSERT_EQ(pass.particles.size(), 12u);
  EXPECT_FLOAT_EQ(pass.particles[0].params.x, 1.0f) << "drawn as confetti";
}

TEST_F(Particles, TheSameRunThrowsTheSameParticles) {
  // Plays the same effect in the world it is given. The wide spread leaves the directions to the
  // random numbers, so exactly equal positions need the same sequence in both worlds.
  auto positions = [](engine::World& w, Particles& fixture) {
    ParticleSystem* p = fixture.Make(w);
    p->burstCount = 10;
    p->spreadAngle = 180.0f;
    p->Play();
    w.RunFrames(10);
    std::vector<Vec3> out;
    for (const auto& part : p->particles())
      out.push_back(part.position);
    return out;
  };
  const std::vector<Vec3> first = positions(world, *this);
  engine::World again;
  EXPECT_EQ(positions(again, *this), first);
}

}  // namespace
