#pragma once
// The drop challenge's eight authored levels, from two well-spread targets to close rows
// and moving targets under a fast carrier. The geometry below is shared with the bot.
#include <vector>

#include "platform/core/Prefab.h"

namespace mh::drop_challenge {

inline constexpr float kCarrierY = 4.9f;
inline constexpr float kHangY = -0.72f;  // the lowest crate of a column of one hangs this far below
inline constexpr float kCrateSpacing = 0.94f;
inline constexpr float kCrateSize = 0.9f;
inline constexpr float kPadTop = -5.6f;
inline constexpr float kPadHeight = 0.36f;
// Triggers reach this far beyond the solid shapes, so resting partners overlap.
inline constexpr float kTriggerMargin = 0.05f;

std::vector<Prefab> DropChallengeLevels();

}  // namespace mh::drop_challenge
