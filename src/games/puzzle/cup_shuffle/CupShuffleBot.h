#pragma once
// Plays the shell game: follows the ball (it reads which cup holds it) and, once the dealt
// cups stand still, taps that cup after a short look.
#include "hub/GameBot.h"

namespace mh {

class CupShuffleBot : public GameBot {
 public:
  static constexpr double kLookSeconds = 0.3;
  static constexpr double kRetrySeconds = 0.5;  // a tap that was not taken is repeated

  void Update(BotContext& context) override;

 private:
  double readyAt_ = -1;
  double tappedAt_ = -1;
};

}  // namespace mh
