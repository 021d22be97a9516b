#pragma once
// The world's mixer: at the end of every frame it advances the recordings, renders every
// playing source for the frame's real time at the output rate, and hands the stereo mix
// to the sink (headless: discarded unless a WAV file was asked for).
#include <memory>
#include <vector>

#include "platform/audio/AudioSink.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Microphone.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

namespace mh {

class World;

class AudioMixer : public EngineSystem {
 public:
  static constexpr int kDefaultSampleRate = 48000;
  static constexpr int kChannels = 2;

  explicit AudioMixer(World& world);
  int order() const override { return 900; }
  void FrameEnd(float unscaledDt) override;  // paced by the world's real-time clock

  int outputSampleRate() const { return rate_; }
  // 8000 to 192000 Hz; other values are refused with an error line.
  bool SetOutputSampleRate(int rate);
  void SetSink(std::unique_ptr<AudioSink> sink);
  AudioSink& sink() { return *sink_; }
  MicrophoneCapture& microphones() { return microphones_; }

  // Sources register themselves when they start playing.
  void Add(AudioSource& source);
  int activeSources() const { return static_cast<int>(sources_.size()); }

 private:
  long long FramesAt(double realtime) const;

  World& world_;
  int rate_ = kDefaultSampleRate;
  double lastRealtime_ = 0;
  long long rendered_ = 0;  // output frames rendered since the clock's start
  std::unique_ptr<AudioSink> sink_;
  MicrophoneCapture microphones_;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<float> mix_;
};

// The audio system's settings, as game code reads them (the current world's mixer).
struct AudioSettings {
  static int outputSampleRate();
  static bool SetOutputSampleRate(int rate);
};

}  // namespace mh
