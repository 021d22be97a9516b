/*
 * Pins the maths helpers to reference values and to their edge cases: damping, stepping towards a
 * target, float comparison and quaternion rotation. Tolerances are used where rounding is
 * expected, and exact equality where a function must land on its target or give identical bits.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "platform/core/Math.h"

using namespace mh;

TEST(Math, SmoothDampReferenceValue) {
  // The velocity is passed in and updated by the call, so both results are checked; the vector
  // form must agree with the scalar one along a single axis.
  float velocity = 0;
  float x = mathf::SmoothDamp(0, 10, velocity, 0.3f, 0.02f);
  EXPECT_NEAR(x, 0.079571f, 1e-5);
  EXPECT_NEAR(velocity, 7.780728f, 1e-4);
  Vec3 v3{};
  Vec3 p = Vec3::SmoothDamp({0, 0, 0}, {10, 0, 0}, v3, 0.3f, 0.02f);
  EXPECT_NEAR(p.x, 0.079571f, 1e-5);
  EXPECT_NEAR(v3.x, 7.780728f, 1e-4);
}

TEST(Math, SmoothDampNeverOvershoots) {
  // At speed 100 for half a second the value would fly far past 10 from 9.99; it must stop exactly
  // on the target.
  float velocity = 100;
  float x = mathf::SmoothDamp(9.99f, 10, velocity, 0.3f, 0.5f);
  EXPECT_FLOAT_EQ(x, 10);
}

TEST(Math, QuaternionAngleAndRotateTowards) {
  Quat a = Quat::Identity();
  Quat b = Quat::Euler(0, 0, 90);
  EXPECT_NEAR(Quat::Angle(a, b), 90, 1e-3);
  EXPECT_EQ(Quat::Angle(a, a), 0);
  EXPECT_EQ(Quat::Angle(b, Quat{-b.x, -b.y, -b.z, -b.w}), 0) << "q and -q are the same rotation";
  EXPECT_NEAR(Quat::Angle(a, Quat::RotateTowards(a, b, 30)), 30, 1e-3);
  EXPECT_EQ(Quat::RotateTowards(b, b, 5), b) << "angle 0 returns the target itself";
  EXPECT_EQ(Quat::RotateTowards(a, b, 180), b);
}

TEST(Math, MoveTowardsAndApproximately) {
  EXPECT_EQ(mathf::MoveTowards(0, 1, 2), 1);
  EXPECT_FLOAT_EQ(mathf::MoveTowards(0, 1, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(mathf::MoveTowards(0, -1, 0.25f), -0.25f);
  EXPECT_EQ(Vec3::MoveTowards({0, 0, 0}, {3, 4, 0}, 10), (Vec3{3, 4, 0}));
  EXPECT_NEAR(Vec3::MoveTowards({0, 0, 0}, {3, 4, 0}, 1).Magnitude(), 1, 1e-6);
  EXPECT_TRUE(mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(mathf::Approximately(1.0f, 1.001f));
  // Near zero the tolerance is tiny: the smallest denormal counts as equal to 0, but 1e-30 does
  // not.
  EXPECT_TRUE(mathf::Approximately(0.0f, std::numeric_limits<float>::denorm_min()));
  EXPECT_FALSE(mathf::Approximately(0.0f, 1e-30f));
}

TEST(Math, QuaternionRotatesVectors) {
  Vec3 v = Quat::Euler(0, 0, 90) * Vec3{1, 0, 0};
  EXPECT_NEAR(v.x, 0, 1e-6);
  EXPECT_NEAR(v.y, 1, 1e-6);
  Vec3 f = Quat::LookRotation({1, 0, 0}) * Vec3::Forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
}

// A turn about z alone takes a shorter way; it gives the full product bit for bit.
TEST(Math, EulerAboutZAloneEqualsTheFullProductBitForBit) {
  for (float z : {0.0f, -0.0f, 90.0f, -90.0f, 180.0f, -180.0f, 1e-30f, 359.9f, 45.5f, -1234.5f, 720.0f}) {
    const Quat full =
        Quat::AngleAxis(0, Vec3::Up()) * Quat::AngleAxis(0, Vec3::Right()) * Quat::AngleAxis(z, Vec3::Forward());
    const Quat fast = Quat::Euler(0, 0, z);
    // Bytes are compared because == takes 0.0 and -0.0 as equal.
    EXPECT_EQ(std::memcmp(&full, &fast, sizeof(Quat)), 0) << z;
  }
  const Quat minusZeroX = Quat::Euler(-0.0f, 0, 30);  // not the shortcut's case: still right
  const Quat full =
      Quat::AngleAxis(0, Vec3::Up()) * Quat::AngleAxis(-0.0f, Vec3::Right()) * Quat::AngleAxis(30, Vec3::Forward());
  EXPECT_EQ(std::memcmp(&full, &minusZeroX, sizeof(Quat)), 0);
}
