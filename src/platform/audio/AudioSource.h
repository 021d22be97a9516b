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
// nothing reads zeros.
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Spectrum.h"
#include "platform/core/Component.h"

namespace mh {

class AudioMixer;

class AudioSource : public Component {
 public:
  static constexpr int kHistoryFrames = 2 * Spectrum::kMaxBins;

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
  bool isPlaying() const { return static_cast<bool>(playing_.clip); }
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
  // interleaved `mix` and keeps them as the newest output. False once it is silent and
  // its kept output is all zeros (the mixer may then drop it).
  bool Render(int frames, int rate, float* mix);

 private:
  struct Voice {
    AudioClipPtr clip;
    double position = 0;  // frames into the clip
    float gain = 1;
    bool loop = false;
  };
  void Activate();
  bool CopyNewest(int channel, float* out, std::size_t count, const char* who) const;
  static bool Advance(Voice& v, int rate, float& left, float& right);

  Voice playing_;
  std::vector<Voice> oneShots_;
  std::vector<float> history_[2];
  std::size_t head_ = 0;          // next write index in history_
  std::size_t silentFrames_ = 0;  // consecutive silent frames written
  bool registered_ = false;
};

}  // namespace mh
