// The mixer renders a block at a time and skips the samples of what nobody hears; these
// tests hold it to the output of the plain frame-by-frame mix, bit for bit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "support/AudioTestUtil.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The frame-by-frame mix: each voice's frame interpolated between two clip frames and
// summed in the order the source plays them.
struct ReferenceVoice {
  mh::AudioClipPtr clip;
  double position = 0;
  float gain = 1;
  bool loop = false;
  // Adds one frame; false when a clip without loop ended.
  bool Add(int rate, float post, float& left, float& right) {
    const int n = clip->samples();
    const int i = static_cast<int>(position);
    const float frac = static_cast<float>(position - i);
    int next = i + 1;
    bool haveNext = true;
    if (next >= n) {
      next = 0;
      haveNext = loop;
    }
    for (int k = 0; k < 2; ++k) {
      const int ch = clip->channels() == 1 ? 0 : k;
      const float a = clip->Sample(i, ch), b = haveNext ? clip->Sample(next, ch) : 0.0f;
      (k == 0 ? left : right) += ((a + (b - a) * frac) * gain) * post;
    }
    position += static_cast<double>(clip->frequency()) / rate;
    if (position >= n) {
      if (!loop) return false;
      position = std::fmod(position, static_cast<double>(n));
    }
    return true;
  }
};

