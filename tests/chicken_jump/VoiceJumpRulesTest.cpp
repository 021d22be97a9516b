// The chicken's rules through the real hub: the loudness bands of voice mode, the touch
// hold, and the deaths, the score and the finish as its triggers report them.
#include <algorithm>
#include <string>

#include "chicken_jump/ChickenJumpFixture.h"
#include "games/common/LevelHint.h"
#include "games/voice/chicken_jump/SmoothPressBasedForwardJump.h"
#include "hub/LosePanel.h"
#include "platform/core/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Widgets.h"

namespace mhtest {
namespace {

using VoiceJumpRules = ChickenJumpFixture;

// Plays level 1 in voice or touch mode, feeds the chicken a loudness or a pointer press, steps the
// simulated world and then checks position, flags and counted results. The second argument of
// PlayLevel picks voice (true) or touch (false). Tests that loop over cases load the level again
// for each one, so a case starts from a new chicken. Deaths, score and finish are raised by
// calling OnTriggerEnter2D directly with a tagged collider, so the reaction is tested without
// steering the chicken there.
struct Moved {
  float dx, rise;
};

TEST_F(VoiceJumpRules, AnyVoiceFromTheWalkFloorUpWalksAndTheSlidersBandJumps) {
  // The values sit in pairs around the edges, which are inclusive: 20 still jumps and 20.1 only
  // walks, -60 still walks and -60.1 does nothing.
  struct Case {
    float db;
    bool walks, jumps;
  };
  // The slider's default puts the jump band at -5 dB up to its maximum of +20 dB. Speaking up
  // (louder than -9 dB) walks too, and so does a shout.
  const Case cases[] = {
      {-5, true, true},  {20, true, true},     {20.1f, true, false}, {60, true, false},
      {-9, true, false}, {-8.9f, true, false}, {-60, true, false},   {-60.1f, false, false},
  };
  for (const Case& c : cases) {
    PlayLevel(1, true);
    ASSERT_EQ(chicken().dbValJumpRange, mh::chicken_jump::kSliderDefault);
    ASSERT_EQ(chicken().jumpBandTop(), mh::chicken_jump::kSliderMax);
    const mh::Vec3 start = position();
    HoldDb(c.db);
    float top = start.y;
    // The peak is kept at each step because a jump may already be coming down when the 25 steps
    // end.
    for (int i = 0; i < 25; ++i) {
      sim.Step();
      top = std::max(top, position().y);
    }
    // Both sides are booleans, so a case that must not walk fails as soon as the chicken has moved
    // more than 0.1.
    EXPECT_EQ(position().x - start.x > 0.1f, c.walks) << c.db << " dB";
    EXPECT_EQ(top - start.y > 0.3f, c.jumps) << c.db << " dB";
  }
}

TEST_F(VoiceJumpRules, WithoutAMultiplierTheVoiceJumpAddsNoForce) {
  PlayLevel(1, true);
  chicken().multiply = 0;
  const float y = position().y;
  // 0 dB lies inside the default jump band of -5 to +20, so only the zero multiplier can keep the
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
  slider->SetValue(-20);
  // No step runs in between: the slider has to pass its value on within SetValue itself.
  EXPECT_EQ(chicken().dbValJumpRange, -20);
  HoldDb(-15);  // speech that walks, and now jumps too
  const float y = position().y;
  Run(0.3);
  EXPECT_GT(position().y - y, 0.3f);
}

TEST_F(VoiceJumpRules, TouchPressInTheAirDoesNothing) {
  PlayLevel(1, false);
  chicken().transform().SetPosition({position().x, 1.5f, 0});
  body().SetVelocity({0, 0});
  // The grounded flag still holds its old value right after the move, so the press waits until the
  // simulation has cleared it.
  ASSERT_TRUE(RunUntil([&] { return !chicken().isGrounded; }, 1));
  Down();
  // Read before Up(), so that false means the press was refused and not that the release ended a
  // hold.
  EXPECT_FALSE(chicken().hop->isHolding);
  EXPECT_NEAR(body().velocity().x, 0, 1e-4f);
  Up();
}

// One hop from the ground, pressed and held for `held` seconds (0: a tap), and what it did.
struct Flight {
  // Both are relative to the start of the hop: reach is the distance in x once it has settled, top
  // the highest rise seen.
  float reach, top;
};
// Steps the world from press to landing and leaves the chicken settled and the pointer released,
// so hops can follow one another in the same level.
Flight Hop(ChickenJumpFixture& f, double held) {
  const mh::Vec3 start = f.position();
  f.Down();
  if (held == 0) f.Up();
  float top = start.y;
  // The chicken can still count as grounded in the first steps, so landing is only looked for from
  // step 10 on; 240 steps bound a flight that never lands.
  for (int i = 0; i < 240 && (i < 10 || !f.chicken().isGrounded); ++i) {
    // At 60 steps a second, 0.5 s releases at step 30 and 1.6 s at step 96.
    if (held > 0 && i == static_cast<int>(held * 60)) f.sim.pointer().Release();
    f.sim.Step();
    top = std::max(top, f.position().y);
  }
  // A flight may land before its release step comes, which would leave the pointer down for the
  // next hop.
  f.sim.pointer().Release();
  f.Run(0.5);
  return {f.position().x - start.x, top - start.y};
}

TEST_F(VoiceJumpRules, ATapHopsForwardAndAHeldHopGoesHigherAndFartherUpToTheHoldTime) {
  PlayLevel(1, false);
  const Flight tap = Hop(*this, 0);
  EXPECT_LT(tap.reach, 1.2f) << "a tap alone hops up, hardly forward: the hold carries it";
  EXPECT_GT(tap.top, 1.0f);
  const Flight half = Hop(*this, 0.5);
  const Flight full = Hop(*this, 1.0);
  const Flight longer = Hop(*this, 1.6);
  EXPECT_GT(half.reach, tap.reach + 0.2f);
  EXPECT_GT(full.reach, half.reach + 0.2f);
  EXPECT_GT(full.reach, 3.0f) << "a held hop flies over a gap or an enemy";
  EXPECT_GT(full.top, tap.top);
  // The chicken stands on the ground again here, so this turns a ceiling of 3.2 above the ground
  // top into a rise from its standing height, with 0.6 to spare.
  EXPECT_LT(full.top, mh::chicken_jump::kGroundTop + 3.2f - position().y + 0.6f) << "under the height limit";
  EXPECT_NEAR(longer.reach, full.reach, 0.6f) << "holding past the hold time adds little";
}

TEST_F(VoiceJumpRules, HoldingTheScreenWalksSteadilyAfterTheHop) {
  PlayLevel(1, false, true);
  Down();
  Run(1.5);  // the hop and its landing
  ASSERT_TRUE(chicken().isGrounded);
  float x = position().x;
  std::vector<float> seconds;  // the distance walked in each second
  for (int i = 0; i < 3; ++i) {
    Run(1);
    seconds.push_back(position().x - x);
    x = position().x;
    EXPECT_TRUE(chicken().isGrounded);
  }
  EXPECT_GT(seconds[0], 1.5f);
  // The later seconds are compared because the first may still include speeding up; after 2.0 in
  // one second, the next needs at least 1.9.
  EXPECT_GE(seconds[2], seconds[1] * 0.95f) << "a steady walk, not a stall";
  // The distance covered in one second is the average speed, so it compares directly with
  // maxSpeed.
  EXPECT_LE(seconds[2], chicken().maxSpeed + 0.05f);
  Up();
  Run(2);
  const float stopped = position().x;
  Run(0.5);
  EXPECT_NEAR(position().x, stopped, 0.05f) << "letting go stops it";
}

// A hop held through its flight clears a hedgehog or a crab coming at the chicken; a tap alone
// (a player tapping without looking) comes down on it.
TEST_F(VoiceJumpRules, AHeldHopClearsAHedgehogAndOneWalkingTowardsTheChickAndATapDoesNot) {
  struct Case {
    const char* what;
    float ahead;  // centre to centre when the press comes
    float speed;  // the enemy's own
    bool held;
  };
  for (Case c : {Case{"a hedgehog close", 1.0f, 0, true}, Case{"a hedgehog further", 1.8f, 0, true},
                 Case{"one walking towards it", 1.3f, -0.8f, true}, Case{"one walking, close", 1.0f, -0.8f, true},
                 Case{"a tap at a hedgehog", 1.0f, 0, false}, Case{"a tap further off", 1.8f, 0, false}}) {
    SCOPED_TRACE(c.what);
    PlayLevel(1, false);
    mh::Collider2D& enemy = Tagged("Enemy");
    static_cast<mh::BoxCollider2D&>(enemy).size = {0.5f, 0.42f};
    auto* moving = enemy.gameObject().AddComponent<mh::Rigidbody2D>();
    // A kinematic body keeps the velocity it is given and is not moved by gravity or by the
    // chicken's contact.
    moving->SetBodyType(mh::RigidbodyType2D::Kinematic);
    enemy.transform().SetPosition({position().x + c.ahead, mh::chicken_jump::kGroundTop + 0.24f, 0});
    moving->SetVelocity({c.speed, 0});
    if (c.held) {
      Down();
      // Waits as Hop does, but releases only after the landing, so the hold spans the whole
      // flight.
      for (int i = 0; i < 240 && (i < 10 || !chicken().isGrounded); ++i) sim.Step();
      Up();
    } else {
      sim.pointer().Tap({540, 1000});
    }
    Run(2);
    // A tap carries less than 1.2, so the enemy 1.8 ahead may be reached only by the second tap.
    if (!c.held) {
      // Tapped again where it came down: still no way past.
      sim.pointer().Tap({540, 1000});
      Run(2);
      EXPECT_TRUE(chicken().isDead);
      continue;
    }
    EXPECT_FALSE(chicken().isDead);
    EXPECT_GT(position().x, enemy.transform().position().x + 0.6f) << "over it and past";
    EXPECT_TRUE(chicken().isGrounded);
  }
}

TEST_F(VoiceJumpRules, EachModeNamesItsOwnControlsInTheHint) {
  for (bool voice : {false, true}) {
    PlayLevel(1, voice);
    EXPECT_EQ(mh::level_hint::Current(), voice ? mh::VoiceJump::kVoiceHint : mh::VoiceJump::kTouchHint);
  }
}

TEST_F(VoiceJumpRules, ALossIsToldAtOnceAndThePanelFollowsWhileTheChickenStillShows) {
  for (const char* tag : {"Enemy", "Water"}) {
    SCOPED_TRACE(tag);
    PlayLevel(1, true);
    // Losses add up over the two tags, so the check is on the difference and not on a total.
    const std::size_t losses = Results("lose");
    chicken().OnTriggerEnter2D(Tagged(tag));
    EXPECT_EQ(Results("lose"), losses + 1) << "told at the death";
    const double died = world.time();
    // The 3 s only bound the wait; the rule is the 1.1 s of world time checked next.
    ASSERT_TRUE(RunUntil([&] { return hub().losePanel->gameObject().activeSelf(); }, 3));
    EXPECT_LE(world.time() - died, 1.1);
    hub().Home();
    Run(3);
  }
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
  // Together 4.5 s pass after the two triggers, time for a second routine to report its own loss
  // if one had started.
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
  EXPECT_EQ(log.Count("VoiceJump -> ResetPlayer"), 1);
}

TEST_F(VoiceJumpRules, ASecondFinishDoesNothing) {
  PlayLevel(1, true);
  chicken().OnTriggerEnter2D(Tagged("Complete"));
  // Comes with no step in between, so the first call must already have marked the level complete.
  chicken().OnTriggerEnter2D(Tagged("Complete"));
  EXPECT_TRUE(chicken().isComplete);
  EXPECT_NEAR(body().velocity().Magnitude(), 0, 1e-4f);
  Run(3);
  EXPECT_EQ(Results("win"), 1u);
  EXPECT_EQ(Results("lose"), 0u);
}

TEST_F(VoiceJumpRules, ScoreMarkersCountDeadOrAlive) {
  PlayLevel(1, true);
  chicken().OnTriggerEnter2D(Tagged("Score"));
  EXPECT_EQ(run().score, 1);
  // The enemy's death leaves the score at 1, and the marker after it still raises it to 2.
  chicken().OnTriggerEnter2D(Tagged("Enemy"));
  ASSERT_TRUE(chicken().isDead);
  chicken().OnTriggerEnter2D(Tagged("Score"));
  EXPECT_EQ(run().score, 2);
}

TEST_F(VoiceJumpRules, ControlBeginsOneAndAHalfSecondsAfterTheModeIsChosen) {
  // Opens the level without choosing a mode: until one is chosen, the chicken counts as dead and
  // the run as over.
  OpenLevel(1);
  EXPECT_TRUE(chicken().isDead);
  EXPECT_TRUE(run().GameOver);
  ASSERT_TRUE(Press(mh::chicken_jump::kTouchButton));
  const double chosen = world.time();
  EXPECT_FALSE(chicken().selection->activeSelf());
  EXPECT_FALSE(chicken().mic->activeSelf()) << "touch mode hides the microphone";
  EXPECT_FALSE(chicken().jumpSlider->gameObject().activeSelf());
  ASSERT_TRUE(RunUntil([&] { return !chicken().isDead; }, 3));
  EXPECT_NEAR(world.time() - chosen, 1.5, 0.05);
  EXPECT_FALSE(run().GameOver);
}

}  // namespace
}  // namespace mhtest
