#pragma once
// Plays the shape filler by reading the level: it taps a dispenser's button when a piece
// dropped now will pass the shape's rim inside its walls (a gliding shape is followed to
// where it will be), the fullest dispenser first, at a human pace.
#include "hub/GameBot.h"

namespace mh {

class ShapeFillerBot : public GameBot {
 public:
  static constexpr double kPauseSeconds = 0.4;  // at least this long between two taps

  void Update(BotContext& context) override;

 private:
  double tappedAt_ = -1;
};

}  // namespace mh
