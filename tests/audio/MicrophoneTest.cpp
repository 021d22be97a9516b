#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/Microphone.h"
#include "platform/audio/WavFileMicrophone.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/AudioTestUtil.h"

namespace {

struct MicrophoneFixture : ::testing::Test {
  ~MicrophoneFixture() override { mh::Microphone::SetBackend(nullptr); }
  mhtest::TempDir dir;
  mh::World world;
};

TEST_F(MicrophoneFixture, WithoutABackendThereIsNoDeviceAndNothingRecords) {
  mh::LogCapture log;
  EXPECT_TRUE(mh::Microphone::devices().empty());
  EXPECT_EQ(mh::Microphone::Start("", true, 10, 44100), nullptr);
  EXPECT_FALSE(mh::Microphone::IsRecording(""));
  EXPECT_EQ(mh::Microphone::GetPosition(""), 0);
  EXPECT_TRUE(log.Contains(mh::LogLevel::Error, "Microphone device not found: (default)"));
}

TEST_F(MicrophoneFixture, AWavFileIsRecordedInRealTimeIntoALoopingClip) {
  // 400 Hz at 16000 Hz, resampled to the requested 8000 Hz.
  auto path = mhtest::WriteToneWav(dir.File("tone.wav"), 400, 16000, 16000, 0.5f);
  mh::Microphone::SetBackend(mh::MakeMicrophoneBackend(path));
  ASSERT_EQ(mh::Microphone::devices(), std::vector<std::string>{"WAV file tone.wav"});
  auto clip = mh::Microphone::Start("WAV file tone.wav", true, 1, 8000);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), 8000);
  EXPECT_EQ(clip->frequency(), 8000);
  EXPECT_TRUE(mh::Microphone::IsRecording(""));
  EXPECT_EQ(mh::Microphone::GetPosition(""), 0);
  world.Frame(0.25);
  EXPECT_EQ(mh::Microphone::GetPosition("WAV file tone.wav"), 2000);
  for (int i = 0; i < 100; i += 7)
    EXPECT_NEAR(clip->Sample(i, 0), 0.5 * std::sin(2 * M_PI * 400 * i / 8000), 2e-3) << i;
  for (int i = 0; i < 4; ++i) world.Frame(0.25);
  EXPECT_EQ(mh::Microphone::GetPosition(""), 2000) << "1.25 s into a 1 s loop";
  mh::Microphone::End("");
  EXPECT_FALSE(mh::Microphone::IsRecording(""));
}

TEST_F(MicrophoneFixture, ARecordingWithoutLoopStopsAtTheEndOfItsClip) {
  auto path = mhtest::WriteToneWav(dir.File("tone.wav"), 400, 8000, 800, 0.5f);
  mh::Microphone::SetBackend(mh::MakeMicrophoneBackend(path));
  ASSERT_TRUE(mh::Microphone::Start("", false, 1, 8000));
  world.Frame(0.75);
  EXPECT_TRUE(mh::Microphone::IsRecording(""));
  world.Frame(0.5);
  EXPECT_FALSE(mh::Microphone::IsRecording(""));
}

TEST_F(MicrophoneFixture, AnUnreadableFileGivesNoDeviceAndAnEmptyOneNeverDelivers) {
  mh::LogCapture log;
  mh::Microphone::SetBackend(mh::MakeMicrophoneBackend(dir.File("none.wav")));
  EXPECT_TRUE(mh::Microphone::devices().empty());
  EXPECT_TRUE(log.Contains(mh::LogLevel::Error,
                           "Microphone file " + dir.File("none.wav") + " cannot be used: cannot open file"));

  auto empty = mhtest::WriteToneWav(dir.File("empty.wav"), 400, 8000, 0, 0.5f);
  mh::Microphone::SetBackend(mh::MakeMicrophoneBackend(empty));
  ASSERT_TRUE(mh::Microphone::Start("", true, 1, 8000));
  for (int i = 0; i < 10; ++i) world.Frame(0.1);
  EXPECT_TRUE(mh::Microphone::IsRecording(""));
  EXPECT_EQ(mh::Microphone::GetPosition(""), 0);
}

TEST_F(MicrophoneFixture, BadLengthOrRateIsRefused) {
  auto path = mhtest::WriteToneWav(dir.File("tone.wav"), 400, 8000, 800, 0.5f);
  mh::Microphone::SetBackend(mh::MakeMicrophoneBackend(path));
  mh::LogCapture log;
  EXPECT_EQ(mh::Microphone::Start("", true, 0, 8000), nullptr);
  EXPECT_EQ(mh::Microphone::Start("", true, 1, 0), nullptr);
  EXPECT_EQ(mh::Microphone::Start("other", true, 1, 8000), nullptr);
  EXPECT_TRUE(log.Contains(mh::LogLevel::Error, "Microphone device not found: other"));
}

}  // namespace
