#pragma once
// How the human player model plays drop challenge (time each drop so the crate lands on its number), from what is drawn
// only.
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> DropChallengeHuman();

}  // namespace mh
