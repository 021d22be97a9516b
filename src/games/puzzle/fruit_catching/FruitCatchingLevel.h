#pragma once
// The fruit catching level (one endless field: spawner, basket, ground) and its falling
// fruit and obstacle templates. The geometry below is shared with the bot.
#include <vector>

#include "platform/core/Prefab.h"

namespace mh::fruit_catching {

inline constexpr float kBasketY = -6.3f;
// The basket's trigger: the opening under its rim, in the basket's own space.
inline constexpr float kOpeningY = -0.45f;
inline constexpr float kOpeningWidth = 2.0f;
inline constexpr float kOpeningHeight = 0.35f;
inline constexpr float kItemRadius = 0.42f;

Prefab LevelPrefab();
std::vector<Prefab> FruitPrefabs();
std::vector<Prefab> ObstaclePrefabs();

}  // namespace mh::fruit_catching
