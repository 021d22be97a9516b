#pragma once
// One balloon and its number. Popping shows its burst picture, plays the blast and shrinks
// it away; its collider goes at once, so a popped balloon stops no later dart.
#include "platform/core/Component.h"

namespace mh {

class BalloonId : public Component {
 public:
  int id = 1;  // from 1

  static constexpr float kRemoveAfter = 1.0f;  // seconds from the pop to the object's removal

  void PopIt();
  bool popped() const { return popped_; }

 private:
  bool popped_ = false;
};

}  // namespace mh
