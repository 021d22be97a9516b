// What keeps a level of Chicken Jump playable to its end: a restart stands the chicken on
// ground, a held walk crosses every joint between ground pieces, and without a microphone
// the mode panel says so and offers touch alone, also when the microphone goes after the
// panel came up (a browser refusing it late).
#include "chicken_jump/ChickenJumpFixture.h"
#include "games/common/LevelHint.h"
#include "platform/core/Random.h"
#include "platform/ui/Widgets.h"
#include "support/RefusableMicrophone.h"

namespace mhtest {
namespace {

using PlayableTrack = ChickenJumpFixture;

TEST_F(PlayableTrack, ARestartFarAlongTheTrackStandsTheChickenOnGround) {
  // Two restart points, one nearer and one farther along, because the ground under the chicken at
  // the press differs. Both passes share one hub, so each ends by going home.
  for (float along : {2.6f, 6.0f}) {
    SCOPED_TRACE(along);
    PlayLevel(1, true, true);
    HoldDb(-30);  // speech: it walks
    ASSERT_TRUE(RunUntil([&] { return position().x > mh::chicken_jump::kChickenStart.x + along; }, 8));
    // Silence first, so no held loudness walks the chicken on once the restart has run and the
    // landing check sees it at rest.
    HoldDb(-160);
    ASSERT_TRUE(Press(mh::chicken_jump::kRestartButton));
    Run(2);  // the first reset and a while after
    EXPECT_FALSE(chicken().isDead);
    EXPECT_TRUE(chicken().isGrounded);
    // The position is the body's centre, so a chicken standing on the ground is one radius above
    // its top.
    EXPECT_NEAR(position().y, mh::chicken_jump::kGroundTop + mh::chicken_jump::kChickenRadius, 0.05f);
    HoldDb(-30);
    Run(2);
    EXPECT_TRUE(chicken().isGrounded) << "and walks on from there";
    EXPECT_GT(position().x, mh::chicken_jump::kChickenStart.x + 1.5f);
    hub().Home();
    Run(3);
  }
}

TEST_F(PlayableTrack, AHeldWalkCrossesEveryJointOfAFlatTrackToTheFinish) {
  for (std::uint64_t seed : {2u, 4u}) {
    SCOPED_TRACE(seed);
    // Seeded before the level opens, so that draws made while the track is built repeat from run
    // to run.
    mh::Random::Seed(seed);
    PlayLevel(3, false, true);
    Down();
    float x = position().x;
    double still = 0;
    // Ends at the finish, or after a second without progress. x is the farthest point counted so
    // far and moves only on a gain above 0.02: from 5.00, reaching 5.01 still adds to the
    // standstill, while 5.03 clears it. Small jitter against a joint therefore cannot pass for
    // walking. The 200 is a reading of the world's clock, not a length for this pass.
    while (!chicken().isComplete && still < 1.0 && world.time() < 200) {
      sim.Step();
      if (position().x > x + 0.02f) {
        x = position().x;
        still = 0;
      } else {
        still += sim.frameTime();
      }
    }
    EXPECT_TRUE(chicken().isComplete) << "stopped at x " << position().x;
    Up();
    hub().Home();
    Run(3);
  }
}

class NoMicrophone : public ChickenJumpFixture {
 protected:
  void SetUp() override {
    // Replaces the generated microphone of the base fixture, and must come before the hub starts
    // so that the panel opens without one.
    mh::Microphone::SetBackend(nullptr);
    StartHub({mh::ChickenJumpEntry()});
  }
};

TEST_F(NoMicrophone, ThePanelSaysVoiceNeedsAMicrophoneAndOnlyTouchCanBeChosen) {
  OpenLevel(1);
  mh::GameObject* voice = world.Find(mh::chicken_jump::kVoiceButton);
  ASSERT_NE(voice, nullptr);
  EXPECT_FALSE(voice->GetComponent<mh::Button>()->interactable);
  mh::Transform* hint = chicken().selection->transform.Find("Hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->gameObject().GetComponent<mh::Text>()->text, mh::chicken_jump::kNoMicrophoneHint);
  // The result is left unchecked on purpose; what counts is that the panel is still up two seconds
  // later.
  Press(mh::chicken_jump::kVoiceButton);
  Run(2);
  EXPECT_TRUE(chicken().selection->activeSelf()) << "voice cannot be chosen";
  ASSERT_TRUE(Press(mh::chicken_jump::kTouchButton));
  ASSERT_TRUE(RunUntil([&] { return !chicken().isDead; }, 3));
  EXPECT_FALSE(chicken().isOnVoice);
}

class LateRefusal : public ChickenJumpFixture {
 protected:
  void SetUp() override {
    // The flag is static and outlives a test, so it is cleared before the backend is used.
    RefusableMicrophone::refused = false;
    mh::Microphone::SetBackend(std::make_unique<RefusableMicrophone>());
    StartHub({mh::ChickenJumpEntry()});
  }
};

TEST_F(LateRefusal, BeforeTheChoiceThePanelOffersTouchAloneAfterAVoiceChoiceTouchPlaysAndSaysWhy) {
  for (bool voiceChosen : {false, true}) {
    SCOPED_TRACE(voiceChosen);
    // The first pass leaves the microphone refused; the voice pass needs it back, or its voice
    // button could not be pressed.
    RefusableMicrophone::refused = false;
    if (voiceChosen)
      PlayLevel(1, true, true);
    else
      OpenLevel(1);
    RefusableMicrophone::refused = true;
    // Time for the running game to notice the refusal, before either the panel or the chicken is
    // checked.
    Run(0.2);
    if (!voiceChosen) {
      EXPECT_FALSE(world.Find(mh::chicken_jump::kVoiceButton)->GetComponent<mh::Button>()->interactable);
      EXPECT_EQ(chicken().selection->transform.Find("Hint")->gameObject().GetComponent<mh::Text>()->text,
                mh::chicken_jump::kNoMicrophoneHint);
      ASSERT_TRUE(Press(mh::chicken_jump::kTouchButton));
      ASSERT_TRUE(RunUntil([&] { return !chicken().isDead; }, 3));
    }
    EXPECT_FALSE(chicken().isOnVoice);
    // Only a player who had already chosen voice is told the microphone is off; the other gets the
    // ordinary touch hint.
    EXPECT_EQ(mh::level_hint::Current(), voiceChosen ? mh::VoiceJump::kMicrophoneOffHint : mh::VoiceJump::kTouchHint);
    const float x = position().x;
    Down();
    Run(2);
    Up();
    EXPECT_GT(position().x, x + 1) << "a held screen moves the chicken";
    hub().Home();
    Run(3);
  }
}

}  // namespace
}  // namespace mhtest
