#pragma once
// How the human player model plays ball run by touch (and a voice course with no microphone,
// which plays by holding): it picks a ball, then holds to hover over each wall and lets go to
// roll under each beam, judging heights and distances from the drawn sizes only.
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> BallRunHuman();

}  // namespace mh
