#include "games/common/TapWhenReadyHuman.h"

#include <algorithm>

#include "games/common/SteadyTapBot.h"

namespace mh {

namespace {

class TapWhenReady : public human::HumanStrategy {
 public:
  explicit TapWhenReady(std::function<bool(const human::Perception&)> ready) : ready_(std::move(ready)) {}

  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    const bool ready = ready_(seen);
    const bool wasReady = wasReady_;
    wasReady_ = ready;
    if (!player.idle() || !ready) return;
    // A game that has just become ready is answered a reaction later; one that stays ready is
    // tapped in a rhythm, as fast as the finger goes, with no reaction between the taps.
    if (wasReady && lastTap_ >= 0)
      player.TapAt(SteadyTapBot::kTapPoint, std::max(player.now(), lastTap_ + 1 / player.params().maxTapsPerSecond));
    else
      player.Tap(SteadyTapBot::kTapPoint);
    lastTap_ = player.now();
  }

 private:
  std::function<bool(const human::Perception&)> ready_;
  bool wasReady_ = false;
  double lastTap_ = -1;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> TapWhenReadyHuman(std::function<bool(const human::Perception&)> ready) {
  return std::make_unique<TapWhenReady>(std::move(ready));
}

}  // namespace mh
