/*
 * Captures sound through SDL and joins several microphone backends into one. A stream starts
 * recording as it is built, SDL queues the samples, and each read drains that queue. The audio
 * subsystem is held from constructor to destructor; without it the device list is empty and
 * opening gives null.
 */
#include "platform/backend/sdl/SdlMicrophones.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace mh::sdl {

namespace {
class SdlCaptureStream : public CaptureStream {
 public:
  explicit SdlCaptureStream(SDL_AudioDeviceID device) : device_(device) { SDL_PauseAudioDevice(device_, 0); }
  ~SdlCaptureStream() override { SDL_CloseAudioDevice(device_); }
  // Whatever the device captured since the last read: it records in real time too.
  std::span<const float> Read(double) override {
    // The span handed back points into buffer_, so it holds only until the next read or the
    // stream's end. An empty queue gives an empty span.
    Uint32 bytes = SDL_GetQueuedAudioSize(device_);
    buffer_.resize(bytes / sizeof(float));
    Uint32 got = buffer_.empty() ? 0 : SDL_DequeueAudio(device_, buffer_.data(), bytes);
    buffer_.resize(got / sizeof(float));
    return buffer_;
  }

 private:
  SDL_AudioDeviceID device_;
  std::vector<float> buffer_;
};
}  // namespace

SdlMicrophones::SdlMicrophones() {
  ready_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!ready_) Log::Warning(std::string("No sound card for microphones: ") + SDL_GetError());
}

SdlMicrophones::~SdlMicrophones() {
  if (ready_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::string> SdlMicrophones::Devices() {
  std::vector<std::string> out;
  if (!ready_) return out;
  int n = SDL_GetNumAudioDevices(1);
  for (int i = 0; i < n; ++i)
    if (const char* name = SDL_GetAudioDeviceName(i, 1)) out.emplace_back(name);
  return out;
}

std::unique_ptr<CaptureStream> SdlMicrophones::Open(const std::string& device, int frequency) {
  if (!ready_ || frequency <= 0) return nullptr;
  SDL_AudioSpec want{}, have{};
  want.freq = frequency;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  // With no callback set, SDL queues the captured samples for Read. Allowing no changes makes SDL
  // convert to the wanted format, so `have` needs no check.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(device.c_str(), 1, &want, &have, 0);
  if (!id) {
    Log::Warning("Microphone " + device + " cannot record: " + SDL_GetError());
    return nullptr;
  }
  return std::make_unique<SdlCaptureStream>(id);
}

std::vector<std::string> MicrophoneList::Devices() {
  std::vector<std::string> out;
  for (auto& b : backends_)
    for (auto& d : b->Devices()) out.push_back(d);
  return out;
}

std::unique_ptr<CaptureStream> MicrophoneList::Open(const std::string& device, int frequency) {
  for (auto& b : backends_) {
    auto names = b->Devices();
    // When two backends list the same name, the one added first opens it; a failure there does not
    // try the next.
    if (std::find(names.begin(), names.end(), device) != names.end()) return b->Open(device, frequency);
  }
  return nullptr;
}

int MicrophoneList::Revision() {
  int sum = 0;
  for (auto& b : backends_) sum += b->Revision();
  return sum;
}

}  // namespace mh::sdl
