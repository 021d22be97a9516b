#pragma once
// Plays the odd-colour game: once the grid has grown in, it finds the tile whose colour
// differs from the others and taps it on the screen.
#include "hub/GameBot.h"

namespace mh {

class ColorManager;

class OddColourBot : public GameBot {
 public:
  static constexpr double kLookSeconds = 0.25;  // a look at the grown grid before the tap

  void Update(BotContext& context) override;
  // The tile whose colour none of the others shares, or -1 when the colours cannot tell.
  static int OddTileByColour(const ColorManager& game);

 private:
  double readyAt_ = -1;
};

}  // namespace mh
