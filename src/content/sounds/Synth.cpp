/*
 * Turns tone and noise descriptions into float samples at kRate and mixes them into a Buffer. Both
 * Render overloads cut the duration to whole samples, then multiply the gain, one Level step and a
 * waveform or filtered noise for each sample. Buffer::Add passes that result to Mix, which sums
 * without clamping, so overlapping sounds may exceed 1 until Finish rescales them. Call Finish
 * last, as anything mixed in afterwards is neither scaled nor faded.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace mh::content::sounds {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Attack, hold, then exponential decay, with a 3 ms release at the very end so every
// sound ends on zero. Stepped sample by sample (no exp per sample).
class Level {
 public:
  // The floor on decay avoids dividing by zero. A decay of 0.1 s gives exp(-1/4800) per sample, so
  // the level falls to 1/e after 4800 samples.
  Level(const Envelope& e, std::size_t length)
      : attack_(static_cast<std::size_t>(e.attack * kRate)),
        decayFrom_(static_cast<std::size_t>((e.attack + e.hold) * kRate)),
        factor_(std::exp(-1.0f / (std::max(e.decay, 1e-6f) * kRate))),
        length_(length),
        tail_(std::min<std::size_t>(length, kRate * 3 / 1000)) {}
  // Call at most length times: length_ - i_ is unsigned and would wrap. A full 144-sample tail
  // steps from 144/145 down to 1/145.
  float Next() {
    float a = i_ < attack_ ? static_cast<float>(i_) / static_cast<float>(attack_) : 1.0f;
    if (i_ >= decayFrom_) decay_ *= factor_;
    float tail = i_ + tail_ >= length_ ? static_cast<float>(length_ - i_) / static_cast<float>(tail_ + 1) : 1.0f;
    ++i_;
    return a * decay_ * tail;
  }

 private:
  std::size_t attack_, decayFrom_;
  float factor_;
  std::size_t length_, tail_;
  std::size_t i_ = 0;
  float decay_ = 1;
};

// One period of a sine, looked up with linear interpolation (cheaper than sin per sample).
constexpr int kTable = 4096;
const std::vector<float>& SineTable() {
  static const std::vector<float> table = [] {
    // The extra entry repeats the start of the period, so interpolation at index 4095 can read i +
    // 1.
    std::vector<float> t(kTable + 1);
    for (int i = 0; i <= kTable; ++i)
      t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kTable));
    return t;
  }();
  return table;
}

float Shape(Wave w, double p, const float* sine) {  // p: phase in cycles, in [0, 1)
  switch (w) {
    case Wave::Sine: {
      double x = p * kTable;
      auto i = static_cast<int>(x);
      float f = static_cast<float>(x - i);
      return sine[i] + (sine[i + 1] - sine[i]) * f;
    }
    case Wave::Triangle:
      return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Square:
      return p < 0.5 ? 0.7f : -0.7f;
    case Wave::Saw:
      return static_cast<float>(2 * p - 1) * 0.7f;
  }
  return 0;
}

// A fixed-seed generator: the sound set is the same on every run and draws nothing from
// the game's generator.
struct XorShift {
  // Must start nonzero, since shifts and xors can never leave zero.
  std::uint32_t s;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) / 2147483648.0f - 1.0f;
  }
};

}  // namespace

float NoteHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

std::vector<float> Render(const Tone& tone) {
  const auto n = static_cast<std::size_t>(tone.seconds * kRate);
  std::vector<float> out(n);
  float* o = out.data();
  Level level(tone.env, n);
  const float to = tone.to > 0 ? tone.to : tone.from;
  // Per-sample ratio that multiplies up to to/from over n samples, so from must be above zero.
  // Going from 440 to 880 Hz passes about 622 Hz halfway.
  const double sweep =
      std::pow(static_cast<double>(to) / tone.from, 1.0 / static_cast<double>(std::max<std::size_t>(n, 1)));
  double hz = tone.from, phase = 0;
  const float* sine = SineTable().data();
  for (std::size_t i = 0; i < n; ++i) {
    double f = hz;
    float t = static_cast<float>(i) / kRate;
    // Bends only the copy f; in hz the wobble would compound with the sweep.
    if (tone.vibratoDepth > 0) f *= 1 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
    // Summing the phase keeps the wave continuous while the pitch changes, and the wrap keeps it
    // in the range Shape can index.
    phase += f / kRate;
    phase -= std::floor(phase);
    hz *= sweep;
    float trem = tone.tremoloHz > 0 ? 0.5f + 0.5f * static_cast<float>(std::cos(kTwoPi * tone.tremoloHz * t)) : 1.0f;
    o[i] = tone.gain * trem * level.Next() * Shape(tone.wave, phase, sine);
  }
  return out;
}

std::vector<float> Render(const Noise& noise) {
  const auto n = static_cast<std::size_t>(noise.seconds * kRate);
  std::vector<float> out(n);
  float* o = out.data();
  Level level(noise.env, n);
  XorShift rng{noise.seed ? noise.seed : 1};
  float low = 0, highIn = 0, highOut = 0, alpha = 1;
  const float to = noise.lowpassTo > 0 ? noise.lowpassTo : noise.lowpassFrom;
  const float hpAlpha = noise.highpass > 0 ? 1.0f / (1.0f + static_cast<float>(kTwoPi) * noise.highpass / kRate) : 1.0f;
  for (std::size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    // Without a sweep the coefficient is worked out once, on the first sample, and kept.
    if (to != noise.lowpassFrom || i == 0) {
      float corner = noise.lowpassFrom * std::pow(to / noise.lowpassFrom, t / noise.seconds);
      alpha = 1.0f - std::exp(-static_cast<float>(kTwoPi) * corner / kRate);
    }
    float x = rng.Next();
    low += alpha * (x - low);
    float y = low;
    if (noise.highpass > 0) {
      // Passes on changes in the input and lets a steady level die away.
      highOut = hpAlpha * (highOut + y - highIn);
      highIn = y;
      y = highOut;
    }
    o[i] = noise.gain * level.Next() * y;
  }
  return out;
}

Buffer::Buffer(float seconds) : samples_(static_cast<std::size_t>(FramesFor(seconds)), 0.0f) {}

Buffer& Buffer::Add(const Tone& tone, float at) { return Mix(Render(tone), at); }
Buffer& Buffer::Add(const Noise& noise, float at) { return Mix(Render(noise), at); }

Buffer& Buffer::Mix(const std::vector<float>& other, float at, bool wrap) {
  const auto start = static_cast<std::size_t>(std::max(0.0f, at) * kRate);
  const std::size_t n = samples_.size();
  for (std::size_t i = 0; i < other.size(); ++i) {
    std::size_t j = start + i;
    // Without wrap the rest is cut off. With it, in a 10-sample buffer, index 10 lands on 0; an
    // empty buffer stops before the modulo by zero.
    if (j >= n) {
      if (!wrap || n == 0) break;
      j %= n;
    }
    samples_[j] += other[i];
  }
  return *this;
}

Buffer& Buffer::Finish(float peak, float fadeSeconds) {
  float top = 0;
  for (float s : samples_) top = std::max(top, std::abs(s));
  // Silence is left alone, as there is no peak to divide by; quiet buffers are raised as well as
  // loud ones lowered.
  if (top > 0)
    for (float& s : samples_) s *= peak / top;
  // The default 4 ms is 192 samples, counted back from the end: the last is multiplied by 0, the
  // one before by 1/192.
  const auto fade = std::min(samples_.size(), static_cast<std::size_t>(fadeSeconds * kRate));
  for (std::size_t i = 0; i < fade; ++i)
    samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  return *this;
}

}  // namespace mh::content::sounds
