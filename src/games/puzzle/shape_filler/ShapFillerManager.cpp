/*
 * Drops pieces on button taps and decides the level. Each drop updates its dispenser and restarts
 * CheckWin, which waits, lets pieces still outside settle and then calls Judge. The dispenser list
 * belongs to the level's controller, so the methods here reach it through Dispenser and
 * DispenserCount, which check that the owner still exists.
 */
#include "games/puzzle/shape_filler/ShapFillerManager.h"

#include <string>

#include "games/common/GameOutcome.h"
#include "games/puzzle/shape_filler/ShapFillerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "shell/PlaySound.h"

namespace mh {

void ShapFillerManager::Awake() { instance_ = this; }

ShapeFiller* ShapFillerManager::Dispenser(int id) {
  if (!owner || !shapeFillers || id < 0 || id >= static_cast<int>(shapeFillers->size())) return nullptr;
  return &(*shapeFillers)[static_cast<std::size_t>(id)];
}

int ShapFillerManager::DispenserCount() { return owner && shapeFillers ? static_cast<int>(shapeFillers->size()) : 0; }

void ShapFillerManager::InstantiateObj(int id) {
  ShapeFiller* filler = Dispenser(id);
  if (!filler || filler->isEmpty || isFail) return;
  if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source1, sound->ballDrop, true);

  GameObject* point = filler->instaniatePoint.get();
  Vec3 at = point ? point->transform.position() : Vec3{};
  // Dropped exactly on top of one another, balls balance in a tower above the rim.
  at.x += Random::Range(-kDropSpread, kDropSpread);
  GameObject* under = parent.get();
  GameObject* piece =
      world().Instantiate(filler->itemTemplate, under ? &under->transform : nullptr, at, Quat::Identity());
  // Set on the new piece so that it falls and collides whatever state the template has.
  if (auto* body = piece->GetComponent<Rigidbody2D>()) body->SetBodyType(RigidbodyType2D::Dynamic);
  if (auto* collider = piece->GetComponent<Collider2D>()) collider->SetEnabled(true);
  pieces_.emplace_back(piece);

  ++filler->counter;
  if (Text* label = filler->counterText.get()) label->text = std::to_string(filler->totalCount - filler->counter);
  // With a totalCount of 3 the label reads 2, 1, 0, and the third drop marks the dispenser empty.
  if (filler->counter >= filler->totalCount) filler->isEmpty = true;

  // Every drop restarts the wait, whichever dispenser it came from.
  if (winCheckRoutine) StopCoroutine(winCheckRoutine);
  winCheckRoutine = StartCoroutine(CheckWin());
}

Routine ShapFillerManager::CheckWin() {
  co_await Wait(kWinWait);
  // With pieces left to drop there is nothing to judge yet; the next drop starts a new check.
  for (int i = 0; i < DispenserCount(); ++i)
    if (!Dispenser(i)->isEmpty) co_return;
  constexpr float kLook = 0.1f;
  // Looks about every 0.1 seconds and stops early once no piece is outside or all are at rest.
  // Judge therefore runs roughly 4 seconds after the last drop at the latest.
  for (float waited = 0; waited < kSettleWait && PiecesOutside() > 0 && AnyPieceMoving(); waited += kLook)
    co_await Wait(kLook);
  Judge();
}

void ShapFillerManager::Judge() {
  // A lose zone may have ended the level during the waits.
  if (isWin || isFail) return;
  const int outside = PiecesOutside();
  if (outside > 0) {
    const std::string reason =
        std::to_string(outside) + (outside == 1 ? " ball is" : " balls are") + " not inside the shape";
    CheckFail(reason.c_str());
    return;
  }
  isWin = true;
  game_outcome::ReportWin();
}

int ShapFillerManager::PiecesOutside() const {
  const SFShapeOutline* outline = shape.get();
  // Without an outline no piece counts as outside; pieces that no longer exist are not counted
  // either.
  if (!outline) return 0;
  int outside = 0;
  for (const Ref<GameObject>& piece : pieces_)
    if (const GameObject* p = piece.get(); p && !outline->Holds(p->transform.position())) ++outside;
  return outside;
}

bool ShapFillerManager::AnyPieceMoving() const {
  // Pieces inside the shape count too, since they can still push others.
  for (const Ref<GameObject>& piece : pieces_)
    if (const GameObject* p = piece.get())
      if (auto* body = p->GetComponent<Rigidbody2D>(); body && body->velocity().Magnitude() > kAtRest) return true;
  return false;
}

void ShapFillerManager::CheckFail(const char* reason) {
  // Only the first reason is reported.
  if (isFail) return;
  isFail = true;
  game_outcome::ReportLoss(reason);
}

}  // namespace mh
