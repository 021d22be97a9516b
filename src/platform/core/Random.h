#pragma once
// The engine's one random generator, seeded at start. Integer draws are over [min, max)
// with max excluded; float draws over [min, max]; Value() in [0, 1].
#include <cstdint>

namespace mh {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  static std::uint64_t seed();
  static int Range(int minInclusive, int maxExclusive);  // min when max <= min
  static float Range(float minInclusive, float maxInclusive);
  static float Value();
  static std::uint32_t NextU32();
};

}  // namespace mh
