#pragma once
// How the human player model plays chicken jump by touch (no microphone): it chooses Touch on
// the mode panel, holds to walk and lets go and presses again to hop what comes, from what is
// drawn only.
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> ChickenJumpHuman();

}  // namespace mh
