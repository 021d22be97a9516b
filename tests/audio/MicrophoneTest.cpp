/*
 * Records from WAV files that stand in for a microphone. A test writes a file, installs it with
 * MakeMicrophoneBackend and SetBackend, calls Start for a clip, and then lets world.Frame move the
 * recording on by the frame's duration. GetPosition tells how many clip frames have been written,
 * modulo the clip length when looping. The backend is static state shared by all tests, so the
 * fixture removes it at the end of each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/Microphone.h"
#include "platform/audio/WavFileMicrophone.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/AudioTestUtil.h"

namespace {

struct MicrophoneFixture : ::testing::Test {
  // The destructor body runs before the members are destroyed, so the backend is gone while the
  // world and the folder with its file still exist.
  ~MicrophoneFixture() override { mh::Microphone::SetBackend(nullptr); }
  mhtest::TempDir dir;
  mh::World world;
};

TEST_F(MicrophoneFixture, WithoutABackendThereIsNoDeviceAndNothingRecords) {
  mh::LogCapture log;
  EXPECT_TRUE(mh::Microphone::devices().empty());
  // An empty name asks for the default device, which the error below prints as (default).
  EXPECT_EQ(mh::Microphone::Start("", true, 10, 44100), nullptr);
  EXPECT_FALSE(mh::Microphone::IsRecording(""));
  EXPECT_EQ(mh::Microphone::GetPosition(""), 0);
  EXPECT_TRUE(log.Contains(mh::LogLevel::Error, "Microphone device not found: (default)"));
}

TEST_F(MicrophoneFixture, AWavFileIsRecordedInRealTimeIntoALoopingClip) {
  // 400 Hz at 16000 Hz, resampled to the requested 8000 Hz.
  auto path = mhtest::WriteToneWav(dir.File("tone.wav"), 400, 16000, 16000, 0.5f);
  mh::Microphone::SetBackend(mh::MakeMicrophoneBackend(path));
  // The device is named after the file alone, without its folder.
  ASSERT_EQ(mh::Microphone::devices(), std::vector<std::string>{"WAV file tone.wav"});
  auto clip = mh::Microphone::Start("WAV file tone.wav", true, 1, 8000);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), 8000);
  EXPECT_EQ(clip->frequency(), 8000);
  EXPECT_TRUE(mh::Microphone::IsRecording(""));
  EXPECT_EQ(mh::Microphone::GetPosition(""), 0);
  world.Frame(0.25);
  // 0.25 s at the requested 8000 Hz is 2000 frames; the position follows the clip's rate, not the
  // file's 16000 Hz.
  EXPECT_EQ(mh::Microphone::GetPosition("WAV file tone.wav"), 2000);
  // Past the filter's ringing at the file's abrupt start.
  for (int i = 100; i < 200; i += 7)
    EXPECT_NEAR(clip->Sample(i, 0), 0.5 * std::sin(2 * M_PI * 400 * i / 8000), 2e-3) << i;
  for (int i = 0; i < 4; ++i) world.Frame(0.25);
  // 10000 frames delivered into a clip of 8000 leave the position at 2000.
  EXPECT_EQ(mh::Microphone::GetPosition(""), 2000) << "1.25 s into a 1 s loop";
  mh::Microphone::End("");
  EXPECT_FALSE(mh::Microphone::IsRecording(""));
}

TEST_F(MicrophoneFixture, ARecordingWithoutLoopStopsAtTheEndOfItsClip) {
  // The file lasts only 0.1 s, yet recording must still run at 0.75 s: the clip's length ends it,
  // not the file's.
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

  // A valid file with no frames still counts as a device, so Start succeeds, but there is nothing
  // to deliver and the position stays at 0 for the full second.
  auto empty = mhtest::WriteToneWav(dir.File("empty.wav"), 400, 8000, 0, 0.5f);
  mh::Microphone::SetBackend(mh::MakeMicrophoneBackend(empty));
  ASSERT_TRUE(mh::Microphone::Start("", true, 1, 8000));
  for (int i = 0; i < 10; ++i) world.Frame(0.1);
  EXPECT_TRUE(mh::Microphone::IsRecording(""));
  EXPECT_EQ(mh::Microphone::GetPosition(""), 0);
}

// RMS of a clip's first `frames` samples, skipping the resampler's first few.
double Rms(const mh::AudioClip& clip, int frames) {
  double sum = 0;
  for (int i = 100; i < frames; ++i) sum += static_cast<double>(clip.Sample(i, 0)) * clip.Sample(i, 0);
  return std::sqrt(sum / (frames - 100));
}

TEST_F(MicrophoneFixture, TheFileIsResampledBandLimited) {
  struct Case {
    const char* what;
    std::vector<float> samples;
    int fileRate;
    double expectRms;
    double tolerance;
  };
  std::vector<float> noise(48000);
  // A fixed seed and wrapping unsigned arithmetic give the same noise on every run, so the
  // tolerance below cannot fail by chance.
  unsigned seed = 12345;
  for (float& s : noise) {
    seed = seed * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the values spread evenly
    // from -0.5 up to just below 0.5.
    s = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) - 0.5f;
  }
  // An even spread of width 1 has variance 1/12, an RMS of about 0.289.
  const double noiseRms = std::sqrt(1.0 / 12);
  // For the noise this expects 0.2887 * sqrt(0.91875), about 0.277, within 0.0087. A sine of
  // amplitude 0.5 has an RMS of 0.354, which the 1 kHz tone must keep.
  const Case cases[] = {
      // White noise keeps the power below the new Nyquist rate, 22050 / 24000 of it (0.37 dB
      // down), less the filter's transition band: within 0.25 dB of that.
      {"white noise 48 kHz", noise, 48000, noiseRms * std::sqrt(22050.0 / 24000), noiseRms * 0.03},
      {"1 kHz at 48 kHz", mhtest::Sine(1000, 48000, 48000, 0.5f), 48000, 0.5 / std::sqrt(2.0), 0.003},
      // Above the recording's Nyquist rate: filtered away, not folded down to 14.1 kHz.
      {"30 kHz at 96 kHz", mhtest::Sine(30000, 96000, 96000, 0.5f), 96000, 0, 0.005},
  };
  for (const Case& c : cases) {
    mh::WavData wav;
    wav.sampleRate = c.fileRate;
    wav.samples = c.samples;
    mh::WriteWav(dir.File("in.wav"), wav);
    mh::Microphone::SetBackend(mh::MakeMicrophoneBackend(dir.File("in.wav")));
    auto clip = mh::Microphone::Start("", true, 1, 44100);
    ASSERT_TRUE(clip) << c.what;
    // Half a second gives 22050 clip frames, so the 20000 measured below are all recorded and the
    // one-second loop has not wrapped yet.
    for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);
    EXPECT_NEAR(Rms(*clip, 20000), c.expectRms, c.tolerance) << c.what;
    mh::Microphone::End("");
  }
}

TEST_F(MicrophoneFixture, ATruncatedFilePlaysWhatItHoldsWithAWarning) {
  auto path = mhtest::WriteToneWav(dir.File("cut.wav"), 400, 8000, 8000, 0.5f);
  // Cutting the tail leaves the header announcing 8000 frames; at two bytes per mono frame, 4000
  // bytes are 2000 frames.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 4000);  // 2000 of 8000 frames gone
  // The capture must exist before the backend is made, because the warning is logged then and not
  // at Start.
  mh::LogCapture log;
  mh::Microphone::SetBackend(mh::MakeMicrophoneBackend(path));
  EXPECT_TRUE(log.Contains(mh::LogLevel::Warning,
                           "Microphone file " + path + " is truncated: playing the 6000 frames it holds"));
  auto clip = mh::Microphone::Start("", true, 1, 8000);
  ASSERT_TRUE(clip);
  // Half a second needs 4000 frames, which the remaining 6000 still cover.
  world.Frame(0.5);
  EXPECT_EQ(mh::Microphone::GetPosition(""), 4000);
  EXPECT_NEAR(clip->Sample(10, 0), 0.5 * std::sin(2 * M_PI * 400 * 10 / 8000), 1e-3);
}

TEST_F(MicrophoneFixture, BadLengthOrRateIsRefused) {
  auto path = mhtest::WriteToneWav(dir.File("tone.wav"), 400, 8000, 800, 0.5f);
  mh::Microphone::SetBackend(mh::MakeMicrophoneBackend(path));
  mh::LogCapture log;
  EXPECT_EQ(mh::Microphone::Start("", true, 0, 8000), nullptr);
  EXPECT_EQ(mh::Microphone::Start("", true, 1, 0), nullptr);
  // A name that matches no device is refused rather than replaced by the default one, although a
  // device is present.
  EXPECT_EQ(mh::Microphone::Start("other", true, 1, 8000), nullptr);
  EXPECT_TRUE(log.Contains(mh::LogLevel::Error, "Microphone device not found: other"));
}

}  // namespace
