#pragma once
// Plays balloon darts by reading the level: it measures every dart's path and every
// balloon from the scene, searches an order in which no dart meets a foreign balloon, and
// taps the darts in that order, one flight at a time.
#include <vector>

#include "games/arcade/balloon_darts/BalloonDartsSolver.h"
#include "hub/GameBot.h"
#include "platform/core/Object.h"

namespace mh {

class DartController;
class GameObject;

class BalloonDartsBot : public GameBot {
 public:
  void Update(BotContext& context) override;

  // The level's darts and balloons as the solver sees them.
  static void ReadLevel(const GameObject& level, std::vector<Ref<DartController>>& darts,
                        std::vector<balloon_darts::Shot>& shots, std::vector<balloon_darts::Target>& balloons);

 private:
  bool planned_ = false;
  std::vector<Ref<DartController>> queue_;  // the darts still to fire, in order
  Ref<DartController> current_;             // tapped, until it has flown its distance
  double nextTap_ = 0;
};

}  // namespace mh
