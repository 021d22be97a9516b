#pragma once
// The capture component of a voice scene: lists the microphones, records the chosen one
// into a looping clip and plays that clip through the audio source of its own object, so
// the analyser on the same object measures the voice. Optionally fills a device drop-down
// and follows a threshold slider.
#include <array>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

class MicInput : public Component {
 public:
  float minThreshold = 0;  // smallest spectrum magnitude that may be the pitch peak
  float frequency = 0;     // last result of GetFundamentalFrequency, Hz
  int audioSampleRate = 44100;
  std::string microphone;
  FFTWindow fftWindow = FFTWindow::Rectangular;
  Ref<Dropdown> micDropdown;
  Ref<Slider> thresholdSlider;
  std::vector<std::string> options;
  int samples = 8192;
  Ref<AudioSource> audioSource;

  static constexpr int kClipSeconds = 10;

  void Start() override;
  // The recording ends with the component (the scene or level that holds it).
  void OnDestroy() override;
  // (Re)starts the recording on `microphone`; playback begins once the first sample is in.
  void UpdateMicrophone();
  void micDropdownValueChangedHandler(Dropdown& mic);
  void thresholdValueChangedHandler(Slider& slider);
  // Mean absolute level of the newest 256 output samples.
  float GetAveragedVolume();
  // The strongest bin's frequency, (output rate / 2) * bin / samples in integers (the
  // spectrum is of the output, at the output rate); also kept in `frequency`.
  float GetFundamentalFrequency();

 private:
  Routine PlayOnceRecording(std::string device);
  void EndRecording();
  bool hasDevice_ = false;
  std::string recording_;  // the device this component records on, if any
  RoutineHandle waiting_;
  std::array<float, 256> level_{};
  std::vector<float> spectrum_;
};

}  // namespace mh
