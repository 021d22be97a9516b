#pragma once
// Plays fruit catching by dragging: it keeps the finger down and each frame picks where to
// hold the basket, so that the earliest fruit it can still reach falls into it while no
// obstacle does on the way there (the basket's easing is modelled, not assumed away).
#include "hub/GameBot.h"
#include "platform/render/Camera.h"

namespace mh {

class FruitCatchingBot : public GameBot {
 public:
  // Once the score reaches stopAtScore (0: never) the bot goes for the next obstacle, so that
  // a simulated run ends in the lose panel like any other game.
  explicit FruitCatchingBot(int stopAtScore = kStopAtScore) : stopAtScore_(stopAtScore) {}
  static constexpr int kStopAtScore = 60;

  void Update(BotContext& context) override;

 private:
  Ref<Camera> camera_;
  int stopAtScore_;
};

}  // namespace mh
