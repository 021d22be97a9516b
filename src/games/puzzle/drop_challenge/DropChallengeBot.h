#pragma once
// Plays the drop challenge by reading the level: it waits until the last dropped object has
// found its partner, picks where the next one belongs (its number's target, or the top of
// the pile on it), and taps when the carrier will let it fall there.
#include "hub/GameBot.h"

namespace mh {

class DropChallege;
class DropChallengeId;

class DropChallengeBot : public GameBot {
 public:
  static constexpr double kPauseSeconds = 0.3;  // at least this long between two taps

  void Update(BotContext& context) override;

  // Where the carrier's first object is released if the tap is read in the next frame.
  static float ReleaseX(const DropChallege& carrier, float frameSeconds);

 private:
  double tappedAt_ = -1;
};

}  // namespace mh
