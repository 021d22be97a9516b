/*
 * Maps linear progress to eased progress, one formula per curve; each starts at 0 and ends at 1,
 * within rounding.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <cmath>

namespace mh {

float Evaluate(Ease ease, float u) {
  constexpr float pi = 3.14159265358979323846f;
  // Only the input is clamped; the Back curves still leave the range 0 to 1.
  u = std::clamp(u, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return u;
    case Ease::InQuad:
      return u * u;
    case Ease::OutQuad:
      return 1 - (1 - u) * (1 - u);
    case Ease::InOutQuad:
      return u < 0.5f ? 2 * u * u : 1 - std::pow(-2 * u + 2, 2.0f) / 2;
    case Ease::InCubic:
      return u * u * u;
    case Ease::OutCubic:
      return 1 - std::pow(1 - u, 3.0f);
    case Ease::InOutCubic:
      return u < 0.5f ? 4 * u * u * u : 1 - std::pow(-2 * u + 2, 3.0f) / 2;
    case Ease::InSine:
      return 1 - std::cos(u * pi / 2);
    case Ease::OutSine:
      return std::sin(u * pi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(pi * u)) / 2;
    case Ease::InBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      // Dips below zero first: u = 0.5 gives about -0.088.
      return c3 * u * u * u - c1 * u * u;
    }
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      // Overshoots before settling: u = 0.5 gives about 1.088.
      return 1 + c3 * std::pow(u - 1, 3.0f) + c1 * std::pow(u - 1, 2.0f);
    }
    case Ease::OutBounce: {
      const float n1 = 7.5625f, d1 = 2.75f;
      // Four parabolas, each shifted to its own low point: u = 0.5 falls in the second, becomes
      // about -0.045 and gives 0.766.
      if (u < 1 / d1) return n1 * u * u;
      if (u < 2 / d1) {
        u -= 1.5f / d1;
        return n1 * u * u + 0.75f;
      }
      if (u < 2.5f / d1) {
        u -= 2.25f / d1;
        return n1 * u * u + 0.9375f;
      }
      u -= 2.625f / d1;
      return n1 * u * u + 0.984375f;
    }
  }
  return u;
}

}  // namespace mh
