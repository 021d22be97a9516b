#pragma once
// How the human player model plays line wrap (hold, watch the line grow, let go when it will match the outline), from
// what is drawn only.
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> LineWrapHuman();

}  // namespace mh
