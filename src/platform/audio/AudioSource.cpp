#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mh {

namespace {
constexpr int kBlockFrames = 1024;
// Held blocks beyond this many are rendered into the history at once (tiny frames).
constexpr std::size_t kMaxHeldBlocks = 64;

// The planes a block renders into (the mixer runs on the main thread).
float* Planes() {
  static float planes[2 * kBlockFrames];
  return planes;
}
}  // namespace

bool AudioSource::Voices::Rewritable() const {
  if (playing.clip && playing.clip->rewritten()) return true;
  for (int i = 0; i < oneShotCount; ++i)
    if (oneShots[static_cast<std::size_t>(i)].clip->rewritten()) return true;
  return false;
}

// Ended one-shots leave the array; the others keep their order.
void AudioSource::Voices::DropEnded() {
  int kept = 0;
  for (int i = 0; i < oneShotCount; ++i) {
    AudioVoice& v = oneShots[static_cast<std::size_t>(i)];
    if (!v.clip) continue;
    if (kept != i) oneShots[static_cast<std::size_t>(kept)] = std::move(v);
    ++kept;
  }
  oneShotCount = kept;
}

void AudioSource::Activate() {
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
    voices_.playing = {};
    return;
  }
  voices_.playing = AudioVoice{clip, 0.0, 1.0f, false};
  Activate();
}

void AudioSource::Stop() {
  voices_.playing = {};
  for (int i = 0; i < voices_.oneShotCount; ++i) voices_.oneShots[static_cast<std::size_t>(i)] = {};
  voices_.oneShotCount = 0;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  auto& shots = voices_.oneShots;
  if (voices_.oneShotCount == kMaxOneShots) {
    std::move(shots.begin() + 1, shots.end(), shots.begin());
    --voices_.oneShotCount;
  }
  shots[static_cast<std::size_t>(voices_.oneShotCount++)] = AudioVoice{oneShot, 0.0, volumeScale, false};
  Activate();
}

