#pragma once
// How the human player model plays knife slicer (a cut whenever the knife is up and has moved on): from what is drawn
// only.
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> KnifeSlicerHuman();

}  // namespace mh
