/*
 * Holds audio as interleaved floats, counted in frames of one value per channel. Clips are built
 * through three factories that force channels, frequency and length to at least one, which the
 * division and modulo elsewhere depend on. A deferred clip stores a generator, and its samples are
 * made when they are first needed. Reads and writes share one wrapping copy loop.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace mh {

// channels must not be zero here. The length is taken from the member data_, since the parameter
// has been moved from, so data_ must be declared before samples_.
AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(data)),
      channels_(channels),
      frequency_(frequency),
      samples_(static_cast<int>(data_.size() / static_cast<std::size_t>(channels))) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
  channels = std::max(1, channels);
  frequency = std::max(1, frequency);
  lengthSamples = std::max(1, lengthSamples);
  std::vector<float> data(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f);
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int frequency) {
  channels = std::max(1, channels);
  frequency = std::max(1, frequency);
  // Drops an incomplete last frame: 7 values in stereo become 6.
  interleaved.resize(interleaved.size() - interleaved.size() % static_cast<std::size_t>(channels));
  if (interleaved.empty()) interleaved.assign(static_cast<std::size_t>(channels), 0.0f);
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int lengthSamples, int channels, int frequency,
                                               std::function<std::vector<float>()> make) {
  // Starts with one silent frame as a placeholder, then overwrites samples_ so the full length is
  // known before any audio exists.
  auto clip = Create(std::move(name), 1, channels, frequency);
  clip->samples_ = std::max(1, lengthSamples);
  clip->make_ = std::move(make);
  return clip;
}

void AudioClip::Make() const {
  std::vector<float> made = make_();
  // Fits the generator's result to the announced length: 100 stereo frames give 200 floats, padded
  // with silence or cut.
  made.resize(static_cast<std::size_t>(samples_) * static_cast<std::size_t>(channels_), 0.0f);
  data_ = std::move(made);
}

// Copies between a span and the clip's samples from a frame offset, wrapping at the end.
template <class Span, class Copy>
bool AudioClip::Wrapped(Span data, int offsetSamples, Copy copy) const {
  // Must precede reading data_.size(), which would otherwise count only the placeholder frame.
  Data();  // a deferred clip is made first
  if (offsetSamples < 0 || data_.empty()) return false;
  const std::size_t total = data_.size();
  std::size_t pos = (static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_)) % total;
  // Only the first pass starts at the offset. With 4 stereo frames (8 values), offset 3 and 6
  // values to copy, it takes 2 at position 6, then 4 from 0.
  for (std::size_t done = 0; done < data.size(); pos = 0) {
    std::size_t n = std::min(data.size() - done, total - pos);
    copy(done, pos, n);
    done += n;
  }
  return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
  return Wrapped(data, offsetSamples, [&](std::size_t at, std::size_t pos, std::size_t n) {
    std::copy_n(data_.data() + pos, n, data.data() + at);
  });
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
  rewritten_ = true;
  return Wrapped(data, offsetSamples, [&](std::size_t at, std::size_t pos, std::size_t n) {
    std::copy_n(data.data() + at, n, data_.data() + pos);
  });
}

}  // namespace mh
