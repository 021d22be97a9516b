#pragma once
// How the human player model plays fox jump (jump as the next brick comes at the fox, a learnt moment before it
// arrives), from what is drawn only.
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> FoxJumpHuman();

}  // namespace mh
