#pragma once
// How the human player model plays number code (read the code once it holds still, type it from memory), from what is
// drawn only.
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> NumberCodeHuman();

}  // namespace mh
