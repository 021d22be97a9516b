#pragma once
// Plays the knife slicer as a keen player: taps steadily, each time the knife is back up and
// a chop would cut a new piece off.
#include "games/common/SteadyTapBot.h"

namespace mh {

class KnifeSlicerBot : public SteadyTapBot {
 protected:
  bool TakesTap(GameObject& level) const override;
};

}  // namespace mh
