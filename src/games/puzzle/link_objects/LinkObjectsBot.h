#pragma once
// Plays the link puzzle: it finds a group that one stroke covers, then presses on the
// stroke's first object and drags the finger from object to object before letting go.
#include <vector>

#include "hub/GameBot.h"

namespace mh {

class LinkObjects;

class LinkObjectsBot : public GameBot {
 public:
  static constexpr int kStepsPerLink = 3;  // drag frames from one object to the next

  void Update(BotContext& context) override;

 private:
  void Plan(const LinkObjects& game, const GameObject& level);

  std::vector<Vec3> waypoints_;  // world points, the first pressed, the rest dragged through
  std::size_t next_ = 0;
  bool planned_ = false;
  bool released_ = false;
};

}  // namespace mh
