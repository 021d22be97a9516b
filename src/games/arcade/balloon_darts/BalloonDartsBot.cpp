/*
 * Plans once and then plays the plan. ReadLevel turns the scene into plain shapes, FiringOrder
 * returns indices into them, and those become a queue of dart references. Each later Update either
 * waits for the current dart or taps, and the dart's removal at the end of its flight is the
 * signal to take the next.
 */
#include "games/arcade/balloon_darts/BalloonDartsBot.h"

#include <cmath>

#include "games/arcade/balloon_darts/BallonDartManager.h"
#include "games/arcade/balloon_darts/BalloonId.h"
#include "games/arcade/balloon_darts/DartController.h"
#include "hub/GameInitializer.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"

namespace mh {

// Appends to the three lists, which should arrive empty. Darts and shots grow together, so index i
// means the same dart in both; Update relies on this to turn the solver's indices back into darts.
void BalloonDartsBot::ReadLevel(const GameObject& level, std::vector<Ref<DartController>>& darts,
                                std::vector<balloon_darts::Shot>& shots, std::vector<balloon_darts::Target>& balloons) {
  for (DartController* dart : level.GetComponentsInChildren<DartController>()) {
    const Transform& t = dart->transform();
    Vec3 up = t.up();
    balloon_darts::Shot shot;
    shot.start = {t.position().x, t.position().y};
    shot.dir = Vec2{up.x, up.y}.Normalized();
    // Without a box the half sizes stay 0 and the dart is treated as a bare line.
    if (auto* box = dart->GetComponent<BoxCollider2D>()) {
      shot.halfWidth = box->size.x / 2;
      shot.halfLength = box->size.y / 2;
    }
    shot.travel = dart->maxTravelDistance;
    shot.number = dart->targetBalloonID;
    shots.push_back(shot);
    darts.emplace_back(dart);
  }
  for (BalloonId* balloon : level.GetComponentsInChildren<BalloonId>()) {
    // A popped balloon stays in the scene until its delayed removal but no longer blocks a dart.
    if (balloon->popped()) continue;
    auto* circle = balloon->GetComponent<CircleCollider2D>();
    Vec3 p = balloon->transform().position();
    balloons.push_back({{p.x, p.y}, circle ? circle->radius : 0, balloon->id});
  }
}

void BalloonDartsBot::Update(BotContext& ctx) {
  BallonDartManager* manager = BallonDartManager::Instance();
  GameObject* level = ctx.driver.prevLevel.get();
  // The manager must belong to the driver's level; otherwise the plan, made once, could be read
  // from the wrong scene.
  if (!manager || !level || !manager->gameObject().transform.IsChildOf(level->transform)) return;
  if (!planned_) {
    // Set before the search, so a level without a solution isn't searched again on every Update;
    // its queue stays empty and no dart is tapped.
    planned_ = true;
    std::vector<Ref<DartController>> darts;
    std::vector<balloon_darts::Shot> shots;
    std::vector<balloon_darts::Target> balloons;
    ReadLevel(*level, darts, shots, balloons);
    if (auto order = balloon_darts::FiringOrder(shots, balloons))
      for (int i : *order) queue_.push_back(darts[static_cast<std::size_t>(i)]);
  }
  if (!manager->OutcomeOpen()) return;
  // One flight at a time: the next dart goes once the last one has flown its distance.
  DartController* current = current_.get();
  // The reference turns null once the dart is destroyed. Queued darts that have vanished in the
  // meantime are skipped by the same test.
  if (!current) {
    while (!queue_.empty() && !current) {
      current = queue_.front().get();
      queue_.erase(queue_.begin());
    }
    if (!current) return;
    current_ = current;
    // Zero lets the first tap at a new dart go out at once.
    nextTap_ = 0;
  }
  if (current->isMoving) return;
  // Not yet flying: the tap is still on its way, or an advert took it. Tap again now and then.
  if (ctx.world.time() < nextTap_) return;
  ctx.TapWorld(current->transform().position());
  // The wait of 0.3 s gives a tap time to arrive before it is repeated.
  nextTap_ = ctx.world.time() + 0.3;
}

}  // namespace mh
