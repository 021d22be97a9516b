#pragma once
// How different two colours look: the CIE 1976 colour difference (ΔE*ab) of their sRGB values
// in CIELAB (D65 white). About 2.3 is the smallest difference a person notices side by side.
#include "platform/core/Math.h"

namespace mh {

double ColorDifference(Color a, Color b);

}  // namespace mh
