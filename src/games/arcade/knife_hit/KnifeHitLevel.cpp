#include "games/arcade/knife_hit/KnifeHitLevel.h"

#include <cmath>
#include <string>

#include "games/arcade/knife_hit/KHGameController.h"
#include "games/arcade/knife_hit/Knife.h"
#include "games/arcade/knife_hit/SpawnController.h"
#include "games/arcade/knife_hit/TrunkHealth.h"
#include "games/arcade/knife_hit/TrunkRotate.h"
#include "games/common/CameraShake.h"
#include "games/common/CameraZoom.h"
#include "games/common/LevelParts.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace mh::knife_hit {

namespace {

constexpr const char* kKnifeArt = "knife_hit_knife";
constexpr const char* kPieceArt = "knife_hit_piece";
constexpr const char* kBackdropArt = "knife_hit_bg";

using level_parts::Child;
using level_parts::Draw;

// One third of the trunk. The picture is the trunk's whole box with one 120-degree wedge
// in it (12 o'clock to 4 o'clock); each piece sits at its wedge's centre of area, turned
// by a third of a turn per piece, so its body spins about the wood it shows.
void AddPiece(GameObject& trunk, int index) {
  constexpr float kPx = 400, kWoodPx = 196;
  const float centroidPx = 2 * kWoodPx * std::sin(kPi / 3) / (3 * (kPi / 3));
  const Vec2 centroidPic{kPx / 2 + centroidPx * std::sin(kPi / 3), kPx / 2 + centroidPx * std::cos(kPi / 3)};
  const Vec2 local = (centroidPic - Vec2{kPx / 2, kPx / 2}) * (kTrunkDrawSize / kPx);
  float turn = -120.0f * static_cast<float>(index);
  float c = std::cos(turn * kDeg2Rad), s = std::sin(turn * kDeg2Rad);
  GameObject& piece =
      Child(trunk, "TrunkPiece" + std::to_string(index), {local.x * c - local.y * s, local.x * s + local.y * c, 0});
  piece.transform.SetLocalRotation(Quat::Euler(0, 0, turn));
  auto& sr = Draw(piece, kPieceArt, {kTrunkDrawSize, kTrunkDrawSize}, kTrunkOrder);
  sr.sprite.pivot = {centroidPic.x / kPx, centroidPic.y / kPx};
  auto* body = piece.AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetMass(kPieceMass);
}

// The pointed form narrows over its last 0.37 units. The flight outline, for example, runs from
// -0.92 to 0.92 with its shoulders at 0.55.
std::vector<Vec2> KnifeOutline(float bottom, float top, bool pointed) {
  float h = 0.15f;
  if (!pointed) return {{-h, bottom}, {h, bottom}, {h, top}, {-h, top}};
  return {{-h, bottom}, {h, bottom}, {h, top - 0.37f}, {0, top}, {-h, top - 0.37f}};
}

}  // namespace

Prefab KnifePrefab() {
  return Prefab("Knife", [](GameObject& root) {
    // Drawn one order below the trunk, so the wood hides the part of a knife that is inside it.
    Draw(root, kKnifeArt, {kKnifeWidth, kKnifeLength}, kKnifeOrder);
    root.AddComponent<AudioSource>()->playOnAwake = false;
    auto* body = root.AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetMass(kKnifeMass);
    // The flight collider: the whole knife, tip first.
    auto* flight = root.AddComponent<PolygonCollider2D>();
    flight->isTrigger = true;
    flight->SetPath(0, KnifeOutline(-kKnifeLength / 2 + 0.03f, kKnifeTip, true));
    // Once stuck: the part outside the wood is the obstacle later knives must miss.
    GameObject& stuck = Child(root, "StuckCollider");
    auto* obstacle = stuck.AddComponent<PolygonCollider2D>();
    obstacle->isTrigger = true;
    obstacle->SetPath(0, KnifeOutline(-kKnifeLength / 2 + 0.03f, 0.4f, false));
    // Starts off, so a new knife has only its flight outline.
    obstacle->SetEnabled(false);
    auto* knife = root.AddComponent<Knife>();
    knife->particle = HitEffectPrefab();
  });
}

Prefab KnifeIconPrefab() {
  return Prefab("KnifeIcon", [](GameObject& root) {
    // Lying down, tip to the right, so the column stays short.
    root.transform.SetLocalRotation(Quat::Euler(0, 0, -90));
    Draw(root, kKnifeArt, kIconSize, kIconOrder, Color::Hex(0x2D3436, 0.45f));
    GameObject& mark = Child(root, "Available");
    Draw(mark, kKnifeArt, kIconSize, kIconOrder + 1);
  });
}

Prefab HitEffectPrefab() {
  return Prefab("HitEffect", [](GameObject& root) {
    auto* ps = root.AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.5f;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 14}};
    ps->startLifetime = {0.35f, 0.7f};
    ps->startSpeed = {2, 5};
    ps->startSize = {0.1f, 0.22f};
    ps->startColor = Color::Hex(0xC8925A);
    ps->colorOverLifetime = true;
    ps->endColor = Color::Hex(0x8B5A2B, 0);
    ps->gravityModifier = 0.6f;
    ps->shapeAngle = 180;
    ps->shapeRadius = 0.15f;
    ps->sortingOrder = kEffectOrder;
  });
}

Prefab LevelPrefab() {
  return Prefab("KnifeHitLevel", [](GameObject& root) {
    // A little larger than the screen, so a shaking camera never sees past its edges.
    level_parts::Backdrop(root, kBackdropArt, {11.4f, 20.3f});
    GameObject& trunk = Child(root, "Trunk", kTrunkPosition);
    for (int i = 0; i < 3; ++i) AddPiece(trunk, i);
    auto* health = trunk.AddComponent<TrunkHealth>();
    trunk.AddComponent<TrunkRotate>();
    trunk.AddComponent<CircleCollider2D>()->radius = kTrunkRadius;
    auto* animator = trunk.AddComponent<Animator>();
    Animator::State hit;
    hit.squash = true;
    hit.squashAmount = 0.05f;
    hit.squashDuration = 0.12f;
    animator->AddState("Hit", hit);
    animator->AddTriggerTransition("Hit", "Hit");

    GameObject& spawn = Child(root, "Spawn", kSpawnPosition);
    spawn.AddComponent<SpawnController>()->knife = KnifePrefab();

    GameObject& icons = Child(root, "KnifeIcons", kIconColumnPosition);
    auto* game = root.AddComponent<KHGameController>();
    game->trunkHealth = health;
    game->uiKneifTemplate = KnifeIconPrefab();
    game->uiKniefParent = &icons;
    game->iconSpacing = kIconSpacing;
    game->screenShake = root.AddComponent<CameraShake>();
    // The trunk's wood spans more than 60 % of the width; the knife waits above the banner.
    auto* zoom = root.AddComponent<CameraZoom>();
    zoom->zoom = kViewZoom;
    zoom->centre = kViewCentre;
    game->stuckKnife = KnifePrefab();
  });
}

}  // namespace mh::knife_hit
