#pragma once
// A clip of float PCM: interleaved frames of `channels` samples at `frequency` Hz.
// Clips are shared (the sound set, sources and recordings hold the same clip).
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace mh {

class AudioClip {
 public:
  // A silent clip of lengthSamples frames. Sizes below 1 are raised to 1.
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
  // A clip that takes over interleaved frames.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                int frequency);
  // A clip of a known length whose samples `make` gives on their first read (from any
  // thread, once); what it gives is cut or padded with silence to the length.
  static std::shared_ptr<AudioClip> Deferred(std::string name, int lengthSamples, int channels, int frequency,
                                             std::function<std::vector<float>()> make);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int samples() const { return samples_; }  // frames
  float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

  // Copies interleaved data starting at frame offsetSamples, wrapping at the end of the
  // clip. False (and nothing copied) when the clip is empty or the offset is negative.
  bool GetData(std::span<float> data, int offsetSamples) const;
  // Writes interleaved data starting at frame offsetSamples, wrapping at the end.
  bool SetData(std::span<const float> data, int offsetSamples);
  // True once its samples were written after it was made (a recording is): its past output
  // cannot be rendered again later from the clip.
  bool rewritten() const { return rewritten_; }

  // Direct access for the mixer and recordings.
  const float* frames() const { return Data(); }
  float* frames() {
    rewritten_ = true;
    return Data();
  }
  float Sample(int frame, int channel) const { return Data()[static_cast<std::size_t>(frame * channels_ + channel)]; }

 private:
  AudioClip(std::string name, std::vector<float> data, int channels, int frequency);
  float* Data() const {
    if (make_) std::call_once(made_, [this] { Make(); });
    return data_.data();
  }
  void Make() const;
  template <class Span, class Copy>
  bool Wrapped(Span data, int offsetSamples, Copy copy) const;
  std::string name_;
  mutable std::vector<float> data_;
  std::function<std::vector<float>()> make_;  // set for a deferred clip, never changed
  mutable std::once_flag made_;
  int channels_;
  int frequency_;
  int samples_;
  bool rewritten_ = false;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace mh
