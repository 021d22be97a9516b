/*
 * Plans one tap per frame at most, and only while a level of this game is in play and neither won
 * nor lost. It predicts when a piece dropped now would reach the shape's rim, asks where the shape
 * will be then, and keeps the dispensers whose pieces would fit. The chosen one is tapped through
 * its on-screen button, so the drop takes the same path as a player's.
 */
#include "games/puzzle/shape_filler/ShapeFillerBot.h"

#include <cmath>

#include "games/common/SlidingBody2D.h"
#include "games/puzzle/shape_filler/SFShapeOutline.h"
#include "games/puzzle/shape_filler/ShapFillerManager.h"
#include "games/puzzle/shape_filler/ShapeFillerLevels.h"
#include "hub/GameInitializer.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/ui/RectTransform.h"

namespace mh {

namespace {

constexpr float kAimMargin = 0.15f;

// The button of a dispenser: the label's parent.
RectTransform* ButtonOf(const ShapeFiller& filler) {
  Text* label = filler.counterText.get();
  Transform* button = label ? label->transform().parent() : nullptr;
  return button ? button->gameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void ShapeFillerBot::Update(BotContext& ctx) {
  ShapFillerManager* manager = ShapFillerManager::Instance();
  GameObject* level = ctx.driver.prevLevel.get();
  // The manager must sit under the driver's current level, or its dispensers could be matched with
  // another level's shape.
  if (!manager || !level || !manager->transform().IsChildOf(level->transform)) return;
  if (manager->isFail || manager->isWin) return;
  double now = ctx.world.time();
  if (tappedAt_ >= 0 && now < tappedAt_ + kPauseSeconds) return;
  auto* shape = level->GetComponentInChildren<SFShapeOutline>();
  if (!shape) return;

  // The tap is pressed next frame and clicks on its release the frame after; then the piece
  // falls from rest to the rim.
  float frame = ctx.world.unscaledDeltaTime() > 0 ? ctx.world.unscaledDeltaTime() : 1.0f / 60;
  float rimY = shape->transform().position().y + shape->rimY();
  // The floor of 0.1 keeps the division below finite when gravity is zero.
  float gravity = std::max(0.1f, std::fabs(Physics2D::gravity().y));
  auto* slide = shape->GetComponent<SlidingBody2D>();
  float room = shape->openingHalfWidth() - shape_filler::kBallRadius - kAimMargin;

  int pick = -1, most = 0;
  for (int i = 0; i < manager->DispenserCount(); ++i) {
    ShapeFiller* filler = manager->Dispenser(i);
    GameObject* point = filler->instaniatePoint.get();
    int left = filler->totalCount - filler->counter;
    // Starting from most = 0 also rules out dispensers with nothing left; on a tie the lower index
    // stays.
    if (filler->isEmpty || !point || left <= most) continue;
    const Vec3 drop = point->transform.position();
    // Two frames of tap delay plus sqrt(2h/g): a 5 unit fall under gravity 10 adds 1 second.
    double arrival = now + 2 * frame + std::sqrt(2 * std::max(0.0f, drop.y - rimY) / gravity);
    float shapeX = slide ? slide->XAt(arrival) : shape->transform().position().x;
    if (std::fabs(drop.x - shapeX) > room) continue;
    pick = i;
    most = left;
  }
  if (pick < 0) return;
  if (RectTransform* button = ButtonOf(*manager->Dispenser(pick))) {
    ctx.tapScreen(button->WorldRect().center());
    // Set only once a tap is sent, so a missing button costs no pause.
    tappedAt_ = now;
  }
}

}  // namespace mh
