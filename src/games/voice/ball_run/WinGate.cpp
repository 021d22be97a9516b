/*
 * Turns the voice ball's first collision into a single delayed win.
 */
#include "games/voice/ball_run/WinGate.h"

#include "games/common/GameOutcome.h"
#include "games/voice/ball_run/BallControllerPhysics.h"
#include "games/voice/ball_run/BallGameController.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics3d/Physics3DTypes.h"

namespace mh {

void WinGate::OnCollisionEnter(const Collision& collision) {
  // Other objects leave reached_ unset, so they cannot use up the finish; once it is set, a
  // bouncing ball starts no second coroutine.
  if (reached_ || !collision.gameObject || !collision.gameObject->GetComponent<BallControllerPhysics>()) return;
  reached_ = true;
  if (BallGameController* c = counter.get()) c->GameComplete();
  StartCoroutine(ReportWin());
}

Routine WinGate::ReportWin() {
  co_await Wait(1);
  game_outcome::ReportWin();
}

}  // namespace mh
