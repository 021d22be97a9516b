/*
 * Checks the analyser's readings against signals whose loudness and pitch can be worked out by
 * hand. Apart from the silence test, the tests loop a generated 48000 Hz clip through the source
 * on the analyser's own object, run enough frames to fill its window, then read its public fields
 * and the meter. The FFT window and the threshold are set before playback, so the frames that
 * follow use them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "support/AudioTestUtil.h"
#include "voice/AudioVisualizer.h"

namespace {

constexpr float kBin = 24000.0f / 1024;  // Hz per analyser bin at 48000 Hz

struct AnalyserFixture : ::testing::Test {
  // Declared first because the initialisers below create their objects in it, in declaration
  // order.
  mh::World world;
  mh::GameObject* obj = world.CreateObject("Voice");
  mh::AudioSource* source = obj->AddComponent<mh::AudioSource>();
  mh::AudioVisualizer* analyser = obj->AddComponent<mh::AudioVisualizer>();
  mh::Image* meter = world.CreateObject("Meter")->AddComponent<mh::Image>();
  AnalyserFixture() {
    analyser->micGraphicUI = meter;
    // A start value that no test expects, so a meter that is never written fails.
    meter->SetFillAmount(0.3f);
  }
  void PlayLooped(std::vector<float> data) {
    source->clip = mh::AudioClip::FromSamples("test", std::move(data), 1, 48000);
    source->loop = true;
    source->Play();
    // Ten frames are about 8000 samples: enough for the 1024-sample window, and well short of the
    // end of a one-second clip, where a tone of broken periods would jump.
    Run(10);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(1.0 / 60.0);
  }
};

// The RMS of a square wave is its amplitude; with a period of 64, the 1024-sample window holds 16
// whole periods.
std::vector<float> Square(float amplitude, int period, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i)
    out[static_cast<std::size_t>(i)] = (i % period) < period / 2 ? amplitude : -amplitude;
  return out;
}

TEST_F(AnalyserFixture, SilenceReadsMinus160DbNoPitchAndAFullIndicator) {
  EXPECT_EQ(mh::AudioVisualizer::_instance, analyser);
  Run(3);
  EXPECT_EQ(analyser->fSample, 48000);
  EXPECT_EQ(analyser->samples.size(), 1024u);
  EXPECT_EQ(analyser->rmsValue, 0);
  EXPECT_EQ(analyser->dbValue, -160);
  EXPECT_EQ(analyser->pitchValue, 0);
  EXPECT_EQ(meter->fillAmount(), 1) << "1.6 clamped";
}

TEST_F(AnalyserFixture, LoudnessIsDecibelsRelativeToAnRmsOfOneTenth) {
  struct Case {
    float amplitude, db, fill;
  };
  // Decibels are 20 * log10(rms / 0.1), so 0.01 gives -20. The meter expects -dB / 100 held to
  // 0..1: -20 gives 0.2, while +20 gives -0.2 and so 0.
  for (Case c : {Case{0.1f, 0, 0}, Case{0.01f, -20, 0.2f}, Case{1.0f, 20, 0}}) {
    PlayLooped(Square(c.amplitude, 64, 48000));
    EXPECT_NEAR(analyser->rmsValue, c.amplitude, c.amplitude * 1e-4) << c.amplitude;
    EXPECT_NEAR(analyser->dbValue, c.db, 1e-3) << c.amplitude;
    EXPECT_NEAR(meter->fillAmount(), c.fill, 1e-4) << c.amplitude;
  }
}

TEST_F(AnalyserFixture, PitchIsTheStrongestBinRefinedByItsNeighbours) {
  analyser->fftWindow = mh::FFTWindow::Hanning;
  PlayLooped(mhtest::Sine(10 * kBin, 48000, 48000, 0.5f));  // on bin 10: equal neighbours
  EXPECT_NEAR(analyser->pitchValue, 10 * kBin, 1e-2);
  // 440 / 23.4375 is about 18.8, so the strongest bin is 19, at 445.3 Hz, and refining must pull
  // the reading down.
  PlayLooped(mhtest::Sine(440, 48000, 48000, 0.5f));
  EXPECT_NEAR(analyser->pitchValue, 440, kBin);
  EXPECT_GT(std::abs(analyser->pitchValue - 19 * kBin), 1.0f) << "refined away from the bin's own frequency";
}

TEST_F(AnalyserFixture, PeaksOnTheFirstAndLastBinAreNotRefined) {
  analyser->fftWindow = mh::FFTWindow::Hanning;  // a refined peak would move by a quarter bin
  PlayLooped(std::vector<float>(48000, 0.5f));
  EXPECT_EQ(analyser->pitchValue, 0);
  // Bin 1023 is the last, with no upper neighbour to refine by, as bin 0 above has no lower one.
  PlayLooped(mhtest::Sine(1023 * kBin, 48000, 48000, 0.5f));
  EXPECT_FLOAT_EQ(analyser->pitchValue, 1023 * kBin);
}

TEST_F(AnalyserFixture, ABinMustPassTheThresholdToBeThePeak) {
  analyser->threshold = 0.3f;  // the tone's peak is 0.25
  PlayLooped(mhtest::Sine(10 * kBin, 48000, 48000, 0.25f));
  EXPECT_EQ(analyser->pitchValue, 0);
  EXPECT_GT(analyser->rmsValue, 0.17f) << "the tone is heard, only its pitch is not taken";
}

}  // namespace
