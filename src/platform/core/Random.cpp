#include "platform/core/Random.h"

#include <random>

namespace mh {
namespace {
struct RandomState {
  std::mt19937 engine{1};
  std::uint64_t seed = 1;
};
RandomState& State() {
  static RandomState s;
  return s;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
  State().seed = seed;
  std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
  State().engine.seed(seq);
}

std::uint64_t Random::seed() { return State().seed; }

std::uint32_t Random::NextU32() { return static_cast<std::uint32_t>(State().engine()); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift maps 32 random bits onto the span without a library distribution,
  // so the sequence is the same on every standard library.
  std::uint64_t r = (static_cast<std::uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(r));
}

float Random::Value() {
  // 24 bits over [0, 1], both ends reachable.
  return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace mh
