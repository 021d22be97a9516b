/*
 * Turns one block of audio output per frame into a level and a pitch estimate. Start sizes both
 * buffers from qSamples; while they are empty AnalyzeSound returns at once. The level comes from
 * the samples, the pitch from the strongest spectrum bin, and a missing source counts as silence.
 */
#include "voice/AudioVisualizer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"

namespace mh {

namespace {

// Eight running sums, so the loop is not one long chain of dependent additions.
float SumOfSquares(const std::vector<float>& v) {
  float lanes[8] = {};
  // With 1027 samples whole is 1024, and the last three are added one by one.
  const std::size_t n = v.size(), whole = n - n % 8;
  const float* p = v.data();
  for (std::size_t i = 0; i < whole; i += 8)
    for (std::size_t j = 0; j < 8; ++j) lanes[j] += p[i + j] * p[i + j];
  float sum = 0;
  for (std::size_t i = whole; i < n; ++i) sum += p[i] * p[i];
  for (float l : lanes) sum += l;
  return sum;
}

}  // namespace

void AudioVisualizer::Start() {
  audioS = GetComponent<AudioSource>();
  samples.assign(static_cast<std::size_t>(std::max(qSamples, 0)), 0.0f);
  spectrum.assign(static_cast<std::size_t>(std::max(qSamples, 0)), 0.0f);
  fSample = static_cast<float>(AudioSettings::outputSampleRate());
}

void AudioVisualizer::AnalyzeSound() {
  const int n = static_cast<int>(samples.size());
  if (n == 0) return;
  AudioSource* source = audioS.get();
  if (source)
    source->GetOutputData(samples, 0);
  else
    std::fill(samples.begin(), samples.end(), 0.0f);
  rmsValue = std::sqrt(SumOfSquares(samples) / static_cast<float>(n));
  // With refValue 0.1 an RMS of 0.01 reads -20 dB.
  dbValue = 20 * std::log10(rmsValue / refValue);
  if (!(dbValue >= kMinDb)) dbValue = kMinDb;  // silence gives -inf; a zero reference NaN

  if (source)
    source->GetSpectrumData(spectrum, 0, fftWindow);
  else
    std::fill(spectrum.begin(), spectrum.end(), 0.0f);
  const int best = Spectrum::StrongestBin(spectrum, 0, threshold);
  const float bestMagnitude = spectrum[static_cast<std::size_t>(best)];
  float refined = static_cast<float>(best);
  // The first and last bins lack a neighbour and stay unrefined. Neighbours at 0.5 (left) and 0.8
  // (right) of the peak shift it by 0.5 * (0.64 - 0.25) = 0.195 bins to the right.
  if (best > 0 && best < n - 1) {
    float left = spectrum[static_cast<std::size_t>(best - 1)] / bestMagnitude;
    float right = spectrum[static_cast<std::size_t>(best + 1)] / bestMagnitude;
    refined += 0.5f * (right * right - left * left);
  }
  // The bins span 0 to half the output rate: at 48000 Hz with 1024 bins, bin 10 gives about 234
  // Hz.
  pitchValue = refined * (fSample / 2) / static_cast<float>(n);
  if (auto* image = micGraphicUI.get()) image->SetFillAmount(dbValue / -100);
}

}  // namespace mh
