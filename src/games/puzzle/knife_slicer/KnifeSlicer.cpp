#include "games/puzzle/knife_slicer/KnifeSlicer.h"

#include <cmath>
#include <string>

#include "games/common/GameOutcome.h"
#include "games/common/TapGame.h"
#include "platform/core/Log.h"
#include "shell/PlaySound.h"

namespace mh {

void KnifeSlicer::Start() {
  UpdateCutsText();
  if (timeToComplete <= 0) {
    // A glide of no time has no speed: the knife then cuts where it stands.
    Log::Error("KnifeSlicer: timeToComplete must be above 0");
    return;
  }
  GameObject* target = targetPosition.get();
  if (!target) return;
  Vec3 from = transform().position(), to = target->transform.position();
  // The speed is fixed once from the starting distance: 6 units in 3 s gives 2 a second. Chops
  // pause the glide, so each one delays the arrival.
  horizontalSpeed = Vec2{to.x - from.x, to.y - from.y}.Magnitude() / timeToComplete;
}

void KnifeSlicer::Update() {
  if (isComplete) return;
  // A chop frame does nothing else: no glide, and taps are not taken.
  if (isMovingDown) {
    Chop();
    return;
  }
  // The knife waits over the food's end for the first tap: gliding from the level's first
  // frame, it passed a good part of the food while the player was still reading the hint.
  if (currentCuts > 0) Glide();
  if (tap_game::PressedThisFrame()) Cut();
  if (!isComplete && !isMovingDown && OutOfFood()) {
    isComplete = true;
    const std::string reason =
        "The knife reached the end: " + std::to_string(currentCuts) + " of " + std::to_string(totalCuts) + " cuts";
    game_outcome::ReportLoss(reason.c_str());
  }
}

bool KnifeSlicer::CutsAPieceAt(float x) const {
  if (x < foodFromX + kMinPiece || x > foodToX - kMinPiece) return false;
  for (float c : cutXs)
    if (std::fabs(c - x) < kMinPiece) return false;
  return true;
}

bool KnifeSlicer::OutOfFood() const {
  GameObject* target = targetPosition.get();
  if (!target) return false;
  Vec3 p = transform().position(), to = target->transform.position();
  if (p.x != to.x || p.y != to.y) return false;
  return currentCuts + (CutsAPieceAt(p.x) ? 1 : 0) < totalCuts;
}

void KnifeSlicer::UpdateCutsText() {
  if (Text* label = cutsText.get()) label->text = std::to_string(currentCuts) + "/" + std::to_string(totalCuts);
}

void KnifeSlicer::Chop() {
  Vec3 p = transform().position();
  p.y -= downwardSpeed * Time::deltaTime();
  // Past the full depth the knife jumps straight back to where the cut began, so an overshoot from
  // a long frame is never kept.
  if (p.y <= originalPosition.y - downwardDistance) {
    p.x = originalPosition.x;
    p.y = originalPosition.y;
    isMovingDown = false;
  }
  transform().SetPosition(p);
}

void KnifeSlicer::Glide() {
  GameObject* target = targetPosition.get();
  if (!target) return;
  Vec3 p = transform().position(), to = target->transform.position();
  Vec2 next = Vec2::MoveTowards({p.x, p.y}, {to.x, to.y}, horizontalSpeed * Time::deltaTime());
  transform().SetPosition({next.x, next.y, 0});
}

void KnifeSlicer::Cut() {
  isMovingDown = true;
  originalPosition = transform().position();
  if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source1, sound->kniefCut, true);
  // A chop through an earlier cut, or beside the food, cuts nothing off: no mark, no count.
  if (!CutsAPieceAt(originalPosition.x)) return;
  ++currentCuts;
  cutXs.push_back(originalPosition.x);
  GameObject* parent = cuts.get();
  GameObject* mark = world().Instantiate(cutTemplate, parent ? &parent->transform : nullptr);
  mark->transform.SetLocalRotation(Quat::Identity());
  // Under the knife, a little below the marks' line.
  float x = parent ? parent->transform.InverseTransformPoint(transform().position()).x : transform().position().x;
  mark->transform.SetLocalPosition({x, -0.2f, 0});
  UpdateCutsText();
  if (currentCuts >= totalCuts) {
    isComplete = true;
    game_outcome::ReportWin();
  }
}

}  // namespace mh
