#include "games/common/TapWhenReadyHuman.h"

#include "games/common/SteadyTapBot.h"

namespace mh {

namespace {

class TapWhenReady : public human::HumanStrategy {
 public:
  explicit TapWhenReady(std::function<bool(const human::Perception&)> ready) : ready_(std::move(ready)) {}

  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    // The player answers what the screen showed one reaction ago: a tap is planned when the
    // game is seen ready, and the next only after that tap has landed.
    if (!player.idle()) return;
    if (ready_(seen)) player.Tap(SteadyTapBot::kTapPoint);
  }

 private:
  std::function<bool(const human::Perception&)> ready_;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> TapWhenReadyHuman(std::function<bool(const human::Perception&)> ready) {
  return std::make_unique<TapWhenReady>(std::move(ready));
}

}  // namespace mh
