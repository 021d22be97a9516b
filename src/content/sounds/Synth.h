#pragma once
// A small synthesiser for the sound set: tones and sweeps with envelopes, coloured noise
// bursts, a few filters, and mixing into a buffer at a time offset.
#include <cstdint>
#include <vector>

namespace mh::content::sounds {

inline constexpr int kRate = 48000;

enum class Wave { Sine, Triangle, Square, Saw };

// Attack, then an exponential decay towards silence with the given time constant; with
// hold > 0 the level stays full for that long before decaying. Ends at zero.
struct Envelope {
  float attack = 0.005f;
  float hold = 0;
  float decay = 0.1f;
};

struct Tone {
  Wave wave = Wave::Sine;
  float from = 440;  // Hz at the start
  float to = 0;      // Hz at the end (0 = no sweep); the sweep is exponential
  float seconds = 0.2f;
  float gain = 0.5f;
  Envelope env{};
  float vibratoHz = 0;     // pitch wobble
  float vibratoDepth = 0;  // fraction of the pitch
  float tremoloHz = 0;     // loudness wobble (full depth)
};

struct Noise {
  float seconds = 0.1f;
  float gain = 0.5f;
  Envelope env{};
  float lowpassFrom = 20000;  // one-pole low-pass corner, Hz, swept to lowpassTo
  float lowpassTo = 0;        // 0 = no sweep
  float highpass = 0;         // one-pole high-pass corner, Hz (0 = none)
  std::uint32_t seed = 1;
};

class Buffer {
 public:
  explicit Buffer(float seconds);
  // The number of samples of a buffer of that many seconds.
  static int FramesFor(float seconds) { return static_cast<int>(static_cast<std::size_t>(seconds * kRate)); }
  std::vector<float>& samples() { return samples_; }
  float seconds() const { return static_cast<float>(samples_.size()) / kRate; }

  Buffer& Add(const Tone& tone, float at = 0);
  Buffer& Add(const Noise& noise, float at = 0);
  // Adds the rendered samples at a time offset; with wrap, what runs past the end comes
  // in again at the start (for loops).
  Buffer& Mix(const std::vector<float>& other, float at, bool wrap = false);
  // Scales to the given peak and fades the last milliseconds to zero (no click).
  Buffer& Finish(float peak = 0.8f, float fadeSeconds = 0.004f);

 private:
  std::vector<float> samples_;
};

std::vector<float> Render(const Tone& tone);
std::vector<float> Render(const Noise& noise);
float NoteHz(int midi);

}  // namespace mh::content::sounds
