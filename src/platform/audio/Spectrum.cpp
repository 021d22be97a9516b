/*
 * Turns 2N real samples into N magnitudes with kiss_fftr. The caller fills the span from Input,
 * then calls Compute with an output of the same N, which windows, transforms and scales the
 * samples. Both calls find the same cached Plan through PlanFor, so the input buffer is shared by
 * all users of that size and must be filled and computed before another user writes to it.
 * StrongestBin can then search the result for a peak.
 */
#include "platform/audio/Spectrum.h"

#include <kiss_fftr.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace mh {

namespace {

// Must equal the number of FFTWindow values, since WindowOf indexes the table array by the enum's
// value.
constexpr int kWindowKinds = 6;

// Everything one size needs. A real FFT of 2N samples gives N + 1 values, from zero frequency to
// half the rate, so out has one more entry than the N bins reported. Copying is off because the
// destructor frees cfg.
struct Plan {
  explicit Plan(int bins)
      : bins(bins),
        cfg(kiss_fftr_alloc(2 * bins, 0, nullptr, nullptr)),
        input(2 * static_cast<std::size_t>(bins)),
        windowed(2 * static_cast<std::size_t>(bins)),
        out(static_cast<std::size_t>(bins) + 1) {}
  ~Plan() { kiss_fftr_free(cfg); }
  Plan(const Plan&) = delete;
  Plan& operator=(const Plan&) = delete;

  int bins;
  kiss_fftr_cfg cfg;
  // Windowed samples go to their own buffer, so Compute leaves input as the caller filled it and
  // it can be transformed again with another window.
  std::vector<float> input, windowed;
  std::vector<kiss_fft_cpx> out;
  std::array<std::vector<float>, kWindowKinds> windows;  // made on first use
};

// One plan per power of two from 64 (index 0) to 8192 (index 7).
std::array<std::unique_ptr<Plan>, 8>& Plans() {
  static std::array<std::unique_ptr<Plan>, 8> plans;
  return plans;
}

// The size must have passed ValidBinCount, or the index leaves the array. The exponent picks the
// slot: 64 is 2^6 and gives 0, 1024 is 2^10 and gives 4.
Plan& PlanFor(int bins) {
  int index = std::countr_zero(static_cast<unsigned>(bins)) - 6;
  auto& slot = Plans()[static_cast<std::size_t>(index)];
  if (!slot) slot = std::make_unique<Plan>(bins);
  return *slot;
}

// Periodic (DFT-even) windows over M = 2N points, so a tone on a bin spreads over its
// neighbours by the cosine terms' halves.
void FillWindow(std::vector<float>& w, FFTWindow window) {
  const std::size_t m = w.size();
  const double step = 2.0 * 3.14159265358979323846 / static_cast<double>(m);
  // One cosine sum serves four windows, with unused terms set to 0. Hanning starts at 0.5 - 0.5 =
  // 0 and peaks at n = m / 2 with 0.5 + 0.5 = 1.
  auto cosine = [&](double a0, double a1, double a2, double a3) {
    for (std::size_t n = 0; n < m; ++n) {
      double x = step * static_cast<double>(n);
      w[n] = static_cast<float>(a0 - a1 * std::cos(x) + a2 * std::cos(2 * x) - a3 * std::cos(3 * x));
    }
  };
  switch (window) {
    case FFTWindow::Rectangular:
      std::fill(w.begin(), w.end(), 1.0f);
      break;
    case FFTWindow::Triangle: {
      // Rises from 0 at n = 0 to 1 at the middle and falls again: for m = 128, n = 32 gives 0.5
      // and n = 64 gives 1.
      const double half = static_cast<double>(m) / 2.0;
      for (std::size_t n = 0; n < m; ++n)
        w[n] = static_cast<float>(1.0 - std::abs(static_cast<double>(n) - half) / half);
      break;
    }
    case FFTWindow::Hamming:
      cosine(0.54, 0.46, 0, 0);
      break;
    case FFTWindow::Hanning:
      cosine(0.5, 0.5, 0, 0);
      break;
    case FFTWindow::Blackman:
      cosine(0.42, 0.5, 0.08, 0);
      break;
    case FFTWindow::BlackmanHarris:
      cosine(0.35875, 0.48829, 0.14128, 0.01168);
      break;
  }
}

// An empty table means not made yet. It is sized once and not changed afterwards, so spans handed
// out by Window stay valid.
const std::vector<float>& WindowOf(Plan& plan, FFTWindow window) {
  auto& w = plan.windows[static_cast<std::size_t>(window)];
  if (w.empty()) {
    w.resize(2 * static_cast<std::size_t>(plan.bins));
    FillWindow(w, window);
  }
  return w;
}

// out[k] = |x[k]| * scale. Four at a time where SSE2 is there (a scalar square root may
// set errno, so the compiler will not vectorise it by itself).
void Magnitudes(const kiss_fft_cpx* x, float* out, int bins, float scale) {
  int k = 0;
#if defined(__SSE2__)
  const __m128 s = _mm_set1_ps(scale);
  for (; k + 4 <= bins; k += 4) {
    __m128 a = _mm_loadu_ps(&x[k].r);      // r0 i0 r1 i1
    __m128 b = _mm_loadu_ps(&x[k + 2].r);  // r2 i2 r3 i3
    // Splits the interleaved pairs into r0 r1 r2 r3 and i0 i1 i2 i3, which relies on each
    // kiss_fft_cpx being two adjacent floats.
    __m128 re = _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
    __m128 im = _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
    __m128 m = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(re, re), _mm_mul_ps(im, im)));
    _mm_storeu_ps(out + k, _mm_mul_ps(m, s));
  }
