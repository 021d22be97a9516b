#pragma once
// How the human player model plays dumbbell press (tap as fast as a finger can): from what is drawn only.
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> DumbbellPressHuman();

}  // namespace mh
