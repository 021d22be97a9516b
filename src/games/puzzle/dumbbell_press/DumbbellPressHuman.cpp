#include "games/puzzle/dumbbell_press/DumbbellPressHuman.h"

#include "games/common/TapWhenReadyHuman.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> DumbbellPressHuman() {
  // The skill is speed: tap while the dumbbell is on screen.
  return TapWhenReadyHuman([](const human::Perception& seen) { return seen.First("Dumbbell") != nullptr; });
}

}  // namespace mh
