/*
 * Due finger moves are performed first, so whatever the strategy plans waits for a later frame.
 */
#include "hub/human/HumanBot.h"

namespace mh::human {

void HumanBot::Update(BotContext& context) {
  const double now = context.world.realtime();
  player_.Update(context, now);
  if (strategy_) strategy_->Look(Perception::Of(context.world), player_);
}

}  // namespace mh::human
