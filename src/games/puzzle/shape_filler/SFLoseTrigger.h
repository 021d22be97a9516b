#pragma once
// A lose zone outside the shape: any 2D collider entering its trigger loses the level,
// unless it has been won already.
#include "platform/core/Component.h"

namespace mh {

class SFLoseTrigger : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace mh
