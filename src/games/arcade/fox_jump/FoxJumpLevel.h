#pragma once
// The fox-jump templates: the level (fox on the ground at the origin, the two spawn points
// just off screen, the brick parent, the tap-to-start prompt, a sky that follows the camera)
// and the brick. The sizes below are the level's geometry, also read by the bot.
#include "platform/core/Math.h"
#include "platform/core/Prefab.h"

namespace mh::fox_jump {

inline constexpr Vec2 kFoxSize{0.9f, 0.9f};    // the fox's box collider
inline constexpr Vec2 kBrickSize{2.0f, 1.0f};  // one brick, collider and picture
inline constexpr float kSpawnX = 6.2f;         // the spawn points, either side of x = 0
// The fox falls faster than a plain body so that a jump clears one brick and comes down in
// time for the next one (0.5 s apart at the quickest).
inline constexpr float kFoxGravityScale = 3.5f;

Prefab LevelPrefab();
Prefab BrickPrefab();

}  // namespace mh::fox_jump
