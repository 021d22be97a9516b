#pragma once
// The mixer's output on the sound card: each frame's mix is queued on an SDL audio device
// from the main thread. The queue is kept to a few frames: it starts with a short lead of
// silence against frame-time jitter, and when the game runs ahead of the card (after a
// stall) the backlog is dropped rather than heard late.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/audio/AudioSink.h"

namespace mh::sdl {

class SdlAudioSink : public AudioSink {
 public:
  static constexpr double kMaxQueuedSeconds = 0.1;
  static constexpr double kLeadSeconds = 0.03;

  // Opens the default output device for float samples; none, with a reason, when there is
  // no usable device.
  static std::unique_ptr<SdlAudioSink> Open(int sampleRate, int channels, std::string* error);
  ~SdlAudioSink() override;

  void Write(std::span<const float> interleaved, int channels, int sampleRate) override;
  double queuedSeconds() const;
  int droppedBacklogs() const { return dropped_; }

 private:
  SdlAudioSink() = default;
  bool Reopen(int sampleRate, int channels, std::string* error);
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0, channels_ = 0;
  int dropped_ = 0;
};

}  // namespace mh::sdl
