/*
 * Checks that the shared random source repeats itself after the same seed and keeps to the limits
 * of its ranges.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

using namespace mh;

TEST(Random, SameSeedSameSequence) {
  Random::Seed(42);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
  Random::Seed(42);
  std::vector<int> b;
  for (int i = 0; i < 20; ++i) b.push_back(Random::Range(0, 1000));
  EXPECT_EQ(a, b);
  EXPECT_EQ(Random::seed(), 42u);
}

TEST(Random, IntegerMaxExcludedFloatBothEndsIncluded) {
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // The upper limit is left out, so the values are -2 to 2; over 2000 draws all five are
    // expected to turn up.
    int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
    float f = Random::Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
    float u = Random::Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(Random::Range(4, 4), 4) << "an empty range gives its minimum";
}
