#pragma once
// The human player model as a bot: each frame it sees what is drawn, lets the game's strategy
// plan, and moves the finger as the shared player allows.
#include <memory>

#include "hub/GameBot.h"
#include "hub/human/HumanStrategy.h"

namespace mh::human {

class HumanBot : public GameBot {
 public:
  HumanBot(std::unique_ptr<HumanStrategy> strategy, HumanParams params, std::uint64_t seed)
      : strategy_(std::move(strategy)), player_(params, seed) {}
  void Update(BotContext& context) override;

 private:
  std::unique_ptr<HumanStrategy> strategy_;
  HumanPlayer player_;
};

}  // namespace mh::human