#endif
  // Takes what the SSE2 loop left, or all bins without SSE2. Valid sizes are multiples of 4, so
  // after the SSE2 loop nothing remains.
  for (; k < bins; ++k) out[k] = std::sqrt(x[k].r * x[k].r + x[k].i * x[k].i) * scale;
}

}  // namespace

bool Spectrum::ValidBinCount(int bins) {
  return bins >= kMinBins && bins <= kMaxBins && std::has_single_bit(static_cast<unsigned>(bins));
}

std::span<float> Spectrum::Input(int bins) {
  if (!ValidBinCount(bins)) return {};
  return PlanFor(bins).input;
}

std::span<const float> Spectrum::Window(int bins, FFTWindow window) {
  if (!ValidBinCount(bins)) return {};
  return WindowOf(PlanFor(bins), window);
}

bool Spectrum::Compute(std::span<float> out, FFTWindow window) {
  const int bins = static_cast<int>(out.size());
  if (!ValidBinCount(bins)) {
    Log::Error("Spectrum size must be a power of two from 64 to 8192, got " + std::to_string(out.size()));
    std::fill(out.begin(), out.end(), 0.0f);
    return false;
  }
  Plan& plan = PlanFor(bins);
  const float* source = plan.input.data();
  // Silence (a source that plays nothing, a quiet microphone) transforms to exact zeros.
  if (std::all_of(plan.input.begin(), plan.input.end(), [](float x) { return x == 0; })) {
    std::fill(out.begin(), out.end(), 0.0f);
    return true;
  }
  // A rectangular window is all ones, so the input is transformed directly without the copy.
  if (window != FFTWindow::Rectangular) {
    const float* w = WindowOf(plan, window).data();
    float* dst = plan.windowed.data();
    const std::size_t m = plan.windowed.size();
    for (std::size_t n = 0; n < m; ++n) dst[n] = source[n] * w[n];
    source = dst;
  }
  kiss_fftr(plan.cfg, source, plan.out.data());
  // A full-scale sine on a bin sums to N over 2N samples, hence the division by N. A constant 1
  // sums to 2N, so bin 0 reads 2 for it with the rectangular window. The last FFT value is left
  // out.
  Magnitudes(plan.out.data(), out.data(), bins, 1.0f / static_cast<float>(bins));
  return true;
}

int Spectrum::StrongestBin(std::span<const float> magnitudes, int first, float threshold) {
  // Above both the best so far (which starts at 0) and the threshold: above the larger.
  int best = 0;
  float bar = std::max(0.0f, threshold);
  const float* m = magnitudes.data();
  const int n = static_cast<int>(magnitudes.size());
  for (int i = std::max(first, 0); i < n; ++i) {
    if (m[i] > bar) {
      bar = m[i];
      best = i;
    }
  }
  return best;
}

const char* FFTWindowName(FFTWindow window) {
  switch (window) {
    case FFTWindow::Rectangular:
      return "Rectangular";
    case FFTWindow::Triangle:
      return "Triangle";
    case FFTWindow::Hamming:
      return "Hamming";
    case FFTWindow::Hanning:
      return "Hanning";
    case FFTWindow::Blackman:
      return "Blackman";
    case FFTWindow::BlackmanHarris:
      return "BlackmanHarris";
  }
  return "Unknown";
}

}  // namespace mh
