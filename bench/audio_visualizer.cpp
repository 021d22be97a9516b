// Per-frame cost of the voice analyser and of the pitch estimate, each next to a bare
// KissFFT real transform of the size it needs, with the allocations made per call.
#include <benchmark/benchmark.h>
#include <kiss_fftr.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "voice/AudioVisualizer.h"
#include "voice/MicInput.h"

namespace {
std::atomic<long long> g_allocations{0};
}

// Counting replacement of the global allocator (GCC cannot tell it pairs malloc and free).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A world with a source that has played a voice-like tone long enough to fill its output.
struct Scene {
  Scene() {
    auto* obj = world.CreateObject("Voice");
    source = obj->AddComponent<mh::AudioSource>();
    std::vector<float> tone(48000);
    for (std::size_t i = 0; i < tone.size(); ++i)
      tone[i] = 0.3f * static_cast<float>(std::sin(2 * M_PI * 220 * static_cast<double>(i) / 48000) +
                                          0.5 * std::sin(2 * M_PI * 660 * static_cast<double>(i) / 48000));
    source->clip = mh::AudioClip::FromSamples("voice", std::move(tone), 1, 48000);
    source->loop = true;
    source->Play();
    analyser = obj->AddComponent<mh::AudioVisualizer>();
    mic = obj->AddComponent<mh::MicInput>();
    mic->SetEnabled(false);  // measured by hand: no recording, the tone above is the "voice"
    mic->audioSource = source;
    for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60.0);
  }
  mh::World world;
  mh::AudioSource* source;
  mh::AudioVisualizer* analyser;
  mh::MicInput* mic;
};

template <class Fn>
void Measure(benchmark::State& state, Fn&& fn) {
  fn();  // first use makes the plans
  long long before = g_allocations.load();
  for (auto _ : state) fn();
  state.counters["allocs_per_call"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

void BareTransform(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  kiss_fftr_cfg cfg = kiss_fftr_alloc(n, 0, nullptr, nullptr);
  std::vector<float> in(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) in[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(0.05 * i));
  std::vector<kiss_fft_cpx> out(static_cast<std::size_t>(n / 2 + 1));
  Measure(state, [&] {
    kiss_fftr(cfg, in.data(), out.data());
    benchmark::DoNotOptimize(out.data());
  });
  kiss_fftr_free(cfg);
}

void AnalyserFrame(benchmark::State& state) {
  Scene scene;
  Measure(state, [&] {
    scene.analyser->AnalyzeSound();
    benchmark::DoNotOptimize(scene.analyser->pitchValue);
  });
  state.counters["pitch_hz"] = scene.analyser->pitchValue;
}

void FundamentalFrequency(benchmark::State& state) {
  Scene scene;
  Measure(state, [&] { benchmark::DoNotOptimize(scene.mic->GetFundamentalFrequency()); });
  state.counters["frequency_hz"] = scene.mic->frequency;
}

}  // namespace

BENCHMARK(AnalyserFrame)->Name("AudioVisualizer/frame_1024_samples");
BENCHMARK(BareTransform)->Name("KissFFT/real_2048")->Arg(2048);
BENCHMARK(FundamentalFrequency)->Name("MicInput/GetFundamentalFrequency_8192_bins");
BENCHMARK(BareTransform)->Name("KissFFT/real_16384")->Arg(16384);
BENCHMARK_MAIN();
