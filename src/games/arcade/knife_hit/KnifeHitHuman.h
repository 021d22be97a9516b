#pragma once
// How the human player model plays knife hit (throw when the gap is timed to arrive at the bottom), from what is drawn
// only.
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> KnifeHitHuman();

}  // namespace mh
