#pragma once
// How the human player model plays cup shuffle (follow the ball's cup through the shuffle, frame by frame), from what
// is drawn only.
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> CupShuffleHuman();

}  // namespace mh
