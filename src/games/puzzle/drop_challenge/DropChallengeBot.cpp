/*
 * Decides once a frame whether to tap, so that the crate let go by that tap lands where its number
 * belongs. Update gives up early unless the carrier is part of the running level, no drop is under
 * way and the next crate has a goal. It then compares the release point from ReleaseX with the
 * goal's place at landing time and taps when they are close enough. Between frames it keeps just
 * the time of the last tap.
 */
#include "games/puzzle/drop_challenge/DropChallengeBot.h"

#include <cmath>

#include "games/common/SlidingBody2D.h"
#include "games/puzzle/drop_challenge/DropChallege.h"
#include "games/puzzle/drop_challenge/DropChallengeId.h"
#include "games/puzzle/drop_challenge/DropChallengeLevels.h"
#include "hub/GameInitializer.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace mh {

namespace {

bool Carried(const DropChallengeId& marker, const DropChallege& carrier) {
  return marker.transform().parent() == &carrier.transform();
}

// Standing targets have no body, while swinging targets and hanging crates are built kinematic, so
// a dynamic body marks a released crate. Once isRight is set it no longer counts as falling, even
// if it is still settling.
bool Falling(const DropChallengeId& marker) {
  auto* body = marker.GetComponent<Rigidbody2D>();
  return body && body->bodyType() == RigidbodyType2D::Dynamic && !marker.isRight;
}

// Half the width of a marker's solid box.
float HalfWidth(const DropChallengeId& marker) {
  auto* box = marker.GetComponent<BoxCollider2D>();
  return box ? box->size.x / 2 : 0;
}

// Where the object with this number belongs: a target still waiting for it, else the
// highest object of that number already placed (a pile grows upwards).
DropChallengeId* Destination(World& world, const DropChallege& carrier, int id) {
  DropChallengeId* best = nullptr;
  // A marker still waiting beats a placed one at any height; between two of the same state the
  // higher wins.
  auto better = [](DropChallengeId* a, DropChallengeId* b) {
    if (!b) return true;
    if (a->isRight != b->isRight) return !a->isRight;
    return a->transform().position().y > b->transform().position().y;
  };
  for (DropChallengeId* m : world.FindObjectsOfType<DropChallengeId>())
    if (m->id == id && m->isActiveAndEnabled() && !Carried(*m, carrier) && !Falling(*m) && better(m, best)) best = m;
  return best;
}

}  // namespace

// Looks one frame ahead, turning at a limit before adding the step. At x 3 with limit 3, speed 2
// and a frame of 1/60 s, a centred crate gives about 2.97.
float DropChallengeBot::ReleaseX(const DropChallege& carrier, float frameSeconds) {
  float x = carrier.transform().position().x;
  bool right = carrier.movingRight;
  if (x >= carrier.rightLimit)
    right = false;
  else if (x <= carrier.leftLimit)
    right = true;
  float next = x + (right ? 1.0f : -1.0f) * carrier.moveSpeed * frameSeconds;
  if (carrier.transform().childCount() == 0) return next;
  return next + carrier.transform().GetChild(0)->localPosition().x;
}

void DropChallengeBot::Update(BotContext& ctx) {
  DropChallege* carrier = DropChallege::Instance();
  GameObject* level = ctx.driver.prevLevel.get();
  if (!carrier || carrier->isComplete || !level || !carrier->transform().IsChildOf(level->transform)) return;
  if (carrier->transform().childCount() == 0) return;
  double now = ctx.world.time();
  // Until a tap has been acted on, its crate still hangs and the falling check below cannot see
  // it; the pause bridges that gap. A negative tappedAt_ means no tap yet.
  if (tappedAt_ >= 0 && now < tappedAt_ + kPauseSeconds) return;
  for (DropChallengeId* m : ctx.world.FindObjectsOfType<DropChallengeId>())
    if (!Carried(*m, *carrier) && Falling(*m)) return;  // the last drop is still on its way

  auto* next = carrier->transform().GetChild(0)->gameObject().GetComponent<DropChallengeId>();
  if (!next) return;
  DropChallengeId* goal = Destination(ctx.world, *carrier, next->id);
  if (!goal) return;

  float frame = ctx.world.unscaledDeltaTime() > 0 ? ctx.world.unscaledDeltaTime() : 1.0f / 60;
  float fromY = next->transform().position().y;
  auto* goalBox = goal->GetComponent<BoxCollider2D>();
  float top = goal->transform().position().y + (goalBox ? goalBox->size.y / 2 : 0);
  // Measured from the crate's underside to the goal's top: in level 1 the first crate hangs at
  // 3.24, so it falls 2.79 + 5.6 = 8.39 units.
  float drop = std::max(0.0f, fromY - drop_challenge::kCrateSize / 2 - top);
  float gravity = std::max(0.1f, std::fabs(Physics2D::gravity().y));
  // One frame for the tap to be read, one physics step, then the free fall time, the root of 2h/g.
  // A swinging target is aimed at where it will be at this moment.
  double arrival = now + frame + ctx.world.fixedDeltaTime() + std::sqrt(2 * drop / gravity);
  float goalX = goal->transform().position().x;
  if (auto* slide = goal->GetComponent<SlidingBody2D>()) goalX = slide->XAt(arrival);

  // A pile is narrower than it looks: aim at its middle; a target leaves room to spare.
  float room = goal->GetComponent<Rigidbody2D>() && !goal->GetComponent<SlidingBody2D>()
                   ? 0.2f
                   : HalfWidth(*goal) - drop_challenge::kCrateSize / 2 - 0.1f;
  // A target 2.2 wide allows 1.1 - 0.45 - 0.1 = 0.55 either way. One 1.2 wide would leave 0.05, so
  // the floor of 0.06 applies.
  if (std::fabs(ReleaseX(*carrier, frame) - goalX) > std::max(room, 0.06f)) return;
  ctx.tapScreen({540, 700});
  tappedAt_ = now;
}

}  // namespace mh
