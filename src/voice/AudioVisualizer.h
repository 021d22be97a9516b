#pragma once
// The voice analyser: once per frame it measures the newest output of the audio source of
// its own object and publishes the loudness (rmsValue, dbValue, never below -160 dB) and
// a pitch estimate (pitchValue, Hz). The voice character reads dbValue through _instance.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

class AudioVisualizer : public Component {
 public:
  static inline Ref<AudioVisualizer> _instance;  // the last one created

  FFTWindow fftWindow = FFTWindow::Rectangular;
  Ref<AudioSource> audioS;
  float rmsValue = 0;
  float dbValue = 0;
  float pitchValue = 0;
  int qSamples = 1024;      // samples per analysis and spectrum bins (a power of two)
  float refValue = 0.1f;    // RMS that reads 0 dB
  float threshold = 0.02f;  // smallest spectrum magnitude that may be the pitch peak
  Ref<Image> micGraphicUI;  // loudness indicator: fill = dbValue / -100
  std::vector<float> samples;
  std::vector<float> spectrum;
  float fSample = 0;  // output sample rate, Hz

  static constexpr float kMinDb = -160;

  void Awake() override { _instance = this; }
  void Start() override;
  void Update() override { AnalyzeSound(); }
  // One frame's measurement.
  void AnalyzeSound();
};

}  // namespace mh
