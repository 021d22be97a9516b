#pragma once
// Plays hammer and nail as a keen player: taps steadily, each time a swing has landed.
#include "games/common/SteadyTapBot.h"

namespace mh {

class HammerNailBot : public SteadyTapBot {
 protected:
  bool TakesTap(GameObject& level) const override;
};

}  // namespace mh
