/*
 * Plays clips through an AudioSource and reads back what it rendered. The usual order is to set
 * the clip, call Play, run world.Frame and then call GetOutputData through Newest; one 1/60 s
 * frame renders 800 output frames. Ramp makes clips whose sample values give away their own
 * position, so an expected value is a clip frame number times 1e-4, times the volume. That lets
 * the tests pin down offsets, looping and restarts to the exact sample.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/AudioTestUtil.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;  // 800 output frames at 48000 Hz

// A clip whose frame i holds i * 1e-4 on channel 0 (and the negative on channel 1).
mh::AudioClipPtr Ramp(int frames, int channels, int rate) {
  // Samples are interleaved: frame i of channel c sits at i * channels + c.
  std::vector<float> data(static_cast<std::size_t>(frames * channels));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      data[static_cast<std::size_t>(i * channels + c)] = (c == 0 ? 1.0f : -1.0f) * i * 1e-4f;
  return mh::AudioClip::FromSamples("ramp", std::move(data), channels, rate);
}

// world must stay declared above source, because members are initialised in order and source is
// created from it.
struct AudioFixture : ::testing::Test {
  mh::World world;
  mh::AudioSource* source = world.CreateObject("speaker")->AddComponent<mh::AudioSource>();
  std::vector<float> Newest(int n, int channel = 0) {
    // 99 is far from any value the clips here hold, so an element that GetOutputData leaves
    // unwritten shows up in the comparison.
    std::vector<float> out(static_cast<std::size_t>(n), 99.0f);
    source->GetOutputData(out, channel);
    return out;
  }
};

TEST(AudioClipTest, GetAndSetDataWrapAroundTheEnd) {
  auto clip = mh::AudioClip::Create("c", 4, 1, 8000);
  EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000);
  std::vector<float> in{1, 2, 3};
  ASSERT_TRUE(clip->SetData(in, 3));
  // Writing 1, 2, 3 from frame 3 puts 1 there and wraps 2 and 3 to frames 0 and 1, so the clip
  // holds 2, 3, 0, 1. Six frames read from frame 1 then pass the end twice.
  std::vector<float> out(6);
  ASSERT_TRUE(clip->GetData(out, 1));
  EXPECT_EQ(out, (std::vector<float>{3, 0, 1, 2, 3, 0}));
  EXPECT_FALSE(clip->GetData(out, -1));
}

TEST_F(AudioFixture, OutputDataIsTheNewestRenderedSamplesAfterVolume) {
  EXPECT_EQ(Newest(4), std::vector<float>(4, 0.0f)) << "a source that never played reads zeros";
  source->clip = Ramp(4800, 1, 48000);
  source->volume = 0.5f;
  source->Play();
  world.Frame(kFrame);
  auto left = Newest(256, 0);
  auto right = Newest(256, 1);
  for (int i = 0; i < 256; ++i) {
    // The newest 256 of 800 rendered frames begin at clip frame 800 - 256 = 544.
    ASSERT_FLOAT_EQ(left[static_cast<std::size_t>(i)], 0.5f * (544 + i) * 1e-4f) << i;
    ASSERT_FLOAT_EQ(right[static_cast<std::size_t>(i)], left[static_cast<std::size_t>(i)])
        << "mono goes to both channels";
  }
  // More than was rendered: the older part is zeros.
  auto all = Newest(1000);
  // 1000 asked for and 800 rendered leave 200 zeros in front. Element 200 is clip frame 0, itself
  // zero, so 201 is the first that shows the ramp has begun.
  EXPECT_FLOAT_EQ(all[199], 0.0f);
  EXPECT_FLOAT_EQ(all[200], 0.0f);
  EXPECT_FLOAT_EQ(all[201], 0.5f * 1e-4f);
}

TEST_F(AudioFixture, StereoClipsKeepTheirChannelsAndOtherRatesAreConverted) {
  source->clip = Ramp(4800, 2, 24000);  // half the output rate: each clip frame lasts two output frames
  source->Play();
  world.Frame(kFrame);
  auto left = Newest(4, 0);
  auto right = Newest(4, 1);
  for (int i = 0; i < 4; ++i) {
    // Output frame 796 lies at clip frame 398 and 797 at 398.5, so odd frames need a value between
    // two clip samples.
    float expected = (796 + i) * 0.5f * 1e-4f;
    EXPECT_NEAR(left[static_cast<std::size_t>(i)], expected, 1e-6);
    EXPECT_NEAR(right[static_cast<std::size_t>(i)], -expected, 1e-6);
  }
  // time counts in the clip's own seconds: 800 output frames used up 400 clip frames.
  EXPECT_NEAR(source->time(), 400.0f / 24000, 1e-6);
}

TEST_F(AudioFixture, AClipWithoutLoopEndsAndALoopingOneWraps) {
  source->clip = Ramp(1000, 1, 48000);
  source->Play();
  world.Frame(kFrame);
  EXPECT_TRUE(source->isPlaying());
  // The second frame plays the last 200 clip frames and leaves 600 of silence, which is the
  // stretch checked below.
  world.Frame(kFrame);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Newest(600), std::vector<float>(600, 0.0f));

  source->loop = true;
  source->Play();
  world.Frame(kFrame);
  world.Frame(kFrame);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(Newest(1)[0], 599 * 1e-4f);  // frame 1599 of the output is frame 599 of the clip
}

TEST_F(AudioFixture, PlayOneShotLayersOverTheClipWithoutReplacingIt) {
  auto music = Ramp(48000, 1, 48000);
  auto shot = mh::AudioClip::FromSamples("shot", std::vector<float>(100, 0.25f), 1, 48000);
  source->clip = music;
  source->volume = 0.5f;
  source->Play();
  world.Frame(kFrame);
  source->PlayOneShot(shot, 2.0f);
  EXPECT_EQ(source->clip, music);
  world.Frame(kFrame);
  auto out = Newest(800);
  // The source volume scales the sum, and the one-shot's own factor applies first: 0.5 * (0.08 +
  // 0.25 * 2) = 0.29.
  EXPECT_FLOAT_EQ(out[0], 0.5f * (800 * 1e-4f + 0.25f * 2.0f)) << "the one-shot starts with the frame";
  EXPECT_FLOAT_EQ(out[100], 0.5f * 900 * 1e-4f) << "and ends after its 100 frames";
  // The one-shot is queued before Stop and no frame runs in between, so any sound in the next
  // frame would mean that Stop had missed it.
  source->PlayOneShot(shot, 1.0f);
  source->Stop();
  world.Frame(kFrame);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Newest(800), std::vector<float>(800, 0.0f)) << "Stop ends the one-shots too";
}

TEST_F(AudioFixture, PlayRestartsAndAChangedClipWaitsForTheNextPlay) {
  source->clip = Ramp(48000, 1, 48000);
  source->Play();
  world.Frame(kFrame);
  source->clip = mh::AudioClip::FromSamples("other", std::vector<float>(48000, 0.9f), 1, 48000);
  world.Frame(kFrame);
  // 1599 frames into the ramp gives 0.1599; the newly assigned clip would read 0.9.
  EXPECT_FLOAT_EQ(Newest(1)[0], 1599 * 1e-4f) << "the started clip plays on";
  source->Play();
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(Newest(1)[0], 0.9f);
}

TEST_F(AudioFixture, ASwitchedOffSourceStopsAndCannotPlay) {
  mh::LogCapture log;
  source->clip = Ramp(48000, 1, 48000);
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Contains(mh::LogLevel::Warning, "Can not play a disabled audio source"));
}

TEST_F(AudioFixture, PlayOnAwakeStartsTheClipWhenEnabled) {
  auto* obj = world.CreateObject("auto");
  // The batch holds back the start of new components until EndBatch, so clip and playOnAwake can
  // still be set after AddComponent.
  world.BeginBatch();
  auto* s = obj->AddComponent<mh::AudioSource>();
  s->clip = Ramp(100, 1, 48000);
  world.EndBatch();
  EXPECT_TRUE(s->isPlaying());
  world.BeginBatch();
  auto* quiet = obj->AddComponent<mh::AudioSource>();
  quiet->clip = Ramp(100, 1, 48000);
  quiet->playOnAwake = false;
  world.EndBatch();
  EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioFixture, BadChannelIsAnErrorAndReadsZeros) {
  mh::LogCapture log;
  std::vector<float> out(8, 1.0f);
  // Only channels 0 and 1 exist. The buffer starts at 1, so the zeros must come from the call
  // itself.
  source->GetOutputData(out, 2);
  EXPECT_EQ(out, std::vector<float>(8, 0.0f));
  EXPECT_TRUE(log.Contains(mh::LogLevel::Error, "GetOutputData: no output channel 2"));
}

}  // namespace
