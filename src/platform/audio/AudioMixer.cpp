/*
 * Turns elapsed real time into a whole number of output frames and has the registered sources play
 * that many. Each frame end compares the frames due by the world's clock with the count already
 * rendered, so rounding never accumulates. Sources mix into one shared buffer, which then goes to
 * the sink.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mh {

AudioMixer::AudioMixer(World& world) : world_(world), sink_(std::make_unique<NullAudioSink>()) {
  sources_.reserve(16);
  lastRealtime_ = world.realtime();
  rendered_ = FramesAt(lastRealtime_);
}

// Output frames due by a point of real time. The clock is summed frame times, so allow a
// hair of rounding below a whole frame.
long long AudioMixer::FramesAt(double realtime) const {
  // A product of 799.9999999 counts as 800 frames, not 799.
  return static_cast<long long>(std::floor(realtime * rate_ + 1e-6));
}

bool AudioMixer::SetOutputSampleRate(int rate) {
  if (rate < 8000 || rate > 192000) {
    Log::Error("Output sample rate must be 8000 to 192000 Hz, got " + std::to_string(rate));
    return false;
  }
  rate_ = rate;
  // Restates the count at the new rate. Otherwise, going from 48000 to 24000 Hz at 10 s would
  // leave 480000 against 240000 due, and nothing would render until 20 s.
  rendered_ = FramesAt(world_.realtime());
  return true;
}

void AudioMixer::SetSink(std::unique_ptr<AudioSink> sink) {
  sink_ = sink ? std::move(sink) : std::make_unique<NullAudioSink>();
}

void AudioMixer::Add(AudioSource& source) { sources_.emplace_back(&source); }

void AudioMixer::FrameEnd(float) {
  const double now = world_.realtime();
  microphones_.Advance(std::max(0.0, now - lastRealtime_));
  lastRealtime_ = now;
  const long long due = FramesAt(now);
  const auto frames = static_cast<int>(std::max(0LL, due - rendered_));
  rendered_ = std::max(rendered_, due);
  if (frames <= 0) return;
  const bool heard = !sink_->discards();
  const std::size_t n = static_cast<std::size_t>(frames) * kChannels;
  if (heard) {
    if (mix_.size() < n) mix_.resize(n);
    std::fill_n(mix_.begin(), n, 0.0f);
  }
  // The predicate does the rendering: sources that are gone or return false leave the list. With a
  // null mix they still advance.
  std::erase_if(sources_, [&](const Ref<AudioSource>& s) {
    AudioSource* live = s.get();
    return !live || !live->Render(frames, rate_, heard ? mix_.data() : nullptr);
  });
  if (heard) sink_->Write(std::span<const float>(mix_.data(), n), kChannels, rate_);
}

int AudioSettings::outputSampleRate() {
  World* world = World::Current();
  return world ? world->System<AudioMixer>().outputSampleRate() : AudioMixer::kDefaultSampleRate;
}

bool AudioSettings::SetOutputSampleRate(int rate) {
  World* world = World::Current();
  return world && world->System<AudioMixer>().SetOutputSampleRate(rate);
}

}  // namespace mh
