/*
 * Runs microphone capture and analysis end to end on WAV files that stand in for devices. A test
 * stores its preferences, writes its tones and calls Open, which installs the devices and builds
 * the scene; the frames that follow start the recording, play it through the shared source and
 * feed the analyser. Results are read from the components, the captured log and the global
 * microphone state. The order matters: stored values and capture settings must be in place before
 * the first frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/Microphone.h"
#include "platform/audio/WavFileMicrophone.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/AudioTestUtil.h"
#include "voice/AudioVisualizer.h"
#include "voice/MicInput.h"

namespace {

// A voice scene: capture and analyser sharing one audio source, a device drop-down and a
// threshold slider; the microphones are WAV files.
struct VoiceScene : ::testing::Test {
  // An empty in-memory store, so a test sees only the preferences it sets itself.
  VoiceScene() { mh::PlayerPrefs::SetStore(std::make_unique<mh::MemoryPrefs>()); }
  // The backend and the store are global and would otherwise carry over into the next test. This
  // body runs before the members go, so the scene still exists when they are removed.
  ~VoiceScene() override {
    mh::Microphone::SetBackend(nullptr);
    mh::PlayerPrefs::SetStore(nullptr);
  }
  // One second of tone, longer than the longest unbroken recording here (44 frames, about 0.73 s).
  std::string Tone(const char* name, double hz, float amplitude = 0.5f) {
    return mhtest::WriteToneWav(dir.File(name), hz, 44100, 44100, amplitude);
  }
  // Can be called again in one test: the pointers then refer to the new scene, so the caller
  // destroys the earlier voice object first.
  void Open(const std::vector<std::string>& files) {
    mh::Microphone::SetBackend(mh::MakeMicrophoneBackend(files));
    auto* obj = world.CreateObject("Voice");
    source = obj->AddComponent<mh::AudioSource>();
    source->playOnAwake = false;
    mic = obj->AddComponent<mh::MicInput>();
    analyser = obj->AddComponent<mh::AudioVisualizer>();
    dropdown = world.CreateObject("Mics")->AddComponent<mh::Dropdown>();
    slider = world.CreateObject("Threshold")->AddComponent<mh::Slider>();
    // Linked before any frame runs, as the first frame already fills the drop-down with the device
    // names.
    mic->micDropdown = dropdown;
    mic->thresholdSlider = slider;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(1.0 / 60.0);
  }
  mhtest::TempDir dir;
  mh::World world;
  mh::LogCapture log;
  mh::AudioSource* source = nullptr;
  mh::MicInput* mic = nullptr;
  mh::AudioVisualizer* analyser = nullptr;
  mh::Dropdown* dropdown = nullptr;
  mh::Slider* slider = nullptr;
};

TEST_F(VoiceScene, A440HzVoiceIsRecordedPlayedAndAnalysed) {
  Open({Tone("a440.wav", 440)});
  Run(1);
  EXPECT_EQ(mic->options, std::vector<std::string>{"WAV file a440.wav"});
  EXPECT_EQ(mic->microphone, "WAV file a440.wav") << "nothing stored: the first device";
  EXPECT_EQ(mic->minThreshold, 0) << "nothing stored: no pitch threshold";
  EXPECT_EQ(dropdown->options, mic->options);
  EXPECT_TRUE(log.Contains(mh::LogLevel::Debug, "True"));
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(source->clip->frequency(), 44100);
  EXPECT_EQ(source->clip->length(), 10);
  EXPECT_TRUE(source->loop);
  EXPECT_FALSE(source->isPlaying()) << "waits for the first recorded sample";
  // The first sample may take a few frames to arrive, so playback gets up to three more to begin.
  for (int i = 0; i < 3 && !source->isPlaying(); ++i) Run(1);
  EXPECT_TRUE(log.Contains(mh::LogLevel::Debug, "recording started with WAV file a440.wav"));
  EXPECT_TRUE(source->isPlaying());
  Run(40);

  const float bin = 24000.0f / 1024;
  EXPECT_NEAR(analyser->pitchValue, 440, bin);
  // A sine's RMS is its amplitude / sqrt(2): 0.354 here, which is about 10.97 dB above the 0.1
  // reference.
  EXPECT_NEAR(analyser->dbValue, 20 * std::log10(0.5 / std::sqrt(2.0) / 0.1), 0.1);
  // The mean of |sin| is 2 / pi, so about 0.318 is expected; the tolerance covers the broken
  // period.
  EXPECT_NEAR(mic->GetAveragedVolume(), 0.5 * 2 / M_PI, 0.03);  // 256 samples hold 2.3 periods
  EXPECT_NEAR(mic->GetFundamentalFrequency(), 440, 24000.0 / 8192) << "within one bin";
  EXPECT_EQ(mic->frequency, mic->GetFundamentalFrequency());
}

TEST_F(VoiceScene, TheFundamentalIsTheStrongestBinAtTheOutputRate) {
  // Bins span 0 to half the output rate, whatever the recording rate.
  for (double hz : {440.0, 1000.0}) {
    Open({Tone("tone.wav", hz)});
    Run(40);
    std::vector<float> spectrum(8192);
    source->GetSpectrumData(spectrum, 0, mh::FFTWindow::Rectangular);
    // The search starts at bin 1, leaving out the constant part of the signal in bin 0.
    auto peak = static_cast<int>(std::max_element(spectrum.begin() + 1, spectrum.end()) - spectrum.begin());
    // The division is between integers, so the expected value is in whole hertz: 440 Hz peaks in
    // bin 150, and 24000 * 150 / 8192 gives 439. Bins spread over half the recording rate would
    // put it near 403.
    EXPECT_EQ(mic->GetFundamentalFrequency(), static_cast<float>(24000 * peak / 8192)) << hz;
    EXPECT_NEAR(mic->frequency, hz, 24000.0 / 8192) << hz;
    // Removed at once, so the next round's capture does not run beside this one.
    world.DestroyImmediate(&source->gameObject());
  }
}

TEST_F(VoiceScene, TheRecordingEndsWithTheSceneObject) {
  Open({Tone("a440.wav", 440)});
  Run(5);
  EXPECT_TRUE(mh::Microphone::IsRecording("WAV file a440.wav"));
  world.Destroy(&mic->gameObject());
  // Destroy is deferred, so a frame has to pass before the recording is checked.
  Run(1);
  EXPECT_FALSE(mh::Microphone::IsRecording("WAV file a440.wav"));
}

TEST_F(VoiceScene, WithoutAUsableDeviceNothingRecordsAndTheAnalyserReadsSilence) {
  struct Case {
    std::vector<std::string> files;
    int stored;
  };
  // No device at all, then a stored index past the end and one below zero: with one device, only
  // index 0 is usable.
  for (const Case& c : {Case{{}, 0}, Case{{Tone("a.wav", 440)}, 1}, Case{{Tone("a.wav", 440)}, -1}}) {
    // Without this, the error logged in an earlier round would satisfy the check below.
    log.Clear();
    mh::PlayerPrefs::SetInt("microphone", c.stored);
    Open(c.files);
    Run(5);
    EXPECT_TRUE(log.Contains(mh::LogLevel::Error, "No microphone found.")) << c.stored;
    EXPECT_FALSE(mh::Microphone::IsRecording("")) << c.stored;
    EXPECT_TRUE(mic->microphone.empty());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(analyser->dbValue, -160);
    EXPECT_EQ(mic->GetFundamentalFrequency(), 0);
    world.DestroyImmediate(&source->gameObject());
  }
}

TEST_F(VoiceScene, ADeviceThatNeverDeliversLeavesTheSourceStoppedWithoutStalling) {
  // Zero frames make a WAV file without samples: the device opens and counts as recording, but the
  // first sample never comes.
  auto silent = mhtest::WriteToneWav(dir.File("silent.wav"), 440, 44100, 0, 0.5f);
  Open({silent});
  Run(30);
  EXPECT_TRUE(log.Contains(mh::LogLevel::Debug, "True"));
  EXPECT_FALSE(log.Contains(mh::LogLevel::Debug, "recording started with WAV file silent.wav"));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(analyser->dbValue, -160);
  // Waiting for that sample must not block inside a frame, so all 30 frames complete.
  EXPECT_EQ(world.frameCount(), 30);
}

TEST_F(VoiceScene, ADeviceThatDoesNotRecordIsReported) {
  Open({Tone("a440.wav", 440)});
  // Set after Open but before the first frame, when the recording is started with this rate.
  mic->audioSampleRate = 0;
  Run(3);
  EXPECT_TRUE(log.Contains(mh::LogLevel::Debug, "False"));
  EXPECT_TRUE(log.Contains(mh::LogLevel::Debug, "WAV file a440.wav doesn't work!"));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(VoiceScene, TheDropDownSwitchesDeviceAtOnceWithoutStoringIt) {
  mh::PlayerPrefs::SetInt("microphone", 1);
  // The tones lie 880 Hz apart, far more than the one-bin tolerance of about 23 Hz, so a reading
  // from the wrong device cannot pass.
  Open({Tone("low.wav", 440), Tone("high.wav", 1320)});
  Run(30);
  EXPECT_EQ(mic->microphone, "WAV file high.wav");
  EXPECT_EQ(dropdown->value(), 0) << "the drop-down is not moved to the stored device";
  EXPECT_NEAR(analyser->pitchValue, 1320, 24000.0f / 1024);

  // The drop-down still stands at 0, so 1 is a change for it although the capture already uses
  // that device.
  dropdown->SetValue(1);  // the same device: the recording restarts
  EXPECT_FALSE(source->isPlaying()) << "stopped for the restart";
  // No frame has run since the restart, so nothing new is recorded yet.
  EXPECT_EQ(mh::Microphone::GetPosition("WAV file high.wav"), 0);
  Run(3);
  EXPECT_TRUE(source->isPlaying());

  dropdown->SetValue(0);
  EXPECT_EQ(mic->microphone, "WAV file low.wav");
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(mh::Microphone::IsRecording("WAV file low.wav"));
  EXPECT_FALSE(mh::Microphone::IsRecording("WAV file high.wav")) << "the previous device is let go";
  // Half a second, enough for the new tone to replace the old one in the analyser's window.
  Run(30);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(analyser->pitchValue, 440, 24000.0f / 1024);
  EXPECT_EQ(mh::PlayerPrefs::GetInt("microphone"), 1) << "the choice is not stored";
}

TEST_F(VoiceScene, TheThresholdComesFromStorageAndThenFromTheSlider) {
  // Above the tone's amplitude of 0.5, which no bin of its spectrum exceeds.
  mh::PlayerPrefs::SetFloat("threshold", 0.9f);
  Open({Tone("a440.wav", 440)});
  Run(30);
  EXPECT_EQ(mic->minThreshold, 0.9f);
  EXPECT_EQ(slider->value(), 0) << "the slider is not moved to the stored value";
  EXPECT_EQ(mic->GetFundamentalFrequency(), 0) << "no bin is above 0.9";
  // Takes effect without a frame: the next call already finds the tone's bin above 0.1.
  slider->SetValue(0.1f);
  EXPECT_EQ(mic->minThreshold, 0.1f);
  EXPECT_GT(mic->GetFundamentalFrequency(), 0);
  EXPECT_EQ(mh::PlayerPrefs::GetFloat("threshold"), 0.9f);
}

}  // namespace
