/*
 * Mixes one main voice and a list of one-shots, frame by frame, into a stereo pair that goes to a
 * ring of recent output and, if wanted, to the mixer's buffer. Starting a voice registers the
 * source with the mixer, which calls Render until the voices have ended and the ring holds only
 * silence. The output and spectrum readers copy from the ring and leave the voices alone.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mh {

void AudioSource::Activate() {
  if (history_[0].empty())
    for (auto& h : history_) h.assign(kHistoryFrames, 0.0f);
  // A second entry in the mixer's list would advance the voices twice per frame and play them at
  // double speed.
  if (!registered_) {
    registered_ = true;
    world().System<AudioMixer>().Add(*this);
  }
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  if (!clip) {
    playing_ = {};
    return;
  }
  playing_ = Voice{clip, 0.0, 1.0f, false};
  Activate();
}

// Ends the voices but stays registered, so that Render goes on writing zeros over the old output
// in the ring.
void AudioSource::Stop() {
  playing_ = {};
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  if (oneShots_.capacity() == 0) oneShots_.reserve(8);
  oneShots_.push_back(Voice{oneShot, 0.0, volumeScale, false});
  Activate();
}

float AudioSource::time() const {
  if (!playing_.clip) return 0;
  return static_cast<float>(playing_.position / playing_.clip->frequency());
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Adds one output frame of the voice, interpolated between two clip frames, then steps by clip
// rate over output rate. A 24000 Hz clip at 48000 Hz steps by 0.5, and position 3.5 gives the mean
// of frames 3 and 4. False means a voice that does not loop has reached its end.
bool AudioSource::Advance(Voice& v, int rate, float& left, float& right) {
  const AudioClip& c = *v.clip;
  const int n = c.samples();
  const auto i = static_cast<int>(v.position);
  const auto frac = static_cast<float>(v.position - i);
  int next = i + 1;
  bool haveNext = true;
  // The last frame blends into frame 0 when looping, otherwise into silence.
  if (next >= n) {
    next = 0;
    haveNext = v.loop;
  }
  const int ch = c.channels();
  for (int k = 0; k < 2; ++k) {
    int src = ch == 1 ? 0 : std::min(k, ch - 1);
    float a = c.Sample(i, src);
    float b = haveNext ? c.Sample(next, src) : 0.0f;
    float s = (a + (b - a) * frac) * v.gain;
    (k == 0 ? left : right) += s;
  }
  v.position += static_cast<double>(c.frequency()) / rate;
  if (v.position >= n) {
    if (!v.loop) return false;
    // Keeps the overshoot so the loop seam stays in time: position 100.25 in a clip of 100 frames
    // becomes 0.25.
    v.position = std::fmod(v.position, static_cast<double>(n));
  }
  return true;
}

bool AudioSource::Render(int frames, int rate, float* mix) {
  if (history_[0].empty()) {
    registered_ = false;
    return false;
  }
  // Taken afresh at each render, so changing loop affects a clip that is already playing.
  playing_.loop = loop;
  for (int f = 0; f < frames; ++f) {
    float left = 0, right = 0;
    if (playing_.clip) {
      playing_.gain = volume;
      if (!Advance(playing_, rate, left, right)) playing_ = {};
    }
    for (std::size_t i = 0; i < oneShots_.size();) {
      Voice& v = oneShots_[i];
      float l = 0, r = 0;
      bool more = Advance(v, rate, l, r);
      // The voice's gain already holds its volumeScale; the source's current volume comes on top,
      // so a scale of 0.5 at volume 0.5 plays at 0.25.
      left += l * volume;
      right += r * volume;
      if (more) {
        ++i;
      } else {
        // The index stays as it is, because the next voice moves into this slot.
        oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    history_[0][head_] = left;
    history_[1][head_] = right;
    head_ = (head_ + 1) % kHistoryFrames;
    if (mixToOutput) {
      mix[2 * f] += left;
      mix[2 * f + 1] += right;
    }
    silentFrames_ = (left == 0 && right == 0) ? silentFrames_ + 1 : 0;
  }
  // Leaving the mixer before the ring is all zeros would let the readers return old sound for as
  // long as the source is idle.
  bool idle = !playing_.clip && oneShots_.empty() && silentFrames_ >= static_cast<std::size_t>(kHistoryFrames);
  if (idle) registered_ = false;
  return !idle;
}

bool AudioSource::CopyNewest(int channel, float* out, std::size_t count, const char* who) const {
  if (channel < 0 || channel > 1) {
    Log::Error(std::string(who) + ": no output channel " + std::to_string(channel));
    std::fill(out, out + count, 0.0f);
    return false;
  }
  // A request longer than the ring gets zeros in front, so the newest sample is still the last
  // one.
  const std::size_t keep = std::min<std::size_t>(count, kHistoryFrames);
  const std::size_t pad = count - keep;
  std::fill(out, out + pad, 0.0f);
  if (history_[0].empty()) {
    std::fill(out + pad, out + count, 0.0f);
    return true;
  }
  const float* h = history_[channel].data();
  // The oldest wanted sample sits `keep` frames behind the write head.
  std::size_t start = (head_ + kHistoryFrames - keep) % kHistoryFrames;
  // The wanted run can cross the ring's end. With 8 slots, head 2 and 5 wanted, start is 5: 3
  // samples come from the end and 2 from the front.
  std::size_t first = std::min(keep, static_cast<std::size_t>(kHistoryFrames) - start);
  std::copy_n(h + start, first, out + pad);
  std::copy_n(h, keep - first, out + pad + first);
  return true;
}

void AudioSource::GetOutputData(std::span<float> samples, int channel) const {
  CopyNewest(channel, samples.data(), samples.size(), "GetOutputData");
}

void AudioSource::GetSpectrumData(std::span<float> samples, int channel, FFTWindow window) const {
  const int bins = static_cast<int>(samples.size());
  std::span<float> input = Spectrum::Input(bins);
  if (input.empty() || !CopyNewest(channel, input.data(), input.size(), "GetSpectrumData")) {
    if (input.empty())
      Spectrum::Compute(samples, window);  // reports the size
    else
      std::fill(samples.begin(), samples.end(), 0.0f);
    return;
  }
  Spectrum::Compute(samples, window);
}

}  // namespace mh
