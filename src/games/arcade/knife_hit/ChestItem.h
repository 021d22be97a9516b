#pragma once
// Holds an animator for scene data that wants one at hand; it has no behaviour.
#include "platform/core/Component.h"
#include "platform/render/Animator.h"

namespace mh {

class ChestItem : public Component {
 public:
  Ref<Animator> mAni;
};

}  // namespace mh
