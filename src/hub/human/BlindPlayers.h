#pragma once
// Players who do not look, to show that no level past the first is won without a decision: one
// taps the screen's centre steadily, one taps the largest object drawn. They share the human
// player's hand (reaction, tap rate, aim).
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh::human {

std::unique_ptr<HumanStrategy> BlindCentre();
std::unique_ptr<HumanStrategy> BlindLargest();

}  // namespace mh::human
