#pragma once
// One clip playing on an audio source (a voice), rendered or advanced a block at a time.
//
// A frame of a voice is the linear interpolation between the clip frame at its position and
// the next one (silence past the end of a clip that does not loop), times the voice's gain;
// the position then moves by the clip's rate over the output rate. A clip of one channel
// plays on both output channels; of a wider clip, channels 0 and 1 play.
#include "platform/audio/AudioClip.h"

namespace mh {

struct AudioVoice {
  AudioClipPtr clip;
  double position = 0;  // frames into the clip
  float gain = 1;
  bool loop = false;
};

// Adds `frames` frames of the voice at `rate` Hz, each multiplied by `post` after the gain,
// to the planes `left` and `right`, and advances it. Returns the frames it played; when a
// clip that does not loop ends, the voice is cleared (no clip).
int MixVoice(AudioVoice& v, int frames, int rate, float post, float* left, float* right);

// Advances the voice exactly as MixVoice would, without computing a sample; the same return.
int SkipVoice(AudioVoice& v, int frames, int rate);

}  // namespace mh
