#pragma once
// The sound card's capture devices as microphones, by the names SDL lists them, and a
// list that puts several microphone backends side by side (WAV files and the card).
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/MicrophoneBackend.h"

namespace mh::sdl {

class SdlMicrophones : public MicrophoneBackend {
 public:
  SdlMicrophones();  // starts SDL's audio subsystem (its driver is SDL_AUDIODRIVER's)
  ~SdlMicrophones() override;
  std::vector<std::string> Devices() override;
  // Mono float samples at `frequency` Hz; none when the device refuses.
  std::unique_ptr<CaptureStream> Open(const std::string& device, int frequency) override;

 private:
  bool ready_ = false;
};

class MicrophoneList : public MicrophoneBackend {
 public:
  void Add(std::unique_ptr<MicrophoneBackend> backend) { backends_.push_back(std::move(backend)); }
  std::vector<std::string> Devices() override;
  std::unique_ptr<CaptureStream> Open(const std::string& device, int frequency) override;
  int Revision() override;  // moves on with any of its backends'

 private:
  std::vector<std::unique_ptr<MicrophoneBackend>> backends_;
};

}  // namespace mh::sdl
