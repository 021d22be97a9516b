/*
 * Checks the easing curves against a table, then drives timers and tweens through a World stepped
 * by hand. A component starts the timer or tween, world.Frame moves time on, and the callbacks
 * write into locals that the checks read afterwards. Where exact times matter the steps are binary
 * fractions such as 0.125, so the sums carry no rounding and a due time falls exactly on a frame.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/tween/Easing.h"

using namespace mh;

namespace {
struct Host : Component {};

struct EaseCase {
  Ease ease;
  float u;
  float expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EaseCase.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << "ease " << static_cast<int>(c.ease) << " u " << c.u; }
}  // namespace

class Easing : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Easing, ReferenceValues) {
  auto c = GetParam();
  EXPECT_NEAR(Evaluate(c.ease, c.u), c.expected, 1e-6);
}

// OutQuad is 1 - (1 - u)^2: u = 0.25 gives 1 - 0.5625 = 0.4375. The last case lies past the end, u
// = 2, and must hold at 1.
INSTANTIATE_TEST_SUITE_P(Table, Easing,
                         ::testing::Values(EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                                           EaseCase{Ease::OutQuad, 0.25f, 0.4375f},
                                           EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                                           EaseCase{Ease::InOutSine, 0.25f, 0.14644661f},
                                           EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::OutQuad, 1.0f, 1.0f},
                                           EaseCase{Ease::OutQuad, 2.0f, 1.0f}));

TEST(Timers, InvokeFiresAtItsDelayAndRepeatingAtTheNextPass) {
  World world;
  auto* h = world.CreateObject("H")->AddComponent<Host>();
  std::vector<long long> once, rep;
  h->Invoke("Once", 0.125f, [&] { once.push_back(world.frameCount()); });
  // The next due time counts from the last due time, not from the pass that ran it: 0 runs in
  // frame 1, then 0.0625, 0.125 and 0.1875 fall on frames 2, 4 and 6. Counting from the pass would
  // give frame 3.
  h->InvokeRepeating("Rep", 0, 0.0625f, [&] { rep.push_back(world.frameCount()); });
  for (int i = 0; i < 6; ++i) world.Frame(0.03125);
  EXPECT_EQ(once, (std::vector<long long>{4}));
  EXPECT_EQ(rep, (std::vector<long long>{1, 2, 4, 6}));
}

TEST(Timers, CancelByNameAndOnDestroy) {
  World world;
  GameObject* obj = world.CreateObject("H");
  auto* h = obj->AddComponent<Host>();
  int a = 0, b = 0;
  h->Invoke("A", 0.05f, [&] { ++a; });
  h->Invoke("B", 0.05f, [&] { ++b; });
  EXPECT_TRUE(h->IsInvoking("A"));
  h->CancelInvoke("A");
  EXPECT_FALSE(h->IsInvoking("A"));
  // "B" is still waiting here; destroying its object must drop it, though the frames below reach
  // 0.1, past its 0.05.
  world.DestroyImmediate(obj);
  for (int i = 0; i < 5; ++i) world.Frame(0.02);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
}

TEST(Tweens, RunFromTheFrameAfterCreationWithDelayAndDefaultOutQuad) {
  World world;
  auto* h = world.CreateObject("H")->AddComponent<Host>();
  std::vector<float> seen;
  bool done = false;
  tween::Value(*h, 0, 10, 0.5f, [&](float v) { seen.push_back(v); }).SetDelay(0.25f).OnComplete([&] { done = true; });
  for (int i = 0; i < 5; ++i) world.Frame(0.125);
  // elapsed 0.125 .. 0.625: the delay, then u = 0, 0.25, 0.5, 0.75
  EXPECT_EQ(seen, (std::vector<float>{0, 4.375f, 7.5f, 9.375f}));
  EXPECT_FALSE(done);
  world.Frame(0.125);
  EXPECT_EQ(seen.back(), 10);
  EXPECT_TRUE(done);
}

TEST(Tweens, RestartByIdRewindsDelayIncluded) {
  World world;
  auto* h = world.CreateObject("H")->AddComponent<Host>();
  float value = -1;
  tween::Value(*h, 0, 1, 1, [&](float v) { value = v; }).SetDelay(0.5f).SetEase(Ease::Linear).SetId("LTitle");
  // An id may be shared: both tweens count as active under it at the end.
  tween::Value(*h, 0, 1, 5, [&](float) {}).SetId("LTitle");
  for (int i = 0; i < 8; ++i) world.Frame(0.125);  // elapsed 1.0: u = 0.5
  EXPECT_EQ(value, 0.5f);
  // Restart hands the start value to the setter at once, before another frame runs.
  tween::Restart("LTitle");
  EXPECT_EQ(value, 0);
  world.Frame(0.125);
  world.Frame(0.125);
  EXPECT_EQ(value, 0) << "the delay runs again";
  for (int i = 0; i < 4; ++i) world.Frame(0.125);  // elapsed 0.75
  EXPECT_EQ(value, 0.25f);
  EXPECT_EQ(world.tweens().CountActive("LTitle"), 2);
}

TEST(Tweens, DeadTargetStopsSilentlyAndRealtimeRunsAtTimeScaleZero) {
  World world;
  GameObject* obj = world.CreateObject("H");
  auto* h = obj->AddComponent<Host>();
  GameObject* other = world.CreateObject("O");
  int calls = 0, completes = 0;
  float real = 0;
  tween::Scale(obj->transform, {2, 2, 2}, 1).OnComplete([&] { ++completes; });
  tween::Value(*h, 0, 1, 1, [&](float) { ++calls; });
  tween::Value(*other->AddComponent<Host>(), 0, 1, 0.3f, [&](float v) { real = v; }).SetRealtime();
  world.Frame(0.1);
  world.Frame(0.1);
  // Both tweens on this object are 0.2 into a duration of 1, so neither may complete or call back
  // again.
  world.DestroyImmediate(obj);
  world.SetTimeScale(0);
  for (int i = 0; i < 20; ++i) world.Frame(0.1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(world.tweens().size(), 0);
}
