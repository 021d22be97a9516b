/*
 * Runs the press as a fill value that taps push up and time pulls down. The progress bar itself
 * stores that value: Update changes it first, then the dumbbell, the lifter's stretch and the win
 * check read it back, so their order matters. After a win Update does nothing more.
 */
#include "games/puzzle/dumbbell_press/DumbbellPressController.h"

#include "games/common/GameOutcome.h"
#include "games/common/TapGame.h"
#include "shell/PlaySound.h"

namespace mh {

float DumbbellPressController::Progress() const {
  Image* bar = progressBar.get();
  return bar ? bar->fillAmount() : 0;
}

void DumbbellPressController::Start() {
  if (Image* bar = progressBar.get()) bar->SetFillAmount(0);
}

void DumbbellPressController::Update() {
  if (hasWon) return;
  if (tap_game::PressedThisFrame()) {
    // A tap during a press restarts its time rather than adding a second one.
    if (pressingRoutine) StopCoroutine(pressingRoutine);
    if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source1, sound->characterExpression, true);
    isPressing = true;
    pressingRoutine = StartCoroutine(SetPressingFalseWithDelay());
  }
  UpdateProgressBar();
  UpdateDumbbellPosition();
  CheckWinCondition();
}

// With a wait of 0.075 s, taps at 0 and 0.05 s press until 0.125 s, not 0.15 s. Clearing the
// handle at the end tells Update there is nothing left to stop.
Routine DumbbellPressController::SetPressingFalseWithDelay() {
  co_await Wait(pressWait);
  isPressing = false;
  pressingRoutine = {};
}

void DumbbellPressController::UpdateProgressBar() {
  Image* bar = progressBar.get();
  if (!bar) return;
  float fill = bar->fillAmount();
  if (isPressing) {
    // The clank starts only when the source is silent, so steady tapping does not stutter it.
    if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source3, sound->dumbbellBar, false);
    // At the default speed of 2, one full press of 0.075 s adds about 0.15.
    fill += moveSpeed * Time::deltaTime();
  } else {
    fill -= decaySpeed * Time::deltaTime();
  }
  // The clamp turns an overshoot such as 1.02 into exactly 1, which the win check accepts.
  bar->SetFillAmount(mathf::Clamp01(fill));
}

void DumbbellPressController::UpdateDumbbellPosition() {
  float f = mathf::Clamp01(Progress());
  if (GameObject* d = dumbbell.get()) {
    Vec3 p = d->transform.position();
    p.y = minY + (maxY - minY) * f;
    d->transform.SetPosition(p);
  }
  if (GameObject* b = body.get()) {
    Vec3 s = b->transform.localScale();
    s.y = 1 + 0.1f * f;
    b->transform.SetLocalScale(s);
  }
}

void DumbbellPressController::CheckWinCondition() {
  if (Progress() < 1 || hasWon) return;
  // Set before reporting, so the win is reported once.
  hasWon = true;
  game_outcome::ReportWin();
}

}  // namespace mh
