#pragma once
// How the human player model plays link objects (trace a path through every tile of one colour), from what is drawn
// only.
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> LinkObjectsHuman();

}  // namespace mh
