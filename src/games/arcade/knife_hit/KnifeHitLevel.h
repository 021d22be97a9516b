#pragma once
// The knife-hit templates: the level (backdrop, trunk with its three pieces, spawn point,
// icon column, screen shake), the knife with its two colliders, a knife icon and the hit effect. The sizes
// below are the level's geometry, also read by the bot.
#include "platform/core/Math.h"
#include "platform/core/Prefab.h"

namespace mh::knife_hit {

inline constexpr Vec3 kTrunkPosition{0, 1.4f, 0};
inline constexpr float kTrunkDrawSize = 5.4f;  // the trunk picture, edge to edge: half the screen's width
// The trunk's circle collider: the wood's edge in the picture (194 of its 400 pixels).
inline constexpr float kTrunkRadius = kTrunkDrawSize * 194 / 400;
inline constexpr Vec3 kSpawnPosition{0, -6.0f, 0};
inline constexpr Vec3 kIconColumnPosition{-3.3f, -6.6f, 0};
// The camera shows the level this much closer, centred here (world units from the level's origin).
inline constexpr float kViewZoom = 1.25f;
inline constexpr Vec2 kViewCentre{0, -0.6f};
inline constexpr Vec2 kIconSize{0.4f, 1.7f};  // one knife icon, before it is laid down
inline constexpr float kIconSpacing = 0.62f;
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
