#pragma once
// The shape filler's eight authored levels: one to three dispensers over a shape that stands
// still in the first levels and glides under them later, a lose zone below everything.
// The geometry below is shared with the bot.
#include <vector>

#include "platform/core/Prefab.h"

namespace mh::shape_filler {

inline constexpr float kDispenserY = 4.4f;  // world height of the dispensers' buttons
inline constexpr float kDropY = 3.3f;       // where pieces appear
inline constexpr float kShapeBaseY = -5.4f;
inline constexpr float kLoseZoneY = -7.3f;
inline constexpr float kBallRadius = 0.28f;

std::vector<Prefab> ShapeFillerLevels();

}  // namespace mh::shape_filler
