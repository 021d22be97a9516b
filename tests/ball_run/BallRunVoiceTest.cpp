// The voice ball of the last course: it opens the microphone itself, rises while the voice
// is loud and falls in silence, never leaving its band; holding lifts it too, and without a
// microphone it says so and the course plays by holding.
#include "ball_run/BallRunFixture.h"
#include "games/common/LevelHint.h"
#include "platform/audio/AudioSource.h"
#include "support/RefusableMicrophone.h"

namespace mhtest {
namespace {

constexpr int kVoiceLevel = 6;

class BallRunVoice : public BallRunFixture {
 protected:
  void SetUp() override {
    withMicrophone = true;
    BallRunFixture::SetUp();
  }
};

TEST_F(BallRunVoice, ALoudVoiceLiftsTheBallToMaxYSilenceLetsItDownToMinYAndItNeverLeavesTheBand) {
  PlayLevel(kVoiceLevel);
  mh::BallControllerPhysics& b = voiceBall();
  ASSERT_TRUE(RunUntil([&] { return b.audioSource && b.audioSource->isPlaying(); }, 1));
  struct Phase {
    const char* what;
    float db;  // the tone's loudness; below -100: silence
    float endsAt;
  };
  for (Phase p : {Phase{"loud", 0, b.maxY}, Phase{"silent", -200, b.minY}, Phase{"loud again", 0, b.maxY}}) {
    SCOPED_TRACE(p.what);
    mh::GeneratedMicrophone::SetTone(p.db < -100 ? 0 : mh::GeneratedMicrophone::AmplitudeForDb(p.db), 220);
    for (int i = 0; i < 120; ++i) {  // two seconds
      sim.Step();
      float y = b.transform().position().y;
      ASSERT_LE(y, b.maxY);
      ASSERT_GE(y, b.minY);
    }
    EXPECT_NEAR(b.transform().position().y, p.endsAt, 0.05f);
  }
  EXPECT_GT(b.voiceFrequency, b.voiceThreshold);
}

// Holds a press for `seconds` and gives the height the ball hovers at, and how far it has
// moved from there after another half second of holding.
struct Hovered {
  float height, drift;
};
Hovered HoldAndHover(BallRunFixture& f, mh::Transform& ball, double seconds) {
  f.Hold();
  f.Run(seconds);
  const float at = ball.position().y;
  f.Run(0.5);
  Hovered h{at, ball.position().y - at};
  f.Release();
  return h;
}

TEST_F(BallRunVoice, WithAMicrophoneTheHintSaysSingOrHoldAndASilentHoldStillLiftsAndHovers) {
  PlayLevel(kVoiceLevel);
  mh::BallControllerPhysics& b = voiceBall();
  ASSERT_TRUE(RunUntil([&] { return b.audioSource && b.audioSource->isPlaying(); }, 1));
  EXPECT_EQ(mh::level_hint::Current(), mh::ball_run::kVoiceHint);
  mh::GeneratedMicrophone::SetTone(0, 220);
  Hovered h = HoldAndHover(*this, b.transform(), 0.5);
  EXPECT_GT(h.height, b.minY + 1);
  EXPECT_NEAR(h.drift, 0, 1e-3f);
}

TEST_F(BallRunVoice, AMicrophoneRefusedWhileTheCourseRunsIsNoLongerHeardAndTheHintSaysToHold) {
  RefusableMicrophone::refused = false;
  mh::Microphone::SetBackend(std::make_unique<RefusableMicrophone>());
  PlayLevel(kVoiceLevel);
  mh::BallControllerPhysics& b = voiceBall();
  ASSERT_TRUE(RunUntil([&] { return b.audioSource && b.audioSource->isPlaying(); }, 1));
  RefusableMicrophone::refused = true;
  Run(0.2);
  EXPECT_EQ(mh::level_hint::Current(), mh::ball_run::kNoMicrophoneHint);
  EXPECT_FALSE(b.audioSource);
  Hovered h = HoldAndHover(*this, b.transform(), 0.5);
  EXPECT_GT(h.height, b.minY + 1);
}

using BallRunNoMicrophone = BallRunFixture;

TEST_F(BallRunNoMicrophone, TheVoiceCourseSaysToHoldAndPlaysByHolding) {
  PlayLevel(kVoiceLevel);
  Run(0.5);
  EXPECT_EQ(mh::level_hint::Current(), mh::ball_run::kNoMicrophoneHint);
  mh::BallControllerPhysics& b = voiceBall();
  Hovered h = HoldAndHover(*this, b.transform(), 0.5);
  EXPECT_GT(h.height, b.minY + 1);
  EXPECT_NEAR(h.drift, 0, 1e-3f);
  Run(2);
  EXPECT_NEAR(b.transform().position().y, b.minY, 0.05f) << "let go, it comes down";
}

TEST_F(BallRunNoMicrophone, BothBallsHoverAtTheSameHeightForTheSamePressAtAnyFrameRate) {
  struct Case {
    int level, fps;
  };
  std::vector<float> heights;
  for (Case c : {Case{1, 60}, Case{kVoiceLevel, 60}, Case{1, 144}, Case{kVoiceLevel, 30}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " at " << c.fps << " fps");
    sim.SetFrameRate(c.fps);
    PlayLevel(c.level);
    mh::Transform& ball = c.level == kVoiceLevel ? voiceBall().transform() : this->ball().transform();
    if (c.level != kVoiceLevel) Pick(1);
    Run(0.5);
    const float ground = ball.position().y;
    Hovered h = HoldAndHover(*this, ball, 0.5);
    heights.push_back(h.height - ground);
    EXPECT_NEAR(h.drift, 0, 1e-3f) << "a hover holds its height";
    hub().Home();
    Run(3);
  }
  for (float height : heights) EXPECT_NEAR(height, heights.front(), 0.02f);
}

TEST_F(BallRunNoMicrophone, TheVoiceBallSaysSoAddsNoSourceAndRollsOnTheGround) {
  PlayLevel(kVoiceLevel);
  Run(2);
  EXPECT_EQ(Lines("log", "No microphone found.").size(), 1u);
  mh::BallControllerPhysics& b = voiceBall();
  EXPECT_FALSE(b.audioSource);
  EXPECT_EQ(b.GetComponent<mh::AudioSource>(), nullptr);
  EXPECT_NEAR(b.transform().position().y, b.minY, 0.05f);
  EXPECT_GT(b.transform().position().z, 5) << "it rolls on";
}

}  // namespace
}  // namespace mhtest
