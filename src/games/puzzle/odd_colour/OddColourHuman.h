#pragma once
// How the human player model plays odd colour (search the board for the tile that differs, as far as the eye can tell),
// from what is drawn only.
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> OddColourHuman();

}  // namespace mh
