/*
 * Runs the hammer as a two-state machine: while isStriking is set it turns towards the hitting
 * pose, otherwise back to rest. StrikeHammer calls MoveNail once at the end of a swing and clears
 * the flag, which lets the next tap in.
 */
#include "games/puzzle/hammer_nail/HammerAndNailController.h"

#include "games/common/GameOutcome.h"
#include "games/common/TapGame.h"
#include "shell/PlaySound.h"

namespace mh {

void HammerAndNailController::Start() { initialHammerRotation = transform().rotation(); }

void HammerAndNailController::Update() {
  // A tap during a swing is dropped, not queued; one during the return swings from there.
  if (tap_game::PressedThisFrame() && !isStriking) {
    isStriking = true;
    SetHammerTopRotation();
  }
  if (isStriking)
    StrikeHammer();
  else
    ResetHammer();
}

void HammerAndNailController::SetHammerTopRotation() { targetRotation = Quat::Euler(0, 0, 90); }

void HammerAndNailController::StrikeHammer() {
  Quat now = Quat::RotateTowards(transform().rotation(), targetRotation, strikeSpeed * Time::deltaTime());
  transform().SetRotation(now);
  // Within a degree counts as landed, so the swing does not depend on exact rotation equality.
  if (Quat::Angle(now, targetRotation) < 1) {
    MoveNail();
    isStriking = false;
  }
}

void HammerAndNailController::ResetHammer() {
  transform().SetRotation(
      Quat::RotateTowards(transform().rotation(), initialHammerRotation, resetSpeed * Time::deltaTime()));
}

void HammerAndNailController::MoveNail() {
  GameObject* n = nail.get();
  if (!n) return;
  Vec3 p = n->transform.position();
  if (p.y > maxNailDepth) {
    if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source2, sound->hammerNail, true);
    // On level 1 the step is 1.05 / 15.5, about 0.068: fifteen hits reach about -1.616 and the
    // sixteenth is clamped to -1.65.
    p.y -= nailMoveDistance;
  }
  // The last hit never leaves the nail below its depth.
  if (p.y < maxNailDepth) p.y = maxNailDepth;
  n->transform.SetPosition(p);
  // Swings may go on after the win, but isComplete keeps it to one report.
  if (p.y <= maxNailDepth && !isComplete) {
    isComplete = true;
    game_outcome::ReportWin();
  }
}

}  // namespace mh
