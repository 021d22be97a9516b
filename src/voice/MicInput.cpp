#include "voice/MicInput.h"

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/Microphone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "voice/PlayerPrefsManager.h"

namespace mh {

void MicInput::Start() {
  audioSource = GetComponent<AudioSource>();
  for (auto& name : Microphone::devices()) options.push_back(name);
  const int stored = PlayerPrefsManager::GetMicrophone();
  hasDevice_ = stored >= 0 && stored < static_cast<int>(options.size());
  if (hasDevice_) microphone = options[static_cast<std::size_t>(stored)];
  minThreshold = PlayerPrefsManager::GetThreshold();
  Ref<MicInput> self(this);
  if (auto* dropdown = micDropdown.get()) {
    dropdown->AddOptions(options);
    dropdown->onValueChanged.AddListener([self](int) {
      if (auto* live = self.get())
        if (auto* d = live->micDropdown.get()) live->micDropdownValueChangedHandler(*d);
    });
  }
  if (auto* slider = thresholdSlider.get()) {
    slider->onValueChanged.AddListener([self](float) {
      if (auto* live = self.get())
        if (auto* s = live->thresholdSlider.get()) live->thresholdValueChangedHandler(*s);
    });
  }
  UpdateMicrophone();
}

void MicInput::OnDestroy() { EndRecording(); }

void MicInput::EndRecording() {
  if (recording_.empty()) return;
  Microphone::End(recording_);
  recording_.clear();
}

void MicInput::UpdateMicrophone() {
  if (auto* source = audioSource.get()) source->Stop();
  if (waiting_) StopCoroutine(waiting_);
  waiting_ = {};
  // A switch of device ends the recording on the previous one (a restart on the same
  // device is done by Microphone::Start itself).
  EndRecording();
  if (!hasDevice_) {
    // No device to record on: nothing is started on a made-up name.
    Log::Error("No microphone found.");
    return;
  }
  AudioClipPtr clip = Microphone::Start(microphone, true, kClipSeconds, audioSampleRate);
  if (clip) recording_ = microphone;
  if (auto* source = audioSource.get()) {
    source->clip = clip;
    source->loop = true;
  }
  const bool recording = Microphone::IsRecording(microphone);
  Log::Debug(recording ? "True" : "False");
  if (recording)
    waiting_ = StartCoroutine(PlayOnceRecording(microphone));
  else
    Log::Debug(microphone + " doesn't work!");
}

// Polls once per frame: a device that records but never delivers keeps the source
// stopped without holding anything up.
Routine MicInput::PlayOnceRecording(std::string device) {
  auto delivered = [device] { return Microphone::GetPosition(device) > 0 || !Microphone::IsRecording(device); };
  co_await WaitUntil(delivered);
  waiting_ = {};
  if (Microphone::GetPosition(device) <= 0) co_return;
  Log::Debug("recording started with " + device);
  if (auto* source = audioSource.get()) source->Play();
}

void MicInput::micDropdownValueChangedHandler(Dropdown& mic) {
  const int index = mic.value();
  if (index < 0 || index >= static_cast<int>(options.size())) {
    Log::Error("No microphone found.");
    return;
  }
  microphone = options[static_cast<std::size_t>(index)];
  hasDevice_ = true;
  UpdateMicrophone();
}

void MicInput::thresholdValueChangedHandler(Slider& slider) { minThreshold = slider.value(); }

float MicInput::GetAveragedVolume() {
  if (auto* source = audioSource.get())
    source->GetOutputData(level_, 0);
  else
    level_.fill(0);
  float sum = 0;
  for (float s : level_) sum += std::abs(s);
  return sum * (1.0f / 256);
}

float MicInput::GetFundamentalFrequency() {
  if (samples <= 0) {
    frequency = 0;
    return frequency;
  }
  spectrum_.resize(static_cast<std::size_t>(samples));
  if (auto* source = audioSource.get())
    source->GetSpectrumData(spectrum_, 0, fftWindow);
  else
    std::fill(spectrum_.begin(), spectrum_.end(), 0.0f);
  // Bin 0 is never a candidate.
  const int best = Spectrum::StrongestBin(spectrum_, 1, minThreshold);
  // The bins span 0 to half the output rate: the recording rate plays no part here.
  const long long halfRate = AudioSettings::outputSampleRate() / 2;
  frequency = static_cast<float>(halfRate * best / samples);
  return frequency;
}

}  // namespace mh