float AudioSource::time() const {
  const AudioVoice& p = voices_.playing;
  if (!p.clip) return 0;
  return static_cast<float>(p.position / p.clip->frequency());
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// The clip started by Play() comes first and is scaled by the volume once; each one-shot is
// scaled by its own volume and then by the source's (the order every frame always summed in).
void AudioSource::RenderBlock(Voices& vs, int frames, int rate, float volume, float* left, float* right) {
  if (vs.playing.clip) MixVoice(vs.playing, frames, rate, 1.0f, left, right);
  for (int i = 0; i < vs.oneShotCount; ++i)
    MixVoice(vs.oneShots[static_cast<std::size_t>(i)], frames, rate, volume, left, right);
  vs.DropEnded();
}

// The history is made (or cleared) when something is first written into it: a source that
// nobody hears or reads never holds one.
void AudioSource::WriteHistory(const float* left, const float* right, std::size_t frames, std::size_t at) const {
  if (history_[0].empty()) {
    for (auto& h : history_) h.assign(kHistoryFrames, 0.0f);
  } else if (historySilent_) {
    for (auto& h : history_) std::fill(h.begin(), h.end(), 0.0f);
  }
  historySilent_ = false;
  const std::size_t k = kHistoryFrames;
  if (frames > k) {  // only the newest k frames stay
    at = (at + frames - k) % k;
    left += frames - k;
    right += frames - k;
    frames = k;
  }
  const std::size_t first = std::min(frames, k - at);
  for (int c = 0; c < 2; ++c) {
    const float* from = c == 0 ? left : right;
    float* h = history_[c].data();
    std::memcpy(h + at, from, first * sizeof(float));
    std::memcpy(h, from + first, (frames - first) * sizeof(float));
  }
}

template <class Each>
void AudioSource::RenderIntoHistory(Voices& vs, int frames, int rate, float volume, std::size_t behind,
                                    Each each) const {
  float* left = Planes();
  float* right = left + kBlockFrames;
  std::size_t at = (head_ + kHistoryFrames - behind % kHistoryFrames) % kHistoryFrames;
  for (int done = 0; done < frames;) {
    const int n = std::min(kBlockFrames, frames - done);
    std::fill_n(left, 2 * kBlockFrames, 0.0f);
    RenderBlock(vs, n, rate, volume, left, right);
    WriteHistory(left, right, static_cast<std::size_t>(n), at);
    each(left, right, n, done);
    at = (at + static_cast<std::size_t>(n)) % kHistoryFrames;
    done += n;
  }
}

void AudioSource::RenderHeldBlocks() const {
  std::size_t behind = heldFrames_;
  for (std::size_t i = 0; i < held_.size(); ++i) {
    HeldBlock& b = held_[i];
    RenderIntoHistory(b.start, b.frames, b.rate, b.volume, behind, [](const float*, const float*, int, int) {});
    behind -= static_cast<std::size_t>(b.frames);
  }
  held_.clear();
  heldFrames_ = 0;
}

// Advances the voices over a block nobody hears, keeping its start for a later reader.
void AudioSource::Skip(int frames, int rate) {
  // The block's start, copied over a reused slot: only the voices that play.
  HeldBlock& held = held_.push_slot();
  const int stale = held.start.oneShotCount;
  held.start.playing = voices_.playing;
  for (int i = 0; i < voices_.oneShotCount; ++i)
    held.start.oneShots[static_cast<std::size_t>(i)] = voices_.oneShots[static_cast<std::size_t>(i)];
  for (int i = voices_.oneShotCount; i < stale; ++i) held.start.oneShots[static_cast<std::size_t>(i)] = {};
  held.start.oneShotCount = voices_.oneShotCount;
  held.frames = frames;
  held.rate = rate;
  held.volume = volume;
  heldFrames_ += static_cast<std::size_t>(frames);
  // A block whose output the newer ones overwrite entirely is no longer needed.
  while (held_.size() > 1 &&
         heldFrames_ - static_cast<std::size_t>(held_.front().frames) >= static_cast<std::size_t>(kHistoryFrames)) {
    heldFrames_ -= static_cast<std::size_t>(held_.front().frames);
    held_.pop_front();
  }
  if (held_.size() > kMaxHeldBlocks) {
    HeldBlock& oldest = held_.front();
    RenderIntoHistory(oldest.start, oldest.frames, oldest.rate, oldest.volume, heldFrames_,
                      [](const float*, const float*, int, int) {});
    heldFrames_ -= static_cast<std::size_t>(oldest.frames);
    held_.pop_front();
  }
  Voices& vs = voices_;
  int heard = 0;  // frames up to the last one some voice played
  if (vs.playing.clip) heard = SkipVoice(vs.playing, frames, rate);
  for (int i = 0; i < vs.oneShotCount; ++i)
    heard = std::max(heard, SkipVoice(vs.oneShots[static_cast<std::size_t>(i)], frames, rate));
  vs.DropEnded();
  // Frames a voice played count as sound (their samples are not known); the rest is silence.
  silentFrames_ =
      heard > 0 ? static_cast<std::size_t>(frames - heard) : silentFrames_ + static_cast<std::size_t>(frames);
  head_ = (head_ + static_cast<std::size_t>(frames)) % kHistoryFrames;
}

bool AudioSource::Render(int frames, int rate, float* mix) {
  if (!registered_) return false;
  voices_.playing.loop = loop;
  voices_.playing.gain = volume;
  const bool heard = mix && mixToOutput;
  if (!heard && !voices_.Rewritable()) {
    Skip(frames, rate);
  } else {
    RenderHeldBlocks();
    RenderIntoHistory(voices_, frames, rate, volume, 0, [&](const float* left, const float* right, int n, int done) {
      if (heard) {
        float* out = mix + 2 * static_cast<std::ptrdiff_t>(done);
        for (int f = 0; f < n; ++f) {
          out[2 * f] += left[f];
          out[2 * f + 1] += right[f];
        }
      }
      int last = n - 1;  // the last frame with sound
      while (last >= 0 && left[last] == 0 && right[last] == 0) --last;
      silentFrames_ = last < 0 ? silentFrames_ + static_cast<std::size_t>(n) : static_cast<std::size_t>(n - 1 - last);
    });
    head_ = (head_ + static_cast<std::size_t>(frames)) % kHistoryFrames;
  }
  bool idle =
      !voices_.playing.clip && voices_.oneShotCount == 0 && silentFrames_ >= static_cast<std::size_t>(kHistoryFrames);
  if (idle) {
    // The whole history is silence now, whatever the held blocks were.
    held_.clear();
    heldFrames_ = 0;
    historySilent_ = true;
    registered_ = false;
  }
  return !idle;
}

bool AudioSource::CopyNewest(int channel, float* out, std::size_t count, const char* who) const {
  if (channel < 0 || channel > 1) {
    Log::Error(std::string(who) + ": no output channel " + std::to_string(channel));
    std::fill(out, out + count, 0.0f);
    return false;
  }
  const std::size_t keep = std::min<std::size_t>(count, kHistoryFrames);
  const std::size_t pad = count - keep;
  std::fill(out, out + pad, 0.0f);
  if (held_.empty() && (history_[0].empty() || historySilent_)) {
    std::fill(out + pad, out + count, 0.0f);
    return true;
  }
  RenderHeldBlocks();
  const float* h = history_[channel].data();
  // The oldest wanted sample sits `keep` frames behind the write head.
  std::size_t start = (head_ + kHistoryFrames - keep) % kHistoryFrames;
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
