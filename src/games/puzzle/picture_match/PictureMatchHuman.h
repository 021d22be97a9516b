#pragma once
// How the human player model plays picture match (turn cards, remember faces, forget some), from what is drawn only.
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> PictureMatchHuman();

}  // namespace mh
