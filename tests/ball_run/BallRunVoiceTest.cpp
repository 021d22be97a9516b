// The voice ball of the last course: it opens the microphone itself, rises while the voice
// is loud and falls in silence, never leaving its band; without a microphone it says so.
#include "ball_run/BallRunFixture.h"
#include "platform/audio/AudioSource.h"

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

using BallRunNoMicrophone = BallRunFixture;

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
