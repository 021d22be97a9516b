#pragma once
// The recipes of the effect clips, one per name, in the audio service's order.
#include <vector>

namespace mh::content::sounds {

// Samples at kRate of effect number `index` (0 = selectionClick ... 39 = CupSwap).
std::vector<float> RenderEffect(int index);

}  // namespace mh::content::sounds
