#pragma once
// How far apart two colours read: the ratio of their relative luminances (sRGB), from 1:1 for
// the same colour to 21:1 for black on white. Text wants 4.5:1, a mark beside it 3:1.
#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace mh {

inline float RelativeLuminance(Color c) {
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

inline float ContrastRatio(Color a, Color b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace mh
