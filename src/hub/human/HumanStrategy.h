#pragma once
// A game's way of playing for the human player model: it looks at the drawn frame and plans the
// finger's moves on the shared player (reaction, tap rate, aim and release errors). A strategy
// keeps only what a person could remember of earlier frames.
#include <functional>
#include <memory>

#include "hub/human/HumanPlayer.h"
#include "hub/human/Perception.h"

namespace mh::human {

class HumanStrategy {
 public:
  virtual ~HumanStrategy() = default;
  // Called once per displayed frame while the level is being played.
  virtual void Look(const Perception& seen, HumanPlayer& player) = 0;
};

using HumanFactory = std::function<std::unique_ptr<HumanStrategy>()>;

}  // namespace mh::human
