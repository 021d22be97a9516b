#pragma once
// The number on a droppable object or a target. Its trigger hears every contact: meeting
// another marker with the same number places it, meeting one with a different number
// loses the level.
#include "platform/core/Component.h"

namespace mh {

class DropChallengeId : public Component {
 public:
  int id = 0;
  bool isRight = false;

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace mh
