/*
 * Turns a table of level data into prefabs that build the scene on demand. Build lays out the
 * backdrop, rail, ground and targets, then the carrier with its crates in a column, and last the
 * progress pips that count placed crates. Targets and crates get the same pair of boxes and a
 * numbered marker, which is how they recognise each other on contact. The bot relies on details
 * set here: child order, body types and the presence of SlidingBody2D.
 */
#include "games/puzzle/drop_challenge/DropChallengeLevels.h"

#include <algorithm>
#include <string>

#include "games/common/LevelParts.h"
#include "games/common/RoundProgress.h"
#include "games/common/SlidingBody2D.h"
#include "games/puzzle/drop_challenge/DropChallege.h"
#include "games/puzzle/drop_challenge/DropChallengeId.h"
#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace mh::drop_challenge {

namespace {

using level_parts::Child;
using level_parts::Draw;

// Centre and width are in world units. The period matters only when swing is above 0.
struct Pad {
  int id;
  float x, width;
  float swing = 0;  // amplitude of a moving target; 0 stands still
  float period = 0;
};

// The carrier runs from -limit to limit. Each number in crates needs a pad with the same id, and a
// number may repeat: its crates then pile up on one pad, as 3 does in the third level.
struct Level {
  const char* name;
  float speed, limit;
  std::vector<int> crates;  // in dropping order
  std::vector<Pad> pads;
};

// Static because the prefabs keep references to these entries and may build long after
// DropChallengeLevels has returned.
const std::vector<Level>& Levels() {
  static const std::vector<Level> levels = {
      {"DropChallenge1", 2.0f, 3.0f, {1, 2}, {{1, -2.2f, 2.2f}, {2, 2.2f, 2.2f}}},
      {"DropChallenge2", 2.4f, 3.6f, {2, 1, 3}, {{1, -3.2f, 1.8f}, {2, 0, 1.8f}, {3, 3.2f, 1.8f}}},
      {"DropChallenge3", 2.7f, 3.6f, {3, 1, 3, 2}, {{1, -3.2f, 1.6f}, {2, 0, 1.6f}, {3, 3.2f, 1.6f}}},
      {"DropChallenge4",
       3.0f,
       4.0f,
       {1, 4, 2, 3},
       {{1, -3.7f, 1.4f}, {2, -1.25f, 1.4f}, {3, 1.25f, 1.4f}, {4, 3.7f, 1.4f}}},
      {"DropChallenge5", 3.0f, 3.9f, {2, 1, 3}, {{1, -3.6f, 1.4f}, {2, 0, 1.5f, 1.5f, 6}, {3, 3.6f, 1.4f}}},
      {"DropChallenge6",
       3.2f,
       2.6f,
       {4, 2, 1, 3},
       {{1, -2.1f, 1.2f}, {2, -0.7f, 1.2f}, {3, 0.7f, 1.2f}, {4, 2.1f, 1.2f}}},
      {"DropChallenge7", 3.5f, 3.5f, {1, 3, 1, 2, 3}, {{1, -3.2f, 1.4f}, {2, 0, 1.4f}, {3, 3.2f, 1.4f}}},
      {"DropChallenge8",
       4.0f,
       4.2f,
       {2, 4, 1, 3},
       {{1, -3.9f, 1.2f}, {2, -1.25f, 1.2f, 0.8f, 4}, {3, 1.25f, 1.2f, 0.8f, 4}, {4, 3.9f, 1.2f}}},
  };
  return levels;
}

constexpr int kSceneryOrder = -5, kPadOrder = 1, kCrateOrder = 2, kCarrierOrder = 3;

// A solid box and, a little larger, the trigger the marker hears contacts through.
void Boxes(GameObject& g, Vec2 size) {
  // The margin is added on both sides, so a 0.9 crate gets a 1.0 trigger that reaches 0.05 past
  // each edge.
  g.AddComponent<BoxCollider2D>()->size = size;
  auto* trigger = g.AddComponent<BoxCollider2D>();
  trigger->size = size + Vec2{2 * kTriggerMargin, 2 * kTriggerMargin};
  trigger->isTrigger = true;
}

// Ids start at 1, since id 0 would index before the array. After five the colours repeat: id 6
// gets the colour of id 1.
Color NumberColour(int id) {
  static const unsigned colours[] = {0xE17055, 0x0984E3, 0x00B894, 0xF9A825, 0x6C5CE7};
  return Color::Hex(colours[(id - 1) % 5]);
}

void AddPad(GameObject& root, const Pad& p, int index) {
  // Positions are centres, so half the height is taken off to put the top surface at kPadTop: -5.6
  // - 0.18 = -5.78.
  Vec3 at{p.x, kPadTop - kPadHeight / 2, 0};
  GameObject& pad = Child(root, "Target" + std::to_string(index + 1), at);
  auto& top = Draw(pad, "", {p.width, kPadHeight}, kPadOrder, NumberColour(p.id));
  top.cornerRadius = 0.1f;
  Boxes(pad, {p.width, kPadHeight});
  pad.AddComponent<DropChallengeId>()->id = p.id;
  Draw(Child(pad, "Badge", {0, -0.55f, 0}), "drop_challenge_badge_" + std::to_string(p.id), {0.62f, 0.62f}, kPadOrder);
  // A standing target must stay without a body: the bot takes a goal that has a Rigidbody2D but no
  // SlidingBody2D for a placed crate and aims with a different tolerance.
  if (p.swing > 0) {
    pad.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* slide = pad.AddComponent<SlidingBody2D>();
    slide->centreX = p.x;
    slide->amplitude = p.swing;
    slide->period = p.period;
  } else {
    // A post under a standing target.
    Draw(Child(pad, "Post", {0, -1.6f, 0}), "", {0.22f, 2.9f}, kSceneryOrder, Color::Hex(0x2D3436, 0.35f));
  }
}

// The crates hang in a column under the carrier, the first to drop at the bottom.
void AddCrate(GameObject& carrier, int id, int index, int count) {
  // With two crates, index 0 hangs at -0.72 - 0.94 = -1.66 and index 1 at -0.72. The lowest goes
  // first, so no crate has to fall through another.
  float y = kHangY - static_cast<float>(count - 1 - index) * kCrateSpacing;
  GameObject& crate = Child(carrier, "Crate" + std::to_string(index + 1), {0, y, 0});
  Draw(crate, "drop_challenge_crate_" + std::to_string(id), {kCrateSize, kCrateSize}, kCrateOrder);
  auto* body = crate.AddComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Kinematic);
  Boxes(crate, {kCrateSize, kCrateSize});
  // Hanging crates sit 0.94 apart but their triggers are 1.0 high, so neighbours would overlap,
  // and a contact between different numbers loses the level. The boxes therefore start switched
  // off.
  for (auto* c : crate.GetComponents<BoxCollider2D>()) c->SetEnabled(false);
  crate.AddComponent<DropChallengeId>()->id = id;
}

