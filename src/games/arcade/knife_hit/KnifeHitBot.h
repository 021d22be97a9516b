#pragma once
// Plays knife hit by reading the level: it spreads the knives evenly round the trunk and
// throws when the spot the waiting knife will strike is one of the free places.
#include "hub/GameBot.h"
#include "platform/core/Object.h"

namespace mh {

class Knife;

class KnifeHitBot : public GameBot {
 public:
  void Update(BotContext& context) override;

  // Where on the trunk (degrees in the trunk's own frame) a knife thrown now strikes.
  static float PredictedStrikeAngle(const Knife& knife, float trunkAngle, float spinPerFrame, float frameSeconds,
                                    float stepSeconds);

 private:
  Ref<Knife> thrown_;
  Ref<Knife> waiting_;
};

}  // namespace mh
