/*
 * Waits until the game accepts taps, looks for 0.3 s, then taps the ball's cup, again every 0.5 s
 * while taps are still accepted.
 */
#include "games/puzzle/cup_shuffle/CupShuffleBot.h"

#include "games/puzzle/cup_shuffle/CupShuffleGame.h"
#include "hub/GameInitializer.h"

namespace mh {

void CupShuffleBot::Update(BotContext& context) {
  GameObject* level = context.driver.prevLevel.get();
  CupShuffleGame* game = level ? level->GetComponent<CupShuffleGame>() : nullptr;
  if (!game || !game->AcceptsTaps()) {
    // Clearing both times gives the next round its own look delay and an immediate first tap after
    // it.
    readyAt_ = tappedAt_ = -1;
    return;
  }
  double now = context.world.time();
  if (readyAt_ < 0) readyAt_ = now + kLookSeconds;
  if (now < readyAt_) return;
  if (tappedAt_ >= 0 && now < tappedAt_ + kRetrySeconds) return;
  if (game->ballCupIndex < 0 || game->ballCupIndex >= static_cast<int>(game->cups.size())) return;
  if (GameObject* cup = game->cups[static_cast<std::size_t>(game->ballCupIndex)].get()) {
    context.TapWorld(cup->transform.position());
    tappedAt_ = now;
  }
}

}  // namespace mh
