// The rules of balloon darts through the real hub: a dart's flight and distance, pops of its
// own balloons, the stop at a foreign one, and the one outcome per level.
#include <algorithm>
#include <cmath>

#include "balloon_darts/BalloonDartsFixture.h"
#include "games/arcade/balloon_darts/BalloonDartsLevels.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace mhtest {
namespace {

using mh::Ref;
using BalloonDartsRules = BalloonDartsFixture;

// Drops z, so that distances are measured in the plane the darts fly in.
mh::Vec2 Flat(mh::Vec3 v) { return {v.x, v.y}; }

TEST_F(BalloonDartsRules, ADartThatCrossesNoBalloonIsDoneAfterItsDistanceAndTheOnlyDartWins) {
  PlayLevel(1);
  for (mh::BalloonId* b : Balloons()) b->transform().SetLocalPosition({30, 0, 0});  // out of the way
  Ref<mh::DartController> dart(Darts().front());
  mh::Vec2 start = Flat(dart->transform().position());
  const mh::Vec2 up = Flat(dart->transform().up());
  Fire(*dart);
  ASSERT_TRUE(dart->isMoving);
  mh::Vec2 last = start;
  while (dart && world.time() < 30) {
    last = Flat(dart->transform().position());
    sim.Step();
  }
  ASSERT_FALSE(dart) << "removed once done";
  EXPECT_NEAR((last - start).Magnitude(), 10, 0.25f) << "the last place it was seen";
  const mh::Vec2 flown = last - start;
  EXPECT_NEAR(flown.x * up.y - flown.y * up.x, 0, 1e-3f) << "along its own up axis";
  EXPECT_GT(mh::Vec2::Dot(flown, up), 0);
  EXPECT_EQ(manager().dartCompleted, 1);
  EXPECT_EQ(Results("win"), 1u);
}

TEST_F(BalloonDartsRules, OneFlightPopsBothOwnBalloonsShowsTheirBurstAndRemovesThem) {
  PlayLevel(1);
  auto balloons = Balloons();
  ASSERT_EQ(balloons.size(), 2u);
  std::vector<Ref<mh::BalloonId>> refs(balloons.begin(), balloons.end());
  Fire(*Darts().front());
  ASSERT_TRUE(RunUntil([&] { return refs[0]->popped(); }, 1));
  EXPECT_EQ(refs[0]->GetComponent<mh::SpriteRenderer>()->sprite.image, "balloon_darts_pop_1");
  EXPECT_FALSE(refs[0]->GetComponent<mh::Collider2D>()->enabled()) << "a popped balloon stops no dart";
  Run(0.08);
  EXPECT_GT(refs[0]->transform().localScale().x, 1.05f) << "swells first";
  ASSERT_TRUE(RunUntil([&] { return refs[1] && refs[1]->popped(); }, 1));
  EXPECT_TRUE(Darts().front()->isMoving) << "the dart flies on";
  Run(0.4);
  EXPECT_NEAR(refs[0]->transform().localScale().x, 0, 1e-3f) << "then shrinks away";
  ASSERT_TRUE(RunUntil([&] { return !refs[0] && !refs[1]; }, 1.2));
  ASSERT_TRUE(RunUntil([&] { return Results("win") > 0; }, 2));
  Run(1);
  EXPECT_EQ(Results("win"), 1u);
}

TEST_F(BalloonDartsRules, TappingAFlyingDartAgainRestartsItsDistance) {
  PlayLevel(1);
  for (mh::BalloonId* b : Balloons()) b->transform().SetLocalPosition({30, 0, 0});
  Ref<mh::DartController> dart(Darts().front());
  mh::Vec2 start = Flat(dart->transform().position());
  Fire(*dart);
  Run(0.4);
  Fire(*dart);
  mh::Vec2 again = dart->startPosition;
  EXPECT_GT((again - start).Magnitude(), 3) << "measured from where the second tap found it";
  mh::Vec2 last = again;
  while (dart && world.time() < 40) {
    last = Flat(dart->transform().position());
    sim.Step();
  }
  ASSERT_FALSE(dart);
  EXPECT_NEAR((last - again).Magnitude(), 10, 0.25f);
  EXPECT_EQ(Results("win"), 1u);
}

TEST_F(BalloonDartsRules, TheWinComesOnceWithTheLastDart) {
  PlayLevel(2);
  auto darts = Darts();
  ASSERT_EQ(darts.size(), 2u);
  Ref<mh::DartController> second(darts[1]);
  Fire(*darts[0]);
  // Long enough for the first dart to finish its flight, so the missing win below is not just a
  // dart still on its way.
  Run(1.5);
  EXPECT_EQ(manager().dartCompleted, 1);
  EXPECT_EQ(Results("win"), 0u) << "one dart is still to go";
  Fire(*second);
  ASSERT_TRUE(RunUntil([&] { return !second; }, 1.5));
  EXPECT_EQ(manager().dartCompleted, 2);
  EXPECT_EQ(Results("win"), 1u);
}

TEST_F(BalloonDartsRules, AForeignBalloonStopsTheDartLosesAndTheLevelTakesNoMoreDarts) {
  PlayLevel(3);  // the upright dart 1 has balloon 2 in its way
  auto darts = Darts();
  ASSERT_EQ(darts.size(), 2u);
  // The order of Darts() is not relied on: the upright dart is recognised by its target number, 1,
  // and the other one is the sideways dart.
  mh::DartController* upright = darts[0]->targetBalloonID == 1 ? darts[0] : darts[1];
  mh::DartController* sideways = upright == darts[0] ? darts[1] : darts[0];
  Fire(*upright);
  ASSERT_TRUE(RunUntil([&] { return !upright->isMoving; }, 1.5));
  mh::Vec3 stopped = upright->transform().position();
  // The dart's centre at first touch: the balloon's centre at y = -1, less its radius, less half
  // the dart's length. The tolerance leaves room for the step in which the contact is noticed.
  EXPECT_NEAR(stopped.y, -1 - mh::balloon_darts::kBalloonRadius - mh::balloon_darts::kDartCollider.y / 2, 0.25f)
      << "stopped at the balloon";
  EXPECT_EQ(Results("lose"), 1u);
  for (mh::BalloonId* b : Balloons()) EXPECT_FALSE(b->popped());
  // Nothing after the loss: neither the stopped dart nor the other one takes a tap.
  Fire(*upright);
  Fire(*sideways);
  // Gives a wrongly accepted tap time to move a dart or bring a second result before the checks
  // below.
  Run(1.5);
  EXPECT_FALSE(upright->isMoving);
  EXPECT_FALSE(sideways->isMoving);
  // Compared exactly, because a dart that took no tap must not have moved at all.
  EXPECT_EQ(upright->transform().position().y, stopped.y);
  EXPECT_EQ(Results("lose"), 1u);
  EXPECT_EQ(Results("win"), 0u);
}

// A finger-sized target: a tap that misses every dart's own collider fires the nearest resting
// dart within 80 canvas pixels of its axis, and none farther; a resting dart shows that reach,
// the fired dart glows instead.
TEST_F(BalloonDartsRules, ATapNearADartFiresTheNearestAndItGlows) {
  struct Case {
    mh::Vec2 offset;  // canvas pixels from the first dart's centre (level 2: two darts side by side)
    int fired;        // which dart flies, -1 none
  };
  const Case cases[] = {{{0, 0}, 0},    {{75, 0}, 0},    {{-70, 50}, 0}, {{0, -160}, 0},
                        {{120, 0}, -1}, {{-120, 0}, -1}, {{0, -220}, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tap at " << c.offset.x << ", " << c.offset.y);
    PlayLevel(2);
    auto darts = Darts();
    ASSERT_EQ(darts.size(), 2u);
    std::sort(darts.begin(), darts.end(),
              [](auto* a, auto* b) { return a->transform().position().x < b->transform().position().x; });
    const mh::Vec3 at = mh::Camera::main()->WorldToScreenPoint(darts[0]->transform().position());
    sim.pointer().Tap(mh::Vec2{at.x, at.y} + c.offset);
    sim.Step();
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(darts[static_cast<std::size_t>(i)]->isMoving, i == c.fired) << "dart " << i;
      EXPECT_EQ(darts[static_cast<std::size_t>(i)]->transform().Find("FiredGlow") != nullptr, i == c.fired);
      mh::Transform* zone = darts[static_cast<std::size_t>(i)]->transform().Find("TapZone");
      ASSERT_NE(zone, nullptr);
      EXPECT_EQ(zone->gameObject().activeSelf(), i != c.fired) << "the reach shows while the dart rests";
    }
  }
  // Two darts 120 pixels apart, a tap 70 from the first and 50 from the second: the second flies.
  PlayLevel(2);
  auto darts = Darts();
  std::sort(darts.begin(), darts.end(),
            [](auto* a, auto* b) { return a->transform().position().x < b->transform().position().x; });
  const mh::Vec3 first = darts[0]->transform().position();
  const mh::Vec3 a = mh::Camera::main()->WorldToScreenPoint(first);
  const float perUnit = mh::Camera::main()->WorldToScreenPoint(first + mh::Vec3{1, 0, 0}).x - a.x;
  darts[1]->transform().SetPosition(first + mh::Vec3{120 / perUnit, 0, 0});
  sim.pointer().Tap({a.x + 70, a.y});
  sim.Step();
  EXPECT_FALSE(darts[0]->isMoving);
  EXPECT_TRUE(darts[1]->isMoving);
}

}  // namespace
}  // namespace mhtest
