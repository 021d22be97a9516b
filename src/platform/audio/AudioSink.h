#pragma once
// Where the mixer's output goes: nowhere (headless), a WAV file, or a sound card (the
// desktop backend implements this interface).
#include <memory>
#include <span>
#include <string>

#include "platform/audio/WavFile.h"

namespace mh {

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // One frame's mix: interleaved frames of `channels` samples at `sampleRate` Hz.
  virtual void Write(std::span<const float> interleaved, int channels, int sampleRate) = 0;
  // True when nothing written is kept or heard: the mixer then neither mixes nor writes.
  virtual bool discards() const { return false; }
};

class NullAudioSink : public AudioSink {
 public:
  void Write(std::span<const float>, int, int) override {}
  bool discards() const override { return true; }
};

// Writes the mix to a 16-bit WAV file; the header is completed when the sink is destroyed.
// The file's rate and channel count are those of the first write.
class WavFileSink : public AudioSink {
 public:
  explicit WavFileSink(std::string path) : path_(std::move(path)) {}
  void Write(std::span<const float> interleaved, int channels, int sampleRate) override;
  bool failed() const { return failed_; }

 private:
  std::string path_;
  std::unique_ptr<WavWriter> writer_;
  bool failed_ = false;
};

}  // namespace mh
