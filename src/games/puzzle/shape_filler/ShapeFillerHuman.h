#pragma once
// How the human player model plays shape filler (tap a dispenser when its balls will land in the shape), from what is
// drawn only.
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> ShapeFillerHuman();

}  // namespace mh
