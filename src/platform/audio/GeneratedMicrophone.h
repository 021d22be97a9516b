#pragma once
// A microphone that "hears" a generated sine, for bots and tests of voice games.
//
// Install it as the process's backend (Microphone::SetBackend(std::make_unique<GeneratedMicrophone>()));
// it offers one device, kDeviceName, that records through the same capture path as every other
// microphone, so the analysers measure it as they would a voice. A bot sets what the device hears
// once per frame:
//
//   GeneratedMicrophone::SetTone(GeneratedMicrophone::AmplitudeForDb(-30), 440);
//
// The tone is process-wide (like the backend) and starts silent. A change takes effect with the
// next captured sample; the phase runs on across changes, so a change of loudness makes no click.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/MicrophoneBackend.h"

namespace mh {

class GeneratedMicrophone : public MicrophoneBackend {
 public:
  static constexpr const char* kDeviceName = "Generated tone";

  // Resets the tone to silence at 440 Hz.
  GeneratedMicrophone();
  ~GeneratedMicrophone() override;

  std::vector<std::string> Devices() override;
  std::unique_ptr<CaptureStream> Open(const std::string& device, int frequency) override;

  // What the device hears from now on: a sine of peak `amplitude` (full scale 1.0, clamped
  // to 0..1) at `frequencyHz` (clamped to 1 Hz..half the recording rate).
  static void SetTone(float amplitude, float frequencyHz = 440);
  static float amplitude();
  static float frequency();
  // True while a generated microphone is the installed backend (bots pick voice play by it).
  static bool installed();

  // The peak amplitude of a sine whose RMS reads `db` decibels against `refValue` (the voice
  // analyser's 0 dB is an RMS of 0.1): refValue * 10^(db / 20) * sqrt(2).
  static float AmplitudeForDb(float db, float refValue = 0.1f);
};

}  // namespace mh
