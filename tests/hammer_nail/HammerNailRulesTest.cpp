// Hammer and nail through the real hub: the swing and the return, a step of the nail per
// landed swing, the hits a level takes, the win, and the taps that do not swing.
#include <string>

#include "games/puzzle/hammer_nail/HammerAndNailController.h"
#include "games/puzzle/hammer_nail/HammerNailEntry.h"
#include "games/puzzle/hammer_nail/HammerNailLevels.h"
#include "platform/audio/AudioSource.h"
#include "shell/PlaySound.h"
#include "support/TapGameFixture.h"

namespace mhtest {
namespace {

using mh::GameType;
using mh::HammerAndNailController;
using mh::Quat;
namespace hn = mh::hammer_nail;

// The pose a swing turns towards, a quarter turn about z. The angle to it shrinks during a swing
// and grows on the way back, which is how the tests tell the two apart.
const Quat kHit = Quat::Euler(0, 0, 90);

class HammerNailRules : public TapGameFixture {
 protected:
  void SetUp() override { StartHub({mh::HammerNailEntry()}); }
  HammerAndNailController& hammer() const { return game<HammerAndNailController>(); }
  float nailY() const { return hammer().nail->transform.position().y; }
  float fromHit() const { return Quat::Angle(hammer().transform().rotation(), kHit); }
  float fromRest() const { return Quat::Angle(hammer().transform().rotation(), hammer().initialHammerRotation); }
  // A tap, then frames until the swing has landed (one second at most) and the pointer is
  // up again: a swing from the hitting pose lands in the frame of its tap.
  void Swing() {
    Tap();
    for (int i = 0; i < 50 && hammer().isStriking; ++i) sim.Step();
    // A fatal check in a helper leaves only Swing, not the test that called it; the test's own
    // checks still run.
    ASSERT_FALSE(hammer().isStriking);
    sim.Step();
  }
  mh::PlaySound& sound() const { return *mh::PlaySound::Instance(); }
};

TEST_F(HammerNailRules, ALevelTakesItsHitsAndTheLastLandsTheNailExactlyAtItsDepth) {
  for (int level : {1, 2, 10}) {
    SCOPED_TRACE("level " + std::to_string(level));
    PlayLevel(GameType::NailHammer, level);
    // Templates count from 0, levels from 1: level 10 reads template 9.
    int hits = hn::HitsOfTemplate(level - 1);
    EXPECT_FLOAT_EQ(nailY(), hn::kNailStartY);
    // One hit fewer than needed, so the loop sees the equal steps. The last swing is checked apart
    // because it has to end on kNailDepth itself, without the rounding that repeated steps add up.
    for (int i = 1; i < hits; ++i) {
      float before = nailY();
      Swing();
      EXPECT_NEAR(nailY(), before - hammer().nailMoveDistance, 1e-5f) << "hit " << i;
    }
    EXPECT_GT(nailY(), hn::kNailDepth) << "one hit short";
    EXPECT_EQ(Results(), 0u);
    Swing();
    EXPECT_FLOAT_EQ(nailY(), hn::kNailDepth);
    EXPECT_FLOAT_EQ(hammer().nail->transform.position().x, -1.2f) << "straight down";
    EXPECT_TRUE(hammer().isComplete);
    EXPECT_EQ(Results("win"), 1u);
    ASSERT_TRUE(RunUntil([&] { return !Lines("panel", "\"name\":\"win\"").empty(); }, 2));
    // The trace gathers across levels, so without this the next round would count two wins.
    trace.clear();
  }
}

TEST_F(HammerNailRules, ASwingTurnsAtItsSpeedHitsWithinADegreeAndTheHammerTurnsBack) {
  PlayLevel(GameType::NailHammer, 1);
  EXPECT_NEAR(fromRest(), 0, 1e-3f);
  // The angle is read as a positive turn: a rest angle of -30 would show as 330.
  EXPECT_NEAR(hammer().transform().eulerAngles().z, 360 + hn::kRestAngle, 1e-2f);
  float start = fromHit();
  Tap();
  EXPECT_TRUE(hammer().isStriking);
  EXPECT_NEAR(start - fromHit(), hn::kStrikeSpeed * kLogicStep, 1e-2f) << "one step's turn";
  float y = nailY();
  // The nail is checked before the step, so the step that ends the swing is left out: that is the
  // one in which the nail moves.
  for (int i = 0; i < 50 && hammer().isStriking; ++i) {
    EXPECT_FLOAT_EQ(nailY(), y) << "the nail waits for the hit";
    sim.Step();
  }
  EXPECT_FALSE(hammer().isStriking);
  EXPECT_LT(fromHit(), 1);
  EXPECT_LT(nailY(), y);
  EXPECT_EQ(sound().source2->clip, sound().hammerNail);
  EXPECT_TRUE(sound().source2->isPlaying());

  // Back towards rest; a tap on the way swings again from where the hammer is.
  float hit = fromHit();
  sim.Step();
  EXPECT_NEAR(fromHit() - hit, hn::kResetSpeed * kLogicStep, 1e-2f);
  Frames(3);
  float back = fromHit();
  // The second swing needs room for a whole step's turn, or the measured angle would be cut short
  // by the hit.
  ASSERT_GT(back, 10);
  Tap();
  EXPECT_NEAR(back - fromHit(), hn::kStrikeSpeed * kLogicStep, 1e-2f);
  Run(1);
  EXPECT_NEAR(fromRest(), 0, 1e-3f) << "it comes to rest";
}

TEST_F(HammerNailRules, TapsDuringASwingAreDroppedNotQueued) {
  PlayLevel(GameType::NailHammer, 1);
  float y = nailY();
  Tap();
  // A frame between the taps lets the second count as a new press while the swing is still on its
  // way.
  Frames(1);
  ASSERT_TRUE(hammer().isStriking);
  Tap();
  ASSERT_TRUE(hammer().isStriking) << "the second tap came during the swing";
  for (int i = 0; i < 50 && hammer().isStriking; ++i) sim.Step();
  Frames(5);
  EXPECT_FALSE(hammer().isStriking) << "no swing waits";
  EXPECT_NEAR(nailY(), y - hammer().nailMoveDistance, 1e-5f) << "one hit";
}

TEST_F(HammerNailRules, ANailAlreadyAtOrBelowItsDepthIsSetOnItAndWinsSilently) {
  for (float below : {0.0f, 0.4f}) {
    SCOPED_TRACE("below by " + std::to_string(below));
    PlayLevel(GameType::NailHammer, 1);
    // A sound left over from an earlier round would make the silence check below fail.
    sound().source2->Stop();
    mh::Vec3 p = hammer().nail->transform.position();
    // With 0.4 the nail starts under its depth, so the swing has to lift it back to kNailDepth
    // rather than take another step down.
    hammer().nail->transform.SetPosition({p.x, hn::kNailDepth - below, p.z});
    Swing();
    EXPECT_FLOAT_EQ(nailY(), hn::kNailDepth);
    EXPECT_FALSE(sound().source2->isPlaying());
    EXPECT_EQ(Results("win"), 1u);
    ASSERT_TRUE(RunUntil([&] { return !Lines("panel", "\"name\":\"win\"").empty(); }, 2));
    trace.clear();
  }
}

TEST_F(HammerNailRules, AfterTheWinATapNeitherSwingsNorSounds) {
  PlayLevel(GameType::NailHammer, 1);
  for (int i = 0; i < hn::HitsOfTemplate(0); ++i) Swing();
  ASSERT_TRUE(hammer().isComplete);
  // The hammer has to be back at rest before its angle is stored; a return still running would
  // change the angle without a tap.
  Run(0.6);
  sound().source2->Stop();
  Run(0.3);
  float rest = fromHit();
  Tap();
  Run(0.2);
  EXPECT_FLOAT_EQ(fromHit(), rest) << "the decided level takes no tap";
  EXPECT_FLOAT_EQ(nailY(), hn::kNailDepth);
  EXPECT_FALSE(sound().source2->isPlaying());
  EXPECT_EQ(Results(), 1u) << "the win is reported once";
}

TEST_F(HammerNailRules, ATapOnTheOverlayIsNoSwing) {
  PlayLevel(GameType::NailHammer, 1);
  TapButton(mh::content::kSkipButton);
  EXPECT_FALSE(hammer().isStriking);
}

}  // namespace
}  // namespace mhtest
