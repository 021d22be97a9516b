/*
 * Checks GetSpectrumData and the search for the strongest bin. The window test plays a sine that
 * falls exactly on one bin and compares that bin and its neighbours with values that follow from
 * each window's formula. The other tests cover sizes that are refused, a source that never played,
 * and how StrongestBin treats thresholds and ties. Output buffers that should end up as zeros are
 * filled with ones first, so an untouched buffer fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/AudioTestUtil.h"

namespace {

struct WindowCase {
  mh::FFTWindow window;
  float peak;    // magnitude of bin 10 for a sine of amplitude 0.5
  float first;   // bin 9 and 11 relative to bin 10
  float second;  // bin 8 and 12
  float third;   // bin 7 and 13
};

// GoogleTest finds this by argument type and prints the window's name in place of the struct's raw
// bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << mh::FFTWindowName(c.window); }

class SpectrumWindows : public ::testing::TestWithParam<WindowCase> {};

// 3750 Hz at 48000 Hz: 128 samples (N = 64 bins) hold exactly ten periods, so the tone
// falls on bin 10 (bin width 375 Hz) and each window spreads it by its cosine terms.
TEST_P(SpectrumWindows, ASineOnBinTenSpreadsByTheWindowsTerms) {
  const WindowCase& c = GetParam();
  mh::World world;
  auto* source = world.CreateObject("speaker")->AddComponent<mh::AudioSource>();
  source->clip = mhtest::SineClip(3750, 48000, 48000, 0.5f);
  source->loop = true;
  source->Play();
  // One frame renders 800 samples, more than the 128 that 64 bins need, so no leading silence gets
  // into the analysis.
  world.Frame(1.0 / 60.0);
  std::vector<float> bins(64);
  source->GetSpectrumData(bins, 0, c.window);
  auto peak = std::max_element(bins.begin(), bins.end()) - bins.begin();
  EXPECT_EQ(peak, 10);
  EXPECT_NEAR(bins[10], c.peak, 1e-4);
  if (c.first < 0) {  // the triangle has no closed table: symmetric, smaller neighbours
    EXPECT_NEAR(bins[9], bins[11], 1e-4);
    EXPECT_LT(bins[9], bins[10]);
    return;
  }
  // The ratios in the table are rounded to four decimals, so the tolerance must stay above that
  // rounding.
  const float tol = 2e-4f;
  EXPECT_NEAR(bins[9] / bins[10], c.first, tol);
  EXPECT_NEAR(bins[11] / bins[10], c.first, tol);
  EXPECT_NEAR(bins[8] / bins[10], c.second, tol);
  EXPECT_NEAR(bins[12] / bins[10], c.second, tol);
  EXPECT_NEAR(bins[7] / bins[10], c.third, tol);
  EXPECT_NEAR(bins[13] / bins[10], c.third, tol);
  // With whole periods in the analysed stretch nothing leaks to distant bins, not even with the
  // rectangular window.
  EXPECT_LT(bins[30], 1e-4f);
}

// The peak is 0.5 times the window's constant term, and each ratio is half a cosine term over that
// constant. For Hamming, 0.5 * 0.54 = 0.27 and 0.46 / 2 / 0.54 = 0.4259. A window with more cosine
// terms reaches more neighbours, up to three for BlackmanHarris.
INSTANTIATE_TEST_SUITE_P(Windows, SpectrumWindows,
                         ::testing::Values(WindowCase{mh::FFTWindow::Rectangular, 0.5f, 0, 0, 0},
                                           WindowCase{mh::FFTWindow::Triangle, 0.25f, -1, -1, -1},
                                           WindowCase{mh::FFTWindow::Hamming, 0.27f, 0.4259f, 0, 0},
                                           WindowCase{mh::FFTWindow::Hanning, 0.25f, 0.5f, 0, 0},
                                           WindowCase{mh::FFTWindow::Blackman, 0.21f, 0.5952f, 0.0952f, 0},
                                           WindowCase{mh::FFTWindow::BlackmanHarris, 0.179375f, 0.6805f, 0.1969f,
                                                      0.0163f}),
                         [](const auto& info) { return std::string(mh::FFTWindowName(info.param.window)); });

TEST(SpectrumTest, InvalidBinCountsAreAnErrorAndReadZeros) {
  mh::World world;
  auto* source = world.CreateObject("speaker")->AddComponent<mh::AudioSource>();
  source->clip = mhtest::SineClip(440, 48000, 48000, 0.5f);
  source->Play();
  world.Frame(1.0 / 60.0);
  // 32 and 16384 are powers of two outside the range, 100 is inside it but no power of two, and 0
  // is the empty buffer.
  for (int n : {0, 32, 100, 16384}) {
    // A new capture for each size, so a message from an earlier pass cannot satisfy the check.
    mh::LogCapture log;
    std::vector<float> bins(static_cast<std::size_t>(n), 1.0f);
    source->GetSpectrumData(bins, 0, mh::FFTWindow::Hanning);
    EXPECT_EQ(bins, std::vector<float>(static_cast<std::size_t>(n), 0.0f)) << n;
    EXPECT_TRUE(log.Contains(mh::LogLevel::Error,
                             "Spectrum size must be a power of two from 64 to 8192, got " + std::to_string(n)))
        << n;
  }
}

TEST(SpectrumTest, SilenceAndTheLargestSizeReadZeros) {
  mh::World world;
  auto* source = world.CreateObject("speaker")->AddComponent<mh::AudioSource>();
  // 8192 is the largest size accepted, so these zeros come from silence and not from a refusal.
  std::vector<float> bins(8192, 1.0f);
  source->GetSpectrumData(bins, 1, mh::FFTWindow::BlackmanHarris);
  EXPECT_EQ(*std::max_element(bins.begin(), bins.end()), 0.0f);
}

}  // namespace

namespace {

TEST(SpectrumTest, TheStrongestBinIsStrictlyAboveTheThresholdAndTheLowerOfEqualPeaksWins) {
  // The second argument is the first bin searched: from 0 the 0.9 wins, from 1 it is skipped and
  // bins 2 and 3 tie at 0.5. With the threshold at 0.5 neither qualifies, and 0 is returned for no
  // bin, the same value as when bin 0 wins.
  const std::vector<float> m{0.9f, 0.1f, 0.5f, 0.5f, 0.2f};
  EXPECT_EQ(mh::Spectrum::StrongestBin(m, 0, 0.0f), 0);
  EXPECT_EQ(mh::Spectrum::StrongestBin(m, 1, 0.0f), 2);
  EXPECT_EQ(mh::Spectrum::StrongestBin(m, 1, 0.5f), 0) << "equal to the threshold is not above it";
  // Zeros do lie above -1, so here bin 0 wins as the lowest of four equal peaks.
  EXPECT_EQ(mh::Spectrum::StrongestBin(std::vector<float>(4, 0.0f), 0, -1.0f), 0);
}

}  // namespace
