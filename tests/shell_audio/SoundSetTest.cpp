/*
 * Measures the samples of the sound set instead of comparing them with stored files: level, quiet
 * ends, a rough brightness and length. From these it judges whether the effects differ and whether
 * the music loops without a click. The last test checks that the service receives the clips in the
 * set's order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sounds/SoundSet.h"
#include "platform/core/World.h"
#include "shell/PlaySound.h"

namespace {

using mh::content::sounds::kEffectCount;
using mh::content::sounds::TheSoundSet;

float Peak(const mh::AudioClip& c) {
  float top = 0;
  for (int i = 0; i < c.samples(); ++i) top = std::max(top, std::abs(c.Sample(i, 0)));
  return top;
}

// Zero crossings per second: a rough brightness.
float Crossings(const mh::AudioClip& c) {
  // Adds 1 for each change of sign, with zero counted as positive. A steady 500 Hz tone gives
  // about 1000 per second.
  int n = 0;
  for (int i = 1; i < c.samples(); ++i) n += (c.Sample(i - 1, 0) < 0) != (c.Sample(i, 0) < 0);
  return static_cast<float>(n) / c.length();
}

TEST(SoundSetTest, FortyDistinctEffectsThatStartAndEndQuietly) {
  const auto& set = TheSoundSet();
  for (int i = 0; i < kEffectCount; ++i) {
    const auto& clip = set.effects[static_cast<std::size_t>(i)];
    // Has to stop the test on a missing clip, because the lines below dereference it.
    ASSERT_TRUE(clip) << i;
    SCOPED_TRACE(clip->name());
    EXPECT_EQ(clip->name(), mh::content::sounds::kEffectNames[static_cast<std::size_t>(i)]);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_GT(clip->length(), 0.04f);
    EXPECT_LT(clip->length(), 2.0f);
    float peak = Peak(*clip);
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 0.91f);
    EXPECT_LT(std::abs(clip->Sample(0, 0)), 0.05f);
    // A clip that starts or ends far from zero is heard as a click. The end has the tighter limit,
    // 0.01 against 0.05.
    EXPECT_LT(std::abs(clip->Sample(clip->samples() - 1, 0)), 0.01f);
  }
  std::vector<float> crossings;
  for (const auto& clip : set.effects) crossings.push_back(Crossings(*clip));
  // Takes each pair once, 780 for forty effects. Two effects pass if their lengths differ by more
  // than 15 ms or their crossing rates by more than a tenth of the higher one: 1000 and 920 are
  // too close, 1000 and 880 are not.
  for (std::size_t a = 0; a < kEffectCount; ++a)
    for (std::size_t b = a + 1; b < kEffectCount; ++b) {
      const auto& x = *set.effects[a];
      const auto& y = *set.effects[b];
      bool lengthDiffers = std::abs(x.length() - y.length()) > 0.015f;
      bool brightnessDiffers = std::abs(crossings[a] - crossings[b]) > 0.1f * std::max(crossings[a], crossings[b]);
      EXPECT_TRUE(lengthDiffers || brightnessDiffers) << x.name() << " and " << y.name() << " sound alike";
    }
}

TEST(SoundSetTest, TheMusicIsASeamlessLoopOfAtLeastTwentySeconds) {
  const auto& music = *TheSoundSet().music;
  EXPECT_GE(music.length(), 20.0f);
  EXPECT_GT(Peak(music), 0.5f);
  float largestStep = 0;
  for (int i = 1; i < music.samples(); ++i)
    largestStep = std::max(largestStep, std::abs(music.Sample(i, 0) - music.Sample(i - 1, 0)));
  // When looping, the last sample is followed by the first. That step may be no larger than the
  // largest one inside the music.
  EXPECT_LE(std::abs(music.Sample(0, 0) - music.Sample(music.samples() - 1, 0)), largestStep) << "no click at the seam";
}

TEST(SoundSetTest, FillsEveryClipOfTheAudioService) {
  mh::World world;
  auto* service = world.CreateObject("service")->AddComponent<mh::PlaySound>();
  mh::content::sounds::FillPlaySound(*service);
  EXPECT_EQ(service->gamePlayMusic, TheSoundSet().music);
  // The first and last entries are checked by field name, which pins both ends of the order.
  EXPECT_EQ(service->selectionClick, TheSoundSet().effects[0]);
  EXPECT_EQ(service->CupSwap, TheSoundSet().effects[39]);
  // effect(i) points at the service's clip field, so the extra dereference tests the clip itself.
  // One past the last index gives a null pointer.
  for (int i = 0; i < kEffectCount; ++i) EXPECT_TRUE(*service->effect(i)) << i;
  EXPECT_EQ(service->effect(40), nullptr);
}

}  // namespace
