#include "platform/audio/AudioVoice.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace mh {

namespace {

// Frames of a clip of kChannels (1, or 2 for two or more) channels with a stride of `stride`
// samples. Every frame is computed as the one formula in the header says, in the same order
// of operations, so a block gives the very bits that frame-by-frame rendering gave.
template <int kChannels>
int MixFrames(AudioVoice& v, int frames, int rate, float post, float* __restrict left, float* __restrict right) {
  const AudioClip& c = *v.clip;
  const float* __restrict d = c.frames();
  const int stride = c.channels();
  const int n = c.samples();
  const double step = static_cast<double>(c.frequency()) / rate;
  const float gain = v.gain;
  double pos = v.position;
  int f = 0;
  while (f < frames) {
    if (step == 1.0 && pos == std::floor(pos)) {
      // At the clip's own rate from a whole frame: the fraction is 0 up to the clip's last
      // frame, and the run needs no test per frame (the position stays exact).
      const int i0 = static_cast<int>(pos);
      const int run = std::min(frames - f, n - 1 - i0);
      if (run > 0) {
        const float* __restrict a = d + static_cast<std::ptrdiff_t>(i0) * stride;
        float* __restrict l = left + f;
        float* __restrict r = right + f;
        if constexpr (kChannels == 1) {
          for (int j = 0; j < run; ++j) {
            const float s = ((a[j] + (a[j + 1] - a[j]) * 0.0f) * gain) * post;
            l[j] += s;
            r[j] += s;
          }
        } else {
          for (int j = 0; j < run; ++j) {
            const float* x = a + static_cast<std::ptrdiff_t>(j) * stride;
            const float* y = x + stride;
            l[j] += ((x[0] + (y[0] - x[0]) * 0.0f) * gain) * post;
            r[j] += ((x[1] + (y[1] - x[1]) * 0.0f) * gain) * post;
          }
        }
        f += run;
        pos += run;
        continue;
      }
    }
    const int i = static_cast<int>(pos);
    const float frac = static_cast<float>(pos - i);
    int next = i + 1;
    bool haveNext = true;
    if (next >= n) {
      next = 0;
      haveNext = v.loop;
    }
    const float* x = d + static_cast<std::ptrdiff_t>(i) * stride;
    const float* y = d + static_cast<std::ptrdiff_t>(next) * stride;
    const float a0 = x[0], b0 = haveNext ? y[0] : 0.0f;
    const float s0 = ((a0 + (b0 - a0) * frac) * gain) * post;
    left[f] += s0;
    if constexpr (kChannels == 1) {
      right[f] += s0;
    } else {
      const float a1 = x[1], b1 = haveNext ? y[1] : 0.0f;
      right[f] += ((a1 + (b1 - a1) * frac) * gain) * post;
    }
    ++f;
    pos += step;
    if (pos >= n) {
      if (!v.loop) {
        v = {};
        return f;
      }
      pos = std::fmod(pos, static_cast<double>(n));
    }
  }
  v.position = pos;
  return frames;
}

}  // namespace

int MixVoice(AudioVoice& v, int frames, int rate, float post, float* left, float* right) {
  if (v.clip->channels() == 1) return MixFrames<1>(v, frames, rate, post, left, right);
  return MixFrames<2>(v, frames, rate, post, left, right);
}

int SkipVoice(AudioVoice& v, int frames, int rate) {
  const int n = v.clip->samples();
  const double step = static_cast<double>(v.clip->frequency()) / rate;
  double pos = v.position;
  // When the position and the step are whole multiples of 2^-m and every sum stays below
  // 2^(53-m), each addition of the step is exact, so `frames` additions are one product
  // (in integers of 2^-m) and the wrap of a loop is a remainder.
  const int m = 52 - std::bit_width(static_cast<unsigned>(n) + static_cast<unsigned>(std::ceil(step)) + 1u);
  const double scaledStep = std::ldexp(step, m), scaledPos = std::ldexp(pos, m);
  if (m >= 0 && pos >= 0 && pos < n && scaledStep == std::floor(scaledStep) && scaledPos == std::floor(scaledPos)) {
    using U = unsigned __int128;
    const auto p = static_cast<std::uint64_t>(scaledPos), s = static_cast<std::uint64_t>(scaledStep);
    const std::uint64_t end = static_cast<std::uint64_t>(n) << m;
    if (!v.loop) {
      const std::uint64_t toEnd = (end - p + s - 1) / s;  // frames until the position reaches the end
      if (toEnd <= static_cast<std::uint64_t>(frames)) {
        v = {};
        return static_cast<int>(toEnd);
      }
      v.position = std::ldexp(static_cast<double>(p + static_cast<std::uint64_t>(frames) * s), -m);
      return frames;
    }
    const U next = (static_cast<U>(p) + static_cast<U>(frames) * s) % end;
    v.position = std::ldexp(static_cast<double>(static_cast<std::uint64_t>(next)), -m);
    return frames;
  }
  for (int f = 0; f < frames; ++f) {
    pos += step;
    if (pos >= n) {
      if (!v.loop) {
        v = {};
        return f + 1;
      }
      pos = std::fmod(pos, static_cast<double>(n));
    }
  }
  v.position = pos;
  return frames;
}

}  // namespace mh