mh::AudioClipPtr Noise(const char* name, int frames, int channels, int rate, unsigned seed) {
  std::vector<float> data(static_cast<std::size_t>(frames * channels));
  for (auto& s : data) {
    seed = seed * 1664525u + 1013904223u;
    s = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
  }
  return mh::AudioClip::FromSamples(name, std::move(data), channels, rate);
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// Music (looping, at the output rate), a resampled stereo clip and one-shots started on
// several frames, with the volume changing every frame: the same score for every world.
struct Score {
  mh::AudioClipPtr music = Noise("music", 30000, 1, 48000, 1);
  mh::AudioClipPtr voice = Noise("voice", 9000, 2, 44100, 2);
  mh::AudioClipPtr shot = Noise("shot", 700, 1, 48000, 3);
  static float VolumeAt(int frame) { return 0.5f + 0.01f * static_cast<float>(frame % 17); }
};

struct Played {
  mhtest::TempDir dir;
  mh::World world;
  mh::AudioSource* music;
  mh::AudioSource* voice;
  explicit Played(const Score& s, bool heard) {
    if (heard) world.System<mh::AudioMixer>().SetSink(std::make_unique<mh::WavFileSink>(dir.File("mix.wav")));
    music = world.CreateObject("music")->AddComponent<mh::AudioSource>();
    voice = world.CreateObject("voice")->AddComponent<mh::AudioSource>();
    music->clip = s.music;
    music->loop = true;
    voice->clip = s.voice;
  }
  void Frame(const Score& s, int frame) {
    if (frame == 0) {
      music->Play();
      voice->Play();
    }
    if (frame % 7 == 3) music->PlayOneShot(s.shot, 0.75f);
    music->volume = Score::VolumeAt(frame);
    world.Frame(kFrame);
  }
};

TEST(BlockMixingTest, WhatNobodyHearsReadsAsTheFrameByFrameMix) {
  Score score;
  Played heard(score, true), unheard(score, false);
  // The reference: the music source frame by frame.
  ReferenceVoice music{score.music, 0, 1, true};
  std::vector<ReferenceVoice> shots;
  std::vector<float> refLeft, refRight;
  std::vector<float> a(4096), b(4096), spectrumA(2048), spectrumB(2048);
  for (int frame = 0; frame < 90; ++frame) {
    heard.Frame(score, frame);
    unheard.Frame(score, frame);
    if (frame % 7 == 3) shots.push_back({score.shot, 0, 0.75f, false});
    const float volume = Score::VolumeAt(frame);
    for (int f = 0; f < 800; ++f) {
      float l = 0, r = 0;
      music.gain = volume;
      music.Add(48000, 1.0f, l, r);
      std::erase_if(shots, [&](ReferenceVoice& v) { return !v.Add(48000, volume, l, r); });
      refLeft.push_back(l);
      refRight.push_back(r);
    }
    ASSERT_EQ(heard.music->time(), unheard.music->time()) << frame;
    ASSERT_EQ(heard.voice->isPlaying(), unheard.voice->isPlaying()) << frame;
    // Read only now and then: the unread stretches in between are never rendered.
    if (frame % 20 != 19) continue;
    for (int ch = 0; ch < 2; ++ch) {
      heard.music->GetOutputData(a, ch);
      unheard.music->GetOutputData(b, ch);
      const auto& ref = ch == 0 ? refLeft : refRight;
      std::vector<float> expected(ref.end() - 4096, ref.end());
      ASSERT_TRUE(SameBits(a, expected)) << "frame " << frame << " channel " << ch;
      ASSERT_TRUE(SameBits(b, expected)) << "frame " << frame << " channel " << ch;
      heard.voice->GetSpectrumData(spectrumA, ch, mh::FFTWindow::BlackmanHarris);
      unheard.voice->GetSpectrumData(spectrumB, ch, mh::FFTWindow::BlackmanHarris);
      ASSERT_TRUE(SameBits(spectrumA, spectrumB)) << "frame " << frame << " channel " << ch;
    }
  }
  EXPECT_FALSE(heard.voice->isPlaying()) << "the resampled clip ended in both";
  // Once everything fell silent for a whole history both read zeros.
  heard.music->Stop();
  unheard.music->Stop();
  for (int frame = 0; frame < 30; ++frame) {
    heard.world.Frame(kFrame);
    unheard.world.Frame(kFrame);
  }
  heard.music->GetOutputData(a, 0);
  unheard.music->GetOutputData(b, 0);
  EXPECT_EQ(a, std::vector<float>(4096, 0.0f));
  EXPECT_EQ(b, std::vector<float>(4096, 0.0f));
  EXPECT_EQ(heard.world.System<mh::AudioMixer>().activeSources(), 0);
  EXPECT_EQ(unheard.world.System<mh::AudioMixer>().activeSources(), 0);
  // Played again, the source reads its new sound after silence, nothing of the old music.
  ReferenceVoice again{score.shot, 0, 1, false};
  std::vector<float> expected(4096, 0.0f);
  for (std::size_t f = 4096 - 3 * 800; f < 4096; ++f) {
    float l = 0, r = 0;
    if (again.clip && !again.Add(48000, 1.0f, l, r)) again.clip = nullptr;
    expected[f] = l;
  }
  for (Played* p : {&heard, &unheard}) {
    p->music->volume = 1;
    p->music->PlayOneShot(score.shot, 1);
    for (int frame = 0; frame < 3; ++frame) p->world.Frame(kFrame);
    p->music->GetOutputData(a, 0);
    EXPECT_TRUE(SameBits(a, expected)) << (p == &heard ? "heard" : "unheard");
  }
}

TEST(BlockMixingTest, ARecordedClipIsRenderedAsItPlaysEvenUnheard) {
  // A clip written while it plays cannot be rendered later from its samples.
  mh::World world;
  auto* source = world.CreateObject("mic")->AddComponent<mh::AudioSource>();
  source->clip = mh::AudioClip::Create("recording", 48000, 1, 48000);
  source->loop = true;
  source->mixToOutput = false;
  source->Play();
  std::vector<float> block(800), newest(800);
  for (int frame = 0; frame < 3; ++frame) {
    std::fill(block.begin(), block.end(), 0.1f * static_cast<float>(frame + 1));
    source->clip->SetData(block, 800 * frame);
    world.Frame(kFrame);
  }
  std::fill(block.begin(), block.end(), 0.0f);
  source->clip->SetData(block, 0);  // overwrite what already played
  source->GetOutputData(newest, 0);
  EXPECT_FLOAT_EQ(newest[0], 0.3f);
  std::vector<float> all(2400);
  source->GetOutputData(all, 0);
  EXPECT_FLOAT_EQ(all[0], 0.1f) << "rendered when it played, not from the rewritten clip";
}

TEST(BlockMixingTest, TheSeventeenthOneShotReplacesTheOldest) {
  mh::World world;
  world.System<mh::AudioMixer>().SetSink(std::make_unique<mh::NullAudioSink>());
  auto* source = world.CreateObject("s")->AddComponent<mh::AudioSource>();
  std::vector<mh::AudioClipPtr> clips;
  for (int i = 0; i <= mh::AudioSource::kMaxOneShots; ++i) {
    clips.push_back(mh::AudioClip::FromSamples("c", std::vector<float>(48000, i == 0 ? 1.0f : 0.001f), 1, 48000));
    source->PlayOneShot(clips.back());
  }
  world.Frame(kFrame);
  std::vector<float> newest(1);
  source->GetOutputData(newest, 0);
  EXPECT_NEAR(newest[0], 0.016f, 1e-6) << "the loud first one-shot no longer plays";
}

}  // namespace
