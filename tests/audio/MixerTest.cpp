/*
 * Checks the mixer through the WAV file it writes, and the WAV reader and writer on their own. The
 * mixer tests hand a WavFileSink to the world's AudioMixer, play sources for some frames and end
 * the world before they read the file back. The other mixer tests look at the list of active
 * sources and at the limits of the output rate. The WavFile tests write a small file and then feed
 * ParseWav shortened or altered bytes, which it must refuse or read within bounds.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/AudioTestUtil.h"

namespace {

TEST(MixerTest, TheMixOfAllSourcesGoesToAWavFileAtTheOutputRate) {
  mhtest::TempDir dir;
  const std::string path = dir.File("out.wav");
  {
    // The block ends the world, and with it the mixer that owns the sink, before the file is read.
    mh::World world;
    auto& mixer = world.System<mh::AudioMixer>();
    EXPECT_EQ(mh::AudioSettings::outputSampleRate(), 48000);
    // Other tests count on 48000 Hz, so this rate must not outlast the world it is set in.
    ASSERT_TRUE(mh::AudioSettings::SetOutputSampleRate(44100));
    mixer.SetSink(std::make_unique<mh::WavFileSink>(path));
    auto* a = world.CreateObject("a")->AddComponent<mh::AudioSource>();
    auto* b = world.CreateObject("b")->AddComponent<mh::AudioSource>();
    a->clip = mh::AudioClip::FromSamples("a", std::vector<float>(44100, 0.25f), 1, 44100);
    b->clip = mh::AudioClip::FromSamples("b", std::vector<float>(44100, 0.5f), 1, 44100);
    b->volume = 0.5f;
    a->Play();
    b->Play();
    for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60.0);
  }
  auto wav = mh::ReadWav(path);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->sampleRate, 44100);
  EXPECT_EQ(wav->channels, 2);
  // 30 frames of 1/60 s are half a second, 22050 frames at 44100 Hz.
  EXPECT_EQ(wav->frames(), 22050);
  // The mix is 0.25 + 0.5 * 0.5 = 0.5. Sample 44099 is the last one, the right channel of frame
  // 22049, so the level holds to the end.
  EXPECT_NEAR(wav->samples[0], 0.5f, 1e-4);
  EXPECT_NEAR(wav->samples[44099], 0.5f, 1e-4);
}

TEST(MixerTest, ASourceKeptFromTheMixIsStillAnalysed) {
  mhtest::TempDir dir;
  const std::string path = dir.File("out.wav");
  // Declared outside the block because it is compared after the world is gone.
  std::vector<float> newest(256);
  {
    mh::World world;
    world.System<mh::AudioMixer>().SetSink(std::make_unique<mh::WavFileSink>(path));
    auto* voice = world.CreateObject("voice")->AddComponent<mh::AudioSource>();
    voice->clip = mh::AudioClip::FromSamples("v", std::vector<float>(48000, 0.25f), 1, 48000);
    // This keeps the source out of the file only: GetOutputData still returns its samples, and the
    // file still gets its full length of 10 * 800 frames, all silent.
    voice->mixToOutput = false;
    voice->Play();
    for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60.0);
    voice->GetOutputData(newest, 0);
  }
  for (float s : newest) ASSERT_EQ(s, 0.25f);
  auto wav = mh::ReadWav(path);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->frames(), 8000);
  for (float s : wav->samples) ASSERT_EQ(s, 0) << "nothing reaches the speakers";
}

TEST(MixerTest, RefusesAnOutputRateOutOfRange) {
  mh::World world;
  mh::LogCapture log;
  EXPECT_FALSE(mh::AudioSettings::SetOutputSampleRate(100));
  EXPECT_EQ(mh::AudioSettings::outputSampleRate(), 48000);
  EXPECT_TRUE(log.Contains(mh::LogLevel::Error, "Output sample rate must be 8000 to 192000 Hz, got 100"));
}

TEST(MixerTest, SourcesThatFellSilentLeaveTheMixAndDestroyedOnesAreDropped) {
  mh::World world;
  auto& mixer = world.System<mh::AudioMixer>();
  auto* a = world.CreateObject("a")->AddComponent<mh::AudioSource>();
  auto* obj = world.CreateObject("b");
  auto* b = obj->AddComponent<mh::AudioSource>();
  a->clip = b->clip = mh::AudioClip::FromSamples("tick", std::vector<float>(10, 0.5f), 1, 48000);
  a->Play();
  b->Play();
  world.Frame(1.0 / 60.0);
  // The 10-sample clip ended within this frame, yet both sources still count: one stays active
  // while its kept output holds sound.
  EXPECT_EQ(mixer.activeSources(), 2);
  // b goes with its object, so only a may be used from here on.
  world.Destroy(obj);
  // 25 frames render 20000 samples of silence, which pushes the tick out of the output that a
  // keeps.
  for (int i = 0; i < 25; ++i) world.Frame(1.0 / 60.0);  // more than the kept output
  EXPECT_EQ(mixer.activeSources(), 0);
  std::vector<float> out(4, 1.0f);
  a->GetOutputData(out, 0);
  EXPECT_EQ(out, std::vector<float>(4, 0.0f));
}

TEST(WavFileTest, ReadsWhatItWritesAndRefusesMalformedFiles) {
  mhtest::TempDir dir;
  mh::WavData in;
  in.channels = 2;
  in.sampleRate = 22050;
  in.samples = {0.0f, 0.5f, -0.5f, 1.0f, 2.0f, -2.0f};
  ASSERT_TRUE(mh::WriteWav(dir.File("a.wav"), in));
  auto out = mh::ReadWav(dir.File("a.wav"));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->channels, 2);
  EXPECT_EQ(out->sampleRate, 22050);
  ASSERT_EQ(out->samples.size(), 6u);
  // Samples are stored in 16 bits, a step of about 3e-5, so values return only to within a
  // tolerance.
  EXPECT_NEAR(out->samples[1], 0.5f, 1e-4);
  EXPECT_NEAR(out->samples[4], 1.0f, 1e-4) << "clamped to full scale";

  // 44 zero bytes are long enough for a whole header, so the refusal comes from the missing RIFF
  // tag and not from the length.
  std::vector<std::uint8_t> header(44);
  std::string why;
  EXPECT_FALSE(mh::ParseWav(header, &why));
  EXPECT_EQ(why, "not a RIFF/WAVE file");
  // The format chunk claims 0x7fffffff bytes, stored low byte first, and the data ends right after
  // that size.
  std::vector<std::uint8_t> bytes{'R', 'I', 'F', 'F', 0,   0,   0,    0,    'W',  'A',
                                  'V', 'E', 'f', 'm', 't', ' ', 0xff, 0xff, 0xff, 0x7f};
  EXPECT_FALSE(mh::ParseWav(bytes, &why));
  EXPECT_EQ(why, "bad format chunk");
  EXPECT_FALSE(mh::ReadWav(dir.File("missing.wav"), &why));
  EXPECT_EQ(why, "cannot open file");
}

TEST(WavFileTest, TruncatedAndCorruptedFilesNeverReadOutOfBounds) {
  mhtest::TempDir dir;
  mh::WavData in;
  in.channels = 2;
  in.sampleRate = 8000;
  in.samples.assign(64, 0.25f);
  ASSERT_TRUE(mh::WriteWav(dir.File("a.wav"), in));
  std::ifstream file(dir.File("a.wav"), std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Tries every possible cut, from no bytes at all to the whole file.
  for (std::size_t n = 0; n <= bytes.size(); ++n) {
    auto got = mh::ParseWav(std::span<const std::uint8_t>(bytes.data(), n));
    if (got) {
      // Sound data starts at byte 44 with two bytes per sample, so a cut at 60 bytes allows at
      // most 8 samples.
      EXPECT_LE(got->samples.size(), (n - 44) / 2) << n;  // a short data chunk keeps what is there
    }
  }
  // Chunk sizes near the limits and odd formats.
  for (std::size_t at : {4u, 16u, 20u, 22u, 24u, 34u, 40u}) {
    for (std::uint8_t v : {0x00, 0x7f, 0xff}) {
      auto copy = bytes;
      for (std::size_t k = 0; k < 4 && at + k < copy.size(); ++k) copy[at + k] = v;
      auto got = mh::ParseWav(copy);
      // Refusing the altered header is a valid outcome; only accepted ones have bounds to check.
      if (!got) continue;
      // Whatever header it accepts, it reads no more samples than the bytes hold.
      EXPECT_GE(got->channels, 1) << at << " " << int{v};
      EXPECT_GE(got->sampleRate, 1) << at << " " << int{v};
      EXPECT_LE(got->samples.size(), (copy.size() - 44) / 2) << at << " " << int{v};
    }
  }
}

}  // namespace
