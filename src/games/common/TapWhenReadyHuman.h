#pragma once
// The human model's way with the one-button games: tap the play area whenever the screen shows
// that the game takes a tap (each game says how that looks), as fast as a finger allows.
#include <functional>
#include <memory>

#include "hub/human/HumanStrategy.h"

namespace mh {

// `ready` reads the drawn frame: true when a tap now would count.
std::unique_ptr<human::HumanStrategy> TapWhenReadyHuman(std::function<bool(const human::Perception&)> ready);

}  // namespace mh
