/*
 * Plays interleaved float samples by pushing them into SDL's queue for a playback device, with no
 * audio callback. Open starts the audio subsystem and Reopen the device; Write reopens the device
 * when the incoming format changes, then looks at how much is still queued before it adds more.
 * The destructor closes the device before it leaves the subsystem.
 */
#include "platform/backend/sdl/SdlAudioSink.h"

#include <vector>

#include "platform/core/Log.h"

namespace mh::sdl {

std::unique_ptr<SdlAudioSink> SdlAudioSink::Open(int sampleRate, int channels, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioSink> sink(new SdlAudioSink());
  if (!sink->Reopen(sampleRate, channels, error)) {
    sink.reset();  // its destructor leaves the subsystem
    return nullptr;
  }
  return sink;
}

SdlAudioSink::~SdlAudioSink() {
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioSink::Reopen(int sampleRate, int channels, std::string* error) {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_AudioSpec want{}, have{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = 512;
  // The last 0 allows SDL no change of format, so rate_ and channels_ can hold the requested
  // values and have is not consulted.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts when it must
  if (!device_) {
    *error = SDL_GetError();
    return false;
  }
  rate_ = sampleRate;
  channels_ = channels;
  // SDL opens devices paused; without this the queue would never drain.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

double SdlAudioSink::queuedSeconds() const {
  if (!device_ || rate_ <= 0) return 0;
  // Queued bytes over bytes per second: 38400 bytes of stereo at 48000 Hz are 38400 / (4 * 2 *
  // 48000) = 0.1 s.
  return static_cast<double>(SDL_GetQueuedAudioSize(device_)) / (sizeof(float) * channels_ * rate_);
}

void SdlAudioSink::Write(std::span<const float> interleaved, int channels, int sampleRate) {
  if (sampleRate != rate_ || channels != channels_) {
    std::string why;
    if (!Reopen(sampleRate, channels, &why)) {
      Log::Error("Sound output failed: " + why);
      return;
    }
  }
  if (!device_ || interleaved.empty()) return;
  double queued = queuedSeconds();
  if (queued > kMaxQueuedSeconds) {
    SDL_ClearQueuedAudio(device_);
    ++dropped_;
  } else if (queued == 0) {
    // Starting (or run dry): a short lead of silence absorbs the jitter of frame times.
    std::vector<float> lead(static_cast<std::size_t>(kLeadSeconds * rate_) * static_cast<std::size_t>(channels_), 0.0f);
    SDL_QueueAudio(device_, lead.data(), static_cast<Uint32>(lead.size() * sizeof(float)));
  }
  SDL_QueueAudio(device_, interleaved.data(), static_cast<Uint32>(interleaved.size() * sizeof(float)));
}

}  // namespace mh::sdl
