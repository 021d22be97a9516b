#pragma once
// How the human player model plays hammer and nail (tap whenever the hammer is back at rest): from what is drawn only.
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> HammerNailHuman();

}  // namespace mh
