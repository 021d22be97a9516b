/*
 * Builds a tower of bricks in a coroutine: StartGame starts BrickLoop, which spawns a brick,
 * pauses for a random time and then polls that brick until it stops moving. SpawnBrick also raises
 * the height for the next brick and settles old ones. ReportFail sets isFail, which the loop reads
 * to stop.
 */
#include "games/arcade/fox_jump/FoxJumpManager.h"

#include <array>

#include "games/arcade/fox_jump/BrickMovement.h"
#include "games/common/GameOutcome.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "platform/core/Random.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace mh {

namespace {

// Bricks take turns through a few warm tints so the tower reads as separate rows.
Color BrickTint(int layer) {
  static const std::array<Color, 4> tints = {Color::Hex(0xFFFFFF), Color::Hex(0xFFE0C2), Color::Hex(0xFFD1D1),
                                             Color::Hex(0xFFF0B3)};
  // The first brick comes with layer 1 and so takes the second tint; layer 4 wraps round to the
  // first.
  return tints[static_cast<std::size_t>(layer) % tints.size()];
}

}  // namespace

void FoxJumpManager::Start() {
  isFail = false;
  ClearBricks();
  currentYPos = 0;
}

void FoxJumpManager::StartGame() {
  if (isStart) return;
  isStart = true;
  if (GameObject* prompt = tapToStart.get()) prompt->SetActive(false);
  StartCoroutine(BrickLoop());
}

Routine FoxJumpManager::BrickLoop() {
  co_await Wait(1);
  while (!isFail) {
    SpawnBrick();
    // A loss during this pause skips the polling below and ends the loop, so no further brick is
    // sent.
    co_await Wait(Random::Range(minSpawnDelay, maxSpawnDelay));
    while (!isFail && CurrentBrickComing()) co_await NextFrame();
  }
}

// A brick that is gone or has no BrickMovement counts as arrived, so the loop can't wait on it for
// ever.
bool FoxJumpManager::CurrentBrickComing() const {
  GameObject* brick = currentBrick.get();
  auto* move = brick ? brick->GetComponent<BrickMovement>() : nullptr;
  return move && move->isMoving;
}

void FoxJumpManager::SpawnBrick() {
  GameObject* spawn = (Random::Value() > 0.5f ? leftSpawnPoint : rightSpawnPoint).get();
  GameObject* parent = brickParent.get();
  if (!spawn || !parent) return;
  Vec3 at = spawn->transform.position();
  GameObject* brick =
      world().Instantiate(brickTemplate, &parent->transform, {at.x, currentYPos, at.z}, Quat::Identity());
  currentBrick = brick;
  if (auto* move = brick->GetComponent<BrickMovement>()) move->StartMoving();
  ++brickLayer;
  if (auto* sprite = brick->GetComponent<SpriteRenderer>()) {
    sprite->sortingOrder = brickLayer;
    sprite->color = BrickTint(brickLayer);
  }
  currentYPos += yOffset;
  // Runs after currentYPos has gone up: with a step of 1 and a depth of 8, a stopped brick at
  // height 0 settles once the one at 7 is out.
  SettleLowBricks();
}

void FoxJumpManager::SettleLowBricks() {
  GameObject* parent = brickParent.get();
  if (!parent) return;
  // Children stand in spawn order, lowest first, so the first brick still moving or too high ends
  // the walk, and settled_ skips those already done.
  while (settled_ < parent->transform.childCount()) {
    GameObject& brick = parent->transform.GetChild(settled_)->gameObject();
    auto* move = brick.GetComponent<BrickMovement>();
    if (move && (move->isMoving || brick.transform.position().y > currentYPos - settleDepth)) return;
    if (move) world().Destroy(move);
    if (auto* collider = brick.GetComponent<Collider2D>()) world().Destroy(collider);
    if (auto* body = brick.GetComponent<Rigidbody2D>()) world().Destroy(body);
    ++settled_;
  }
}

void FoxJumpManager::ClearBricks() {
  if (GameObject* parent = brickParent.get())
    for (int i = parent->transform.childCount() - 1; i >= 0; --i)
      world().Destroy(&parent->transform.GetChild(i)->gameObject());
  brickLayer = 0;
  settled_ = 0;
}

void FoxJumpManager::UpdateBrickCounter() { game_outcome::ReportPoint(); }

void FoxJumpManager::ReportFail() {
  if (isFail) return;
  isFail = true;
  if (GameObject* banner = knockedOff.get()) banner->SetActive(true);
  game_outcome::ReportLoss("A brick knocked the fox off");
}

}  // namespace mh
