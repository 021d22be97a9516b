/*
 * Offers one named device whose streams compute a sine as they are read. The tone is a single
 * process-wide object that SetTone writes and each read picks up, while every stream keeps its own
 * phase and its own unpaid fraction of a sample.
 */
#include "platform/audio/GeneratedMicrophone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mh {

namespace {

struct Tone {
  float amplitude = 0;
  float frequency = 440;
  // A count, not a flag: when one generated backend replaces another, the new one is built before
  // the old one is destroyed, and a flag cleared by the old one would wrongly read false.
  int installed = 0;
};

Tone& CurrentTone() {
  static Tone tone;
  return tone;
}

class ToneStream : public CaptureStream {
 public:
  explicit ToneStream(int rate) : rate_(rate) {}

  std::span<const float> Read(double seconds) override {
    // The fraction carries over to the next read: at 16000 Hz, reads of 1/60 s give 266, 267 and
    // 267 samples.
    owed_ += seconds * rate_;
    auto n = static_cast<std::size_t>(std::floor(owed_ + 1e-6));  // summed frame times round a hair low
    owed_ -= static_cast<double>(n);
    out_.resize(n);
    const Tone& tone = CurrentTone();
    const double hz = std::clamp(static_cast<double>(tone.frequency), 1.0, rate_ / 2.0);
    const double step = 2 * std::numbers::pi * hz / rate_;
    for (std::size_t i = 0; i < n; ++i) {
      out_[i] = static_cast<float>(tone.amplitude * std::sin(phase_));
      phase_ += step;
    }
    // A sine repeats every 2 pi, so wrapping alters no sample and keeps the phase small enough to
    // stay precise.
    phase_ = std::fmod(phase_, 2 * std::numbers::pi);
    // The span points into out_, so it holds only until the next Read.
    return out_;
  }

 private:
  int rate_;
  double owed_ = 0;
  double phase_ = 0;
  std::vector<float> out_;
};

}  // namespace

GeneratedMicrophone::GeneratedMicrophone() {
  CurrentTone().amplitude = 0;
  CurrentTone().frequency = 440;
  ++CurrentTone().installed;
}

GeneratedMicrophone::~GeneratedMicrophone() { --CurrentTone().installed; }

std::vector<std::string> GeneratedMicrophone::Devices() { return {kDeviceName}; }

std::unique_ptr<CaptureStream> GeneratedMicrophone::Open(const std::string& device, int frequency) {
  if (device != kDeviceName || frequency < 1) return nullptr;
  return std::make_unique<ToneStream>(frequency);
}

void GeneratedMicrophone::SetTone(float amplitude, float frequencyHz) {
  CurrentTone().amplitude = std::clamp(amplitude, 0.0f, 1.0f);
  CurrentTone().frequency = std::max(frequencyHz, 1.0f);
}

float GeneratedMicrophone::amplitude() { return CurrentTone().amplitude; }
float GeneratedMicrophone::frequency() { return CurrentTone().frequency; }
bool GeneratedMicrophone::installed() { return CurrentTone().installed > 0; }

float GeneratedMicrophone::AmplitudeForDb(float db, float refValue) {
  // A sine's peak is sqrt(2) times its RMS: -20 dB against 0.1 is an RMS of 0.01 and a peak of
  // about 0.0141.
  return refValue * std::pow(10.0f, db / 20.0f) * std::numbers::sqrt2_v<float>;
}

}  // namespace mh
