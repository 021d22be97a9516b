// What keeps a level of Chicken Jump playable to its end: a restart stands the chicken on
// ground, a held walk crosses every joint between ground pieces, and without a microphone
// the mode panel says so and offers touch alone.
#include "chicken_jump/ChickenJumpFixture.h"
#include "platform/core/Random.h"
#include "platform/ui/Widgets.h"

namespace mhtest {
namespace {

using PlayableTrack = ChickenJumpFixture;

TEST_F(PlayableTrack, ARestartFarAlongTheTrackStandsTheChickenOnGround) {
  for (float along : {2.6f, 6.0f}) {
    SCOPED_TRACE(along);
    PlayLevel(1, true, true);
    HoldDb(-30);  // speech: it walks
    ASSERT_TRUE(RunUntil([&] { return position().x > mh::chicken_jump::kChickenStart.x + along; }, 8));
    HoldDb(-160);
    ASSERT_TRUE(Press(mh::chicken_jump::kRestartButton));
    Run(2);  // the first reset and a while after
    EXPECT_FALSE(chicken().isDead);
    EXPECT_TRUE(chicken().isGrounded);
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
    mh::Random::Seed(seed);
    PlayLevel(3, false, true);
    Down();
    float x = position().x;
    double still = 0;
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
  Press(mh::chicken_jump::kVoiceButton);
  Run(2);
  EXPECT_TRUE(chicken().selection->activeSelf()) << "voice cannot be chosen";
  ASSERT_TRUE(Press(mh::chicken_jump::kTouchButton));
  ASSERT_TRUE(RunUntil([&] { return !chicken().isDead; }, 3));
  EXPECT_FALSE(chicken().isOnVoice);
}

}  // namespace
}  // namespace mhtest
