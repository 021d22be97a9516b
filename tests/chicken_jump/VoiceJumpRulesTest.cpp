// The chicken's rules through the real hub: the loudness bands of voice mode, the touch
// hold, and the deaths, the score and the finish as its triggers report them.
#include <algorithm>
#include <string>

#include "chicken_jump/ChickenJumpFixture.h"
#include "platform/core/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Widgets.h"

namespace mhtest {
namespace {

using VoiceJumpRules = ChickenJumpFixture;

// Each test starts a level with PlayLevel, whose second argument picks voice (true) or touch
// (false), then feeds it a held loudness or a Down/Up press while simulated time is stepped.
// Deaths, score and finish need no travel through the level: the tests call OnTriggerEnter2D with
// a tagged object and read the flags on chicken() and run(). Wins and losses are reported some
// time after the trigger, so those tests run on for a few seconds before they count results.
struct Moved {
  float dx, rise;
};

// Every case gets a fresh level and 25 frames at one loudness. Walking and jumping are judged
// separately: more than 0.1 forward is a walk, more than 0.3 above the start is a jump.
TEST_F(VoiceJumpRules, LoudnessWalksInsideItsBandAndJumpsInsideTheSlidersBand) {
  struct Case {
    float db;
    bool walks, jumps;
  };
  // The slider's default puts the jump band at -5 dB up to its maximum of +20 dB.
  const Case cases[] = {
      {-5, false, true}, {20, false, true},     {20.1f, false, false}, {60, false, false},
      {-9, true, false}, {-8.9f, false, false}, {-60, true, false},    {-60.1f, false, false},
  };
  // Both ends of a band belong to it: 20 dB still jumps and 20.1 does nothing. The walking band
  // runs from -60 to -9, so -8.9 falls in the gap below the jump band and does neither.
  for (const Case& c : cases) {
    PlayLevel(1, true);
    // The dB values in the table hold only for these band ends, so a changed default stops the
    // test here.
    ASSERT_EQ(chicken().dbValJumpRange, mh::chicken_jump::kSliderDefault);
    ASSERT_EQ(chicken().jumpBandTop(), mh::chicken_jump::kSliderMax);
    const mh::Vec3 start = position();
    HoldDb(c.db);
    // The highest point is kept because the chicken may be on its way down again by the last
    // frame.
    float top = start.y;
    for (int i = 0; i < 25; ++i) {
      sim.Step();
      top = std::max(top, position().y);
    }
    EXPECT_EQ(position().x - start.x > 0.1f, c.walks) << c.db << " dB";
    EXPECT_EQ(top - start.y > 0.3f, c.jumps) << c.db << " dB";
  }
}

TEST_F(VoiceJumpRules, WithoutAMultiplierTheVoiceJumpAddsNoForce) {
  PlayLevel(1, true);
  chicken().multiply = 0;
  const float y = position().y;
  // 0 dB lies inside the default jump band of -5 to 20, so only the zero multiplier can keep the
  // chicken down.
  HoldDb(0);
  Run(0.5);
  EXPECT_NEAR(position().y, y, 0.02f);
  EXPECT_TRUE(chicken().isGrounded);
}

TEST_F(VoiceJumpRules, TheSliderSetsTheBandsLowerEnd) {
  PlayLevel(1, true);
  mh::Slider* slider = chicken().jumpSlider.get();
  ASSERT_NE(slider, nullptr);
  // The new value must reach the chicken at once; no frame is stepped before the check.
  slider->SetValue(-20);
  EXPECT_EQ(chicken().dbValJumpRange, -20);
  HoldDb(-15);  // speech that walks, and now jumps too
  const float y = position().y;
  Run(0.3);
  EXPECT_GT(position().y - y, 0.3f);
}

TEST_F(VoiceJumpRules, TouchPressInTheAirDoesNothing) {
  PlayLevel(1, false);
  // Lifted clear of the ground and stopped, so a press that wrongly took hold would show as
  // forward speed.
  chicken().transform().SetPosition({position().x, 1.5f, 0});
  body().SetVelocity({0, 0});
  // isGrounded changes only as the simulation runs, hence the wait before pressing.
  ASSERT_TRUE(RunUntil([&] { return !chicken().isGrounded; }, 1));
  Down();
  EXPECT_FALSE(chicken().isHolding);
  EXPECT_NEAR(body().velocity().x, 0, 1e-4f);
  Up();
}

TEST_F(VoiceJumpRules, HoldingPastTheHoldTimeKeepsTheForcesAtTheirMaxima) {
  PlayLevel(1, false);
  chicken().maxJumpHeight = 1000;  // no height limit for this press
  // Without drag the speed settles at the value the forces aim for.
  body().SetDrag(0);
  Down();
  ASSERT_TRUE(chicken().isHolding);
  const float dt = world.deltaTime();
  // At 50 frames a second this is 80 frames. Closing a tenth of the gap each frame leaves 0.9^80,
  // about 0.0002 of it.
  Run(1.6);
  const mh::Vec2 early = body().velocity();
  Run(0.8);
  const mh::Vec2 late = body().velocity();
  // Each frame moves vx a tenth of the way to maxForwardForce * dt: settled there by now.
  EXPECT_NEAR(early.x, chicken().maxForwardForce * dt, 0.05f);
  EXPECT_NEAR(late.x, chicken().maxForwardForce * dt, 0.05f);
  EXPECT_NEAR(late.y, early.y, 0.05f) << "the lift stays at its maximum too";
  EXPECT_TRUE(chicken().isHolding);
  Up();
  EXPECT_FALSE(chicken().isHolding);
}

TEST_F(VoiceJumpRules, TheHeightLimitEndsTheLiftForTheRestOfThePress) {
  PlayLevel(1, false);
  // The limit is a world height, not a rise above the take-off point, so it is built from the top
  // of the ground.
  chicken().maxJumpHeight = mh::chicken_jump::kGroundTop + 1.2f;
  Down();
  float top = position().y;
  bool ended = false;
  for (int i = 0; i < 100; ++i) {  // two seconds, still held
    sim.Step();
    top = std::max(top, position().y);
    // Once the hold has ended it must stay ended in each later frame, although the press is still
    // down.
    if (!chicken().isHolding) ended = true;
    if (ended) {
      EXPECT_FALSE(chicken().isHolding) << "frame " << i;
    }
  }
  EXPECT_TRUE(ended);
  // The margin leaves room for the upward speed that remains when the lift stops.
  EXPECT_LT(top, chicken().maxJumpHeight + 0.6f);
  Up();
}

TEST_F(VoiceJumpRules, WaterAfterAnEnemyDeathSplashesButStartsNoSecondRoutine) {
  PlayLevel(1, true);
  mh::LogCapture log;
  chicken().OnTriggerEnter2D(Tagged("Enemy"));
  EXPECT_TRUE(chicken().isDead);
  EXPECT_TRUE(run().GameOver);
  EXPECT_EQ(chicken().eye->sprite.image, "chicken_jump_eye_dead");
  chicken().OnTriggerEnter2D(Tagged("Water"));
  EXPECT_NE(world.Find("Splash"), nullptr) << "the splash is spawned";
  Run(2.5);
  EXPECT_EQ(world.Find("Splash"), nullptr) << "and gone after 2 seconds";
  // Time enough for a second routine to report its own loss, had the water started one.
  Run(2);
  EXPECT_EQ(Results("lose"), 1u);
  EXPECT_FALSE(log.Contains(mh::LogLevel::Debug, "VoiceJump -> ResetPlayer")) << "no water routine";
}

TEST_F(VoiceJumpRules, AWaterDeathSinksReportsOneLossAndLogsTheReset) {
  PlayLevel(1, true);
  mh::LogCapture log;
  chicken().OnTriggerEnter2D(Tagged("Water"));
  EXPECT_TRUE(chicken().isDead);
  EXPECT_TRUE(chicken().col2d->isTrigger) << "it sinks through everything";
  Run(3);
  EXPECT_EQ(Results("lose"), 1u);
  // This message marks the water routine; the enemy test above relies on its absence.
  EXPECT_EQ(log.Count("VoiceJump -> ResetPlayer"), 1);
}

TEST_F(VoiceJumpRules, ASecondFinishDoesNothing) {
  PlayLevel(1, true);
  chicken().OnTriggerEnter2D(Tagged("Complete"));
  chicken().OnTriggerEnter2D(Tagged("Complete"));
  EXPECT_TRUE(chicken().isComplete);
  EXPECT_NEAR(body().velocity().Magnitude(), 0, 1e-4f);
  // The win comes with a delay, so a second one would also have arrived by now.
  Run(3);
  EXPECT_EQ(Results("win"), 1u);
  EXPECT_EQ(Results("lose"), 0u);
}

TEST_F(VoiceJumpRules, ScoreMarkersCountDeadOrAlive) {
  PlayLevel(1, true);
  chicken().OnTriggerEnter2D(Tagged("Score"));
  EXPECT_EQ(run().score, 1);
  chicken().OnTriggerEnter2D(Tagged("Enemy"));
  ASSERT_TRUE(chicken().isDead);
  chicken().OnTriggerEnter2D(Tagged("Score"));
  EXPECT_EQ(run().score, 2);
}

TEST_F(VoiceJumpRules, ControlBeginsOneAndAHalfSecondsAfterTheModeIsChosen) {
  // Until a mode is chosen the level is held still by the same two flags that a death sets.
  OpenLevel(1);
  EXPECT_TRUE(chicken().isDead);
  EXPECT_TRUE(run().GameOver);
  ASSERT_TRUE(Press(mh::chicken_jump::kTouchButton));
  const double chosen = world.time();
  EXPECT_FALSE(chicken().selection->activeSelf());
  EXPECT_FALSE(chicken().mic->activeSelf()) << "touch mode hides the microphone";
  EXPECT_FALSE(chicken().jumpSlider->gameObject().activeSelf());
  ASSERT_TRUE(RunUntil([&] { return !chicken().isDead; }, 3));
  // 0.05 seconds is two and a half frames of tolerance.
  EXPECT_NEAR(world.time() - chosen, 1.5, 0.05);
  EXPECT_FALSE(run().GameOver);
}

}  // namespace
}  // namespace mhtest
