#include "games/puzzle/line_wrap/LineWrapBot.h"

#include <algorithm>

#include "games/puzzle/line_wrap/SmoothLineWrap.h"
#include "hub/GameInitializer.h"

namespace mh {

namespace {
constexpr Vec2 kPressAt{540, 600};  // away from the overlay's buttons
}  // namespace

float LineWrapBot::LengthFor(const SmoothLineWrap& game, float percent) {
  return game.totalShapeLength * percent / 100;
}

void LineWrapBot::Update(BotContext& context) {
  GameObject* level = context.driver.prevLevel.get();
  SmoothLineWrap* game = level ? level->GetComponentInChildren<SmoothLineWrap>() : nullptr;
  if (!game || game->isComplete || released_) return;
  double now = context.world.time();
  if (readyAt_ < 0) readyAt_ = now + kLookSeconds;
  if (now < readyAt_) return;
  if (!pressed_) {
    context.holdScreen(kPressAt);
    pressed_ = true;
    return;
  }
  if (!game->isDrawing) {
    // The press is on its way; one that was not taken is lifted and made again.
    if (++waitedFrames_ > kPressFrames) {
      context.releaseScreen();
      pressed_ = false;
      waitedFrames_ = 0;
    }
    return;
  }
  const float dt = context.world.deltaTime();
  const float aim = LengthFor(*game, kAimPercent);
  // Let go now if one more held frame would overshoot the aim by more than it falls short now.
  if (game->drawnLength + game->drawSpeed * dt / 2 >= aim) {
    context.releaseScreen();
    released_ = true;
  }
}

}  // namespace mh
