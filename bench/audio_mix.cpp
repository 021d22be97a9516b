// The mixer at work: 32 looping voices (one-channel clips at the output rate, as the game's
// sounds are) mixed for 10 s of output into a sink that keeps the sum, next to the limit of
// plain memory traffic: a loop that adds the same number of floats from buffers of the same
// sizes. Prints the median of 7 runs of each and their ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace {

constexpr int kVoices = 32;
constexpr int kRate = 48000;
constexpr int kFramesPerUpdate = 800;  // 60 updates a second
constexpr int kUpdates = 600;          // 10 s
constexpr int kClipFrames = 48000 + 7 * 331;

// Heard output: the mixer must compute every sample.
class SumSink : public mh::AudioSink {
 public:
  void Write(std::span<const float> mix, int, int) override {
    for (float s : mix) sum += s;
  }
  double sum = 0;
};

std::vector<float> Clip(int voice) {
  std::vector<float> c(static_cast<std::size_t>(kClipFrames + voice * 97));
  for (std::size_t i = 0; i < c.size(); ++i)
    c[i] = static_cast<float>((i * 7 + static_cast<std::size_t>(voice)) % 201) / 400.0f - 0.25f;
  return c;
}

template <class F>
double MedianMs(F run) {
  std::vector<double> ms;
  for (int i = 0; i < 7; ++i) {
    auto start = std::chrono::steady_clock::now();
    run();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[3];
}

double MixVoices() {
  mh::World world;
  auto sink = std::make_unique<SumSink>();
  SumSink* kept = sink.get();
  world.System<mh::AudioMixer>().SetSink(std::move(sink));
  for (int v = 0; v < kVoices; ++v) {
    auto* s = world.CreateObject("voice")->AddComponent<mh::AudioSource>();
    s->clip = mh::AudioClip::FromSamples("v", Clip(v), 1, kRate);
    s->loop = true;
    s->volume = 0.5f;
    s->Play();
  }
  world.Frame(1.0 / 60.0);
  const double ms = MedianMs([&] {
    for (int u = 0; u < kUpdates; ++u) world.Frame(1.0 / 60.0);
  });
  if (kept->sum == 12345.0) std::puts("");  // keeps the work
  return ms;
}

// out[2f] and out[2f + 1] += a voice's float, for every voice and frame: the same number
// of float additions and of floats read as the mix, with no resampling or bookkeeping.
double AddLoop() {
  std::vector<std::vector<float>> clips;
  for (int v = 0; v < kVoices; ++v) clips.push_back(Clip(v));
  std::vector<std::size_t> at(kVoices, 0);
  std::vector<float> out(2 * kFramesPerUpdate);
  double sum = 0;
  const double ms = MedianMs([&] {
    for (int u = 0; u < kUpdates; ++u) {
      std::fill(out.begin(), out.end(), 0.0f);
      for (int v = 0; v < kVoices; ++v) {
        const std::vector<float>& c = clips[static_cast<std::size_t>(v)];
        std::size_t& p = at[static_cast<std::size_t>(v)];
        if (p + kFramesPerUpdate > c.size()) p = 0;
        const float* in = c.data() + p;
        for (int f = 0; f < kFramesPerUpdate; ++f) {
          out[2 * static_cast<std::size_t>(f)] += in[f];
          out[2 * static_cast<std::size_t>(f) + 1] += in[f];
        }
        p += kFramesPerUpdate;
      }
      for (float s : out) sum += s;
    }
  });
  if (sum == 12345.0) std::puts("");
  return ms;
}

}  // namespace

int main() {
  const double mix = MixVoices();
  const double add = AddLoop();
  std::printf(
      "%d looping voices, 10 s of output: mix %.2f ms, float-add loop %.2f ms (median of 7): %.2fx (goal <= 4x)\n",
      kVoices, mix, add, mix / add);
  return 0;
}
