/*
 * Emits, moves and retires particles on the CPU. Each frame Update hands the frame time to
 * Simulate, which first ages and moves the living particles and then emits new ones, so a newborn
 * is not moved until the next step. Play and Stop steer this through playing_ and finished_:
 * emission ends with finished_, while playing_ holds until the last particle has died.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace mh {

// A constant curve takes no number from the generator, so turning one into a range shifts the
// later draws of a seeded run.
float MinMaxCurve::Draw() const { return max > min ? Random::Range(min, max) : min; }

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(world().deltaTime()); }

void ParticleSystem::Play() {
  // A running emitter is left alone, but one that has finished restarts even while old particles
  // are still alive.
  if (playing_ && !finished_) return;
  playing_ = true;
  finished_ = false;
  time_ = 0;
  owed_ = 0;
  // Bursts at time 0 must fire here, because the window in Simulate excludes its lower end.
  for (const Burst& b : emission.bursts)
    if (b.time <= 0 && emission.enabled) Emit(b.count);
}

void ParticleSystem::Stop(bool clear) {
  finished_ = true;
  if (clear) particles_.clear();
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  Particle p;
  float across = shapeRadius > 0 ? Random::Range(-shapeRadius, shapeRadius) : 0;
  float tilt = Random::Range(-shapeAngle, shapeAngle) * kDeg2Rad;
  Vec3 local{across, 0, 0};
  Vec3 dir{std::sin(tilt), std::cos(tilt), 0};
  Quat rot = transform().rotation();
  p.position = transform().position() + rot * local;
  p.velocity = rot * dir * startSpeed.Draw();
  // The floor keeps the lifetime above zero, as age is divided by it when drawing.
  p.lifetime = std::max(0.001f, startLifetime.Draw());
  p.size = startSize.Draw();
  p.rotation = startRotation.Draw();
  p.color = startPalette.empty()
                ? startColor
                : startPalette[static_cast<std::size_t>(Random::Range(0, static_cast<int>(startPalette.size())))];
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Age and move the living particles.
  Vec3 g{0, -9.81f * gravityModifier, 0};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (playing_ && !finished_) {
    float before = time_;
    time_ += dt;
    float cycle = duration > 0 ? duration : 1;
    if (emission.enabled) {
      owed_ += emission.rateOverTime * dt;
      int n = static_cast<int>(owed_);
      // The fraction carries over: 10 per second at 0.016 s owes 0.16 a step, so the seventh step
      // reaches 1.12, emits one and keeps 0.12. Particles refused by maxParticles are not owed
      // again.
      owed_ -= static_cast<float>(n);
      Emit(n);
      // Bursts whose time falls in (before, time_], across cycle ends when looping.
      for (float start = std::floor(before / cycle) * cycle; start <= time_; start += cycle) {
        if (!loop && start > 0) break;
        for (const Burst& b : emission.bursts) {
          float t = start + b.time;
          if (t > before && t <= time_) Emit(b.count);
        }
      }
    }
    if (!loop && time_ >= cycle) finished_ = true;
    if (loop && time_ >= cycle) time_ = std::fmod(time_, cycle);
  }
  if (finished_ && particles_.empty()) playing_ = false;
}

}  // namespace mh
