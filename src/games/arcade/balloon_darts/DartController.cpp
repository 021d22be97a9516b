/*
 * Runs one dart from tap to removal. OnMouseDown starts the flight, Update moves the dart and
 * measures how far it has come, and OnTriggerEnter2D pops matching balloons or ends the flight at
 * a foreign one. The manager is asked before a flight starts and told of a full flight or a loss.
 */
#include "games/arcade/balloon_darts/DartController.h"

#include "games/arcade/balloon_darts/BallonDartManager.h"
#include "games/arcade/balloon_darts/BalloonId.h"
#include "games/arcade/balloon_darts/DartTapZone.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "shell/PlaySound.h"

namespace mh {

namespace {

Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

}  // namespace

void DartController::OnMouseDown() {
  // A decided level takes no more darts: a stopped one tapped again would fly on and could
  // still count towards a win after the loss.
  if (BallonDartManager* manager = BallonDartManager::Instance(); manager && !manager->OutcomeOpen()) return;
  isMoving = true;
  if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source1, sound->ArrowShoot, true);
  startPosition = Flat(transform().position());
  FlashFiredDart(gameObject());
}

void DartController::Update() {
  if (!isMoving) return;
  transform().Translate(Vec3::Up() * (speed * world().deltaTime()));
  // With the default 10 units at 10 units per second a flight lasts about one second.
  if ((Flat(transform().position()) - startPosition).Magnitude() < maxTravelDistance) return;
  isMoving = false;
  if (BallonDartManager* manager = BallonDartManager::Instance()) manager->CheckComplete();
  world().Destroy(&gameObject());
}

void DartController::OnTriggerEnter2D(Collider2D& other) {
  auto* balloon = other.gameObject().GetComponent<BalloonId>();
  if (!balloon) return;
  if (balloon->id == targetBalloonID) {
    balloon->PopIt();
    world().Destroy(&balloon->gameObject(), BalloonId::kRemoveAfter);
    return;
  }
  // Clearing the flag keeps Update from reaching CheckComplete, so this flight is not counted as
  // completed.
  isMoving = false;
  if (BallonDartManager* manager = BallonDartManager::Instance()) manager->ReportLoss();
}

}  // namespace mh
