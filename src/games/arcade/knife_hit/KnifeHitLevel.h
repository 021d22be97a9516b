#pragma once
// The knife-hit templates: the level (trunk with its three pieces, spawn point, icon
// column), the knife with its two colliders, a knife icon and the hit effect. The sizes
// below are the level's geometry, also read by the bot.
#include "platform/core/Math.h"
#include "platform/core/Prefab.h"

namespace mh::knife_hit {

inline constexpr Vec3 kTrunkPosition{0, 1.8f, 0};
inline constexpr float kTrunkRadius = 1.6f;    // the trunk's circle collider
inline constexpr float kTrunkDrawSize = 3.3f;  // the trunk picture, edge to edge
inline constexpr Vec3 kSpawnPosition{0, -6.0f, 0};
inline constexpr Vec3 kIconColumnPosition{-4.3f, -7.4f, 0};
inline constexpr float kKnifeLength = 1.9f;  // tip at +half, handle end at -half
inline constexpr float kKnifeWidth = 0.44f;
inline constexpr float kKnifeTip = 0.92f;  // the flight collider's tip above the knife's origin
inline constexpr float kKnifeMass = 2;
inline constexpr float kPieceMass = 2;
inline constexpr int kKnifeOrder = 1, kTrunkOrder = 2, kEffectOrder = 3, kIconOrder = 5;

Prefab LevelPrefab();
Prefab KnifePrefab();
Prefab KnifeIconPrefab();
Prefab HitEffectPrefab();

}  // namespace mh::knife_hit