void Build(GameObject& root, const Level& level) {
  level_parts::Backdrop(root, "drop_challenge_bg");
  Draw(Child(root, "Rail", {0, kCarrierY + 0.35f, 1}), "", {10.8f, 0.14f}, kSceneryOrder, Color::Hex(0x2D3436, 0.5f));
  GameObject& ground = Child(root, "Ground", {0, -8.9f, 0});
  Draw(ground, "", {10.8f, 1.4f}, kSceneryOrder, Color::Hex(0x636E72));
  // The ground's top is at -8.2, so a crate lying on it has its centre at -7.75. That is below the
  // miss height set further down, -6.46, so the ground cannot hold up a missed crate before it
  // counts as one.
  ground.AddComponent<BoxCollider2D>()->size = {10.8f, 1.4f};
  for (std::size_t i = 0; i < level.pads.size(); ++i) AddPad(root, level.pads[i], static_cast<int>(i));

  GameObject& carrier = Child(root, "Carrier", {0, kCarrierY, 0});
  Draw(carrier, "drop_challenge_carrier", {1.5f, 0.5f}, kCarrierOrder);
  auto* drop = carrier.AddComponent<DropChallege>();
  drop->moveSpeed = level.speed;
  drop->leftLimit = -level.limit;
  drop->rightLimit = level.limit;
  // Every target stands at the same height: a crate wholly below their undersides missed them all.
  drop->missBelowY = kPadTop - kPadHeight - kCrateSize / 2 - kTriggerMargin;
  int count = static_cast<int>(level.crates.size());
  // Added in dropping order, so child 0 of the carrier is the next to fall; the bot reads it as
  // such.
  for (int i = 0; i < count; ++i) AddCrate(carrier, level.crates[static_cast<std::size_t>(i)], i, count);
  // Each crate placed on its number lights one pip.
  std::vector<Ref<DropChallengeId>> crates;
  // Collected while all crates are still under the carrier, because a dropped one is no longer its
  // child. Targets are not included: the third level has three targets but four crates, so four
  // pips.
  for (auto* marker : carrier.GetComponentsInChildren<DropChallengeId>(true)) crates.emplace_back(marker);
  AddRoundProgress(
      root, static_cast<int>(crates.size()),
      [crates] {
        // The reference is tested first so that a crate that no longer exists counts as not
        // placed.
        return static_cast<int>(std::count_if(crates.begin(), crates.end(),
                                              [](const Ref<DropChallengeId>& c) { return c && c.get()->isRight; }));
      },
      "Crate");
}

}  // namespace

std::vector<Prefab> DropChallengeLevels() {
  std::vector<Prefab> out;
  // Captures a reference to the table entry, not to a copy, so the table must not be changed after
  // this.
  for (const Level& level : Levels()) out.emplace_back(level.name, [&level](GameObject& root) { Build(root, level); });
  return out;
}

}  // namespace mh::drop_challenge
