/*
 * Both helpers take their samples from Sine, so a clip in memory and a WAV file made with the same
 * arguments start from the same mono tone.
 */
#pragma once
// Helpers for audio tests: tone clips and tone WAV files.
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "support/TempDir.h"

namespace mhtest {

// The wave starts at phase zero; at 48000 Hz, 480 frames hold 10 ms of it.
inline std::vector<float> Sine(double hz, int rate, int frames, float amplitude) {
  std::vector<float> out(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i)
    out[static_cast<std::size_t>(i)] = amplitude * static_cast<float>(std::sin(2 * M_PI * hz * i / rate));
  return out;
}

inline mh::AudioClipPtr SineClip(double hz, int rate, int frames, float amplitude) {
  return mh::AudioClip::FromSamples("sine", Sine(hz, rate, frames, amplitude), 1, rate);
}

// Returns `path`, so the call can stand where a file name is wanted.
inline std::string WriteToneWav(const std::string& path, double hz, int rate, int frames, float amplitude) {
  mh::WavData wav;
  wav.channels = 1;
  wav.sampleRate = rate;
  wav.samples = Sine(hz, rate, frames, amplitude);
  mh::WriteWav(path, wav);
  return path;
}

}  // namespace mhtest
