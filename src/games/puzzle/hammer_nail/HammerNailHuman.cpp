#include "games/puzzle/hammer_nail/HammerNailHuman.h"

#include <cmath>
#include <optional>

#include "games/common/TapWhenReadyHuman.h"

namespace mh {

std::unique_ptr<human::HumanStrategy> HammerNailHuman() {
  // The hammer as first drawn is the hammer at rest; a swing moves it away and back.
  auto rest = std::make_shared<std::optional<Rect>>();
  return TapWhenReadyHuman([rest](const human::Perception& seen) {
    const human::Seen* hammer = seen.First("Hammer");
    if (!hammer || !seen.First("Nail")) return false;
    if (!*rest) *rest = hammer->bounds;
    const Rect& r = **rest;
    return std::fabs(hammer->bounds.yMax - r.yMax) < 4 && std::fabs(hammer->bounds.xMin - r.xMin) < 4;
  });
}

}  // namespace mh
