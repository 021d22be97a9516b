#pragma once
// The recipes of the effect clips, one per name, in the audio service's order.
#include <vector>

#include "content/sounds/Synth.h"

namespace mh::content::sounds {

// An effect: its length, and what fills a silent buffer of that length with it.
struct EffectRecipe {
  float seconds;
  void (*fill)(Buffer&);
};

// Samples at kRate of effect number `index` (0 = selectionClick ... 39 = CupSwap).
std::vector<float> RenderEffect(int index);
// The number of samples RenderEffect(index) gives, without rendering them.
int EffectFrames(int index);

}  // namespace mh::content::sounds
