#pragma once
// A bot for the tapping games: taps the middle of the play area at a steady human rate, at
// most eight taps a second, whenever its game would take the tap.
#include "hub/GameBot.h"

namespace mh {

class SteadyTapBot : public GameBot {
 public:
  static constexpr double kMinGapSeconds = 0.125;  // eight taps a second at most
  static constexpr Vec2 kTapPoint{540, 700};       // canvas pixels, clear of the overlay

  void Update(BotContext& context) final;

 protected:
  // The game in this level takes a tap now (it is not between moves and not done).
  virtual bool TakesTap(GameObject& level) const = 0;

 private:
  double lastTap_ = -1;
};

}  // namespace mh
