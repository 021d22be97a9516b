#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/GeneratedMicrophone.h"
#include "platform/audio/Microphone.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "voice/AudioVisualizer.h"
#include "voice/MicInput.h"

namespace {

// The generated microphone through the voice scene's capture path and analyser.
struct GeneratedVoice : ::testing::Test {
  GeneratedVoice() {
    mh::PlayerPrefs::SetStore(std::make_unique<mh::MemoryPrefs>());
    mh::Microphone::SetBackend(std::make_unique<mh::GeneratedMicrophone>());
    auto* obj = world.CreateObject("Voice");
    obj->AddComponent<mh::AudioSource>()->playOnAwake = false;
    mic = obj->AddComponent<mh::MicInput>();
    analyser = obj->AddComponent<mh::AudioVisualizer>();
  }
  ~GeneratedVoice() override {
    mh::Microphone::SetBackend(nullptr);
    mh::PlayerPrefs::SetStore(nullptr);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(1.0 / 60.0);
  }
  mh::World world;
  mh::MicInput* mic = nullptr;
  mh::AudioVisualizer* analyser = nullptr;
};

TEST_F(GeneratedVoice, TheAnalyserReadsTheLoudnessAndPitchTheBotSets) {
  EXPECT_TRUE(mh::GeneratedMicrophone::installed());
  Run(5);
  EXPECT_EQ(mic->microphone, mh::GeneratedMicrophone::kDeviceName);
  EXPECT_EQ(analyser->dbValue, -160) << "starts silent";
  struct Step {
    float db, hz;
  };
  // Each setting holds for a few frames, as a bot's would: the recording, its playback and
  // the analysis of the last rendered output each trail by about a frame. Quiet tones stay
  // under the analyser's pitch threshold.
  for (Step s : {Step{-30, 440}, Step{-5, 300}, Step{-50, 1000}, Step{3, 1000}}) {
    mh::GeneratedMicrophone::SetTone(mh::GeneratedMicrophone::AmplitudeForDb(s.db), s.hz);
    Run(4);
    EXPECT_NEAR(analyser->dbValue, s.db, 0.3) << s.db;
    EXPECT_NEAR(analyser->pitchValue, s.db > -20 ? s.hz : 0, 24000.0f / 1024) << s.hz;
  }
  mh::GeneratedMicrophone::SetTone(0);
  Run(4);
  EXPECT_EQ(analyser->dbValue, -160);
}

TEST(GeneratedMicrophoneTest, OffersOneDeviceAndClampsItsTone) {
  {
    mh::GeneratedMicrophone mic;
    EXPECT_EQ(mic.Devices(), std::vector<std::string>{mh::GeneratedMicrophone::kDeviceName});
    EXPECT_EQ(mic.Open("other", 44100), nullptr);
    mh::GeneratedMicrophone::SetTone(3, -5);
    EXPECT_EQ(mh::GeneratedMicrophone::amplitude(), 1);
    EXPECT_EQ(mh::GeneratedMicrophone::frequency(), 1);
    EXPECT_NEAR(mh::GeneratedMicrophone::AmplitudeForDb(0), 0.1 * std::sqrt(2.0), 1e-6);
    EXPECT_TRUE(mh::GeneratedMicrophone::installed());
  }
  EXPECT_FALSE(mh::GeneratedMicrophone::installed());
}

}  // namespace
