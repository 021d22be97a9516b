#pragma once
// How the human player model plays fruit catching (drag the basket under the next fruit, away from what would end the
// game), from what is drawn only.
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> FruitCatchingHuman();

}  // namespace mh
