#pragma once
// A component that plays clips through the world's mixer.
//
// Play() starts `clip` from its beginning (restarting it when it already plays); the
// source keeps playing the clip it was started with even if `clip` is changed meanwhile.
// PlayOneShot() layers a clip over whatever plays, without touching `clip`; one-shots
// never loop and Stop() ends them too. isPlaying() is about the clip started by Play().
//
// The source keeps its newest output (after volume, at the output rate, two channels), so
// the newest N samples of a channel and their spectrum can be read; a source that plays
// nothing reads zeros. At most kMaxOneShots one-shots play at once: another one replaces
// the oldest.
//
// While nobody hears a source (the mixer's sink discards the mix, or mixToOutput is off)
// and its clips are not rewritten as they play (recordings are), the source only advances
// its voices and notes each block's starting state; a read of its output renders the
// blocks it still holds. What any reader sees is the same as if every block was rendered.
#include <array>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/Spectrum.h"
#include "platform/core/Component.h"
#include "platform/core/RingQueue.h"

namespace mh {

class AudioMixer;

class AudioSource : public Component {
 public:
  static constexpr int kHistoryFrames = 2 * Spectrum::kMaxBins;
  static constexpr int kMaxOneShots = 16;

  AudioClipPtr clip;
  bool loop = false;
  float volume = 1;
  bool playOnAwake = true;
  // False: the source renders and keeps its output (GetOutputData and GetSpectrumData read
  // it as usual) but adds nothing to the mix, so nothing of it reaches the speakers. A voice
  // scene analyses the microphone this way without echoing it.
  bool mixToOutput = true;

  void Play();
  void Stop();
  bool isPlaying() const { return static_cast<bool>(voices_.playing.clip); }
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  // Position in the playing clip, in seconds (0 when stopped).
  float time() const;

  // The newest samples.size() output samples of a channel (0 or 1), oldest first.
  void GetOutputData(std::span<float> samples, int channel) const;
  // A magnitude spectrum of samples.size() bins of the newest 2N output samples.
  void GetSpectrumData(std::span<float> samples, int channel, FFTWindow window) const;

  void OnEnable() override;
  void OnDisable() override;

  // Called by the mixer: renders `frames` frames at `rate` Hz, adds them to the stereo
  // interleaved `mix` (none: nobody hears the mix) and keeps them as the newest output.
  // False once it is silent and its kept output is all zeros (the mixer may then drop it).
  bool Render(int frames, int rate, float* mix);

 private:
  struct Voices {
    AudioVoice playing;
    std::array<AudioVoice, kMaxOneShots> oneShots;
    int oneShotCount = 0;
    bool Rewritable() const;
    void DropEnded();
  };
  // A block that was advanced but not rendered: the voices as it started, and how to play it.
  struct HeldBlock {
    Voices start;
    int frames;
    int rate;
    float volume;
  };
  void Activate();
  bool CopyNewest(int channel, float* out, std::size_t count, const char* who) const;
  // Renders up to kBlockFrames frames of `voices` into the zeroed planes and advances them.
  static void RenderBlock(Voices& voices, int frames, int rate, float volume, float* left, float* right);
  // Renders `frames` frames into the history from `behind` frames before the write head,
  // handing each block to each(left, right, frames, framesBefore).
  template <class Each>
  void RenderIntoHistory(Voices& voices, int frames, int rate, float volume, std::size_t behind, Each each) const;
  void Skip(int frames, int rate);
  void RenderHeldBlocks() const;
  void WriteHistory(const float* left, const float* right, std::size_t frames, std::size_t at) const;

  Voices voices_;
  mutable std::vector<float> history_[2];  // none until something is written
  mutable bool historySilent_ = false;     // all of it reads as zeros (cleared when next written)
  std::size_t head_ = 0;                   // next write index in history_
  std::size_t silentFrames_ = 0;           // consecutive silent frames written (or surely silent when held)
  bool registered_ = false;
  // Held blocks, oldest first, covering at most the history's length; their output lies
  // behind the write head.
  mutable RingQueue<HeldBlock> held_;
  mutable std::size_t heldFrames_ = 0;
};

}  // namespace mh
