#pragma once
// A small particle emitter: bursts and continuous emission from a cone around the
// object's up axis, lifetime, speed, size and colour over life, gravity. Particles live in
// world space. Every random draw comes from the engine generator, so a seeded run is the
// same run every time.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace mh {

struct MinMaxCurve {
  float min = 0, max = 0;
  MinMaxCurve() = default;
  MinMaxCurve(float v) : min(v), max(v) {}  // NOLINT: a constant reads like a number
  MinMaxCurve(float lo, float hi) : min(lo), max(hi) {}
  float Draw() const;  // min when the range is empty, else a draw over [min, max]
};

class ParticleSystem : public Component {
 public:
  struct Burst {
    float time = 0;  // seconds into each cycle
    int count = 10;
  };
  struct Emission {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<Burst> bursts;
  };
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;  // degrees
    Color color;
  };

  // Main settings.
  float duration = 1;  // one cycle, seconds
  bool loop = true;
  bool playOnAwake = true;
  MinMaxCurve startLifetime{1};
  MinMaxCurve startSpeed{5};
  MinMaxCurve startSize{0.2f};
  MinMaxCurve startRotation{0};
  Color startColor = Color::White();
  std::vector<Color> startPalette;  // when not empty, each particle takes one of these at random
  float gravityModifier = 0;        // times 9.81 units/s² downwards
  int maxParticles = 1000;
  // Over life: colour goes from the start colour to endColor, size to startSize × endSize.
  bool colorOverLifetime = false;
  Color endColor = Color::Clear();
  float endSize = 1;
  // Shape: positions up to this far either side across the up axis, directions within
  // this half angle (degrees) of up.
  float shapeRadius = 0;
  float shapeAngle = 25;
  Emission emission;
  // Drawing: an empty sprite draws round dots.
  Sprite sprite;
  int sortingOrder = 0;
  bool drawnInUi = false;  // a UiParticles view draws it in the UI pass instead of the world's

  void Start() override;  // plays when playOnAwake (after the settings were made)
  void Update() override;

  void Play();
  // Stops emitting; with clear, the living particles go too.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  void Simulate(float dt);  // advances by dt seconds (Update calls it with the frame time)

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && !finished_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }

 private:
  void EmitOne();
  float time_ = 0;
  float owed_ = 0;  // fractional particles of continuous emission
  bool playing_ = false;
  bool finished_ = false;  // a non-looping cycle has ended
  std::vector<Particle> particles_;
};

}  // namespace mh
