#pragma once
// Magnitude spectra of real signals. A spectrum of N bins (a power of two, 64 to 8192) is
// the magnitude of the FFT of 2N samples after a window; bin k lies at k * (rate / 2) / N.
// Magnitudes are |X_k| / N, so a full-scale sine on a bin reads 1 with the rectangular
// window (a window scales that by its mean: Hann 0.5, Hamming 0.54, ...).
//
// FFT plans, window tables and scratch buffers are made once per size and reused; a
// spectrum of a size seen before allocates nothing. Main thread only.
#include <span>

namespace mh {

enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

class Spectrum {
 public:
  static constexpr int kMinBins = 64;
  static constexpr int kMaxBins = 8192;
  static bool ValidBinCount(int bins);

  // The scratch input of 2N samples for a spectrum of `bins` bins: fill it, then call
  // Compute. Empty for an invalid size.
  static std::span<float> Input(int bins);
  // Windows the input, transforms it and writes out.size() magnitudes. False (with an
  // error line, out zeroed) when out.size() is not a valid bin count.
  static bool Compute(std::span<float> out, FFTWindow window);

  // The first bin from `first` on whose magnitude is above both `threshold` and every
  // earlier bin's (strictly, so of equal peaks the lower wins); 0 when none is.
  static int StrongestBin(std::span<const float> magnitudes, int first, float threshold);

  // The window's 2N coefficients (periodic form) for a spectrum of `bins` bins.
  static std::span<const float> Window(int bins, FFTWindow window);
};

const char* FFTWindowName(FFTWindow window);

}  // namespace mh
