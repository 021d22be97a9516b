#pragma once
// How the human player model plays balloon darts (work out an order in which each dart meets only its own balloons,
// then fire), from what is drawn only.
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> BalloonDartsHuman();

}  // namespace mh
