#pragma once
// Plays the dumbbell press as a keen player: taps steadily until the bar is full.
#include "games/common/SteadyTapBot.h"

namespace mh {

class DumbbellPressBot : public SteadyTapBot {
 protected:
  bool TakesTap(GameObject& level) const override;
};

}  // namespace mh
