#include "games/common/SteadyTapBot.h"

#include "hub/GameInitializer.h"

namespace mh {

void SteadyTapBot::Update(BotContext& context) {
  GameObject* level = context.driver.prevLevel.get();
  if (!level) return;
  double now = context.world.time();
  // The small allowance keeps float rounding of the frame clock from skipping a frame.
  if (lastTap_ >= 0 && now - lastTap_ < kMinGapSeconds - 1e-6) return;
  if (!TakesTap(*level)) return;
  context.tapScreen(kTapPoint);
  lastTap_ = now;
}

}  // namespace mh
