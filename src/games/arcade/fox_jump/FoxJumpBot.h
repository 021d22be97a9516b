#pragma once
// Plays fox jump by reading the bricks: it taps the start prompt, then jumps as late as is
// safe before the next brick at the fox's height would reach it, so that the fox is down
// again as early as possible for the one after.
#include "hub/GameBot.h"
#include "platform/core/Object.h"

namespace mh {

class FoxJumpManager;
class FoxController;

class FoxJumpBot : public GameBot {
 public:
  // The bot stops jumping once the score reaches stopAtScore (0: never), so that a
  // simulated run ends in the lose panel like any other game.
  explicit FoxJumpBot(int stopAtScore = kStopAtScore) : stopAtScore_(stopAtScore) {}
  static constexpr int kStopAtScore = 35;

  void Update(BotContext& context) override;

  // Seconds until the nearest moving brick at the fox's height meets its side; negative
  // when no such brick comes.
  static float SecondsToSideHit(const FoxJumpManager& manager, const FoxController& fox);
  // How long before that moment the bot taps: the fox must be clear of the brick's top when
  // it arrives, with a frame or two to spare for the tap to be read.
  static float JumpLead(const FoxController& fox, float gravity);

 private:
  int stopAtScore_;
  double nextStartTap_ = 0;
  Ref<FoxJumpManager> manager_;  // found once: the tower makes a search of the level slow
  Ref<FoxController> fox_;
};

}  // namespace mh
