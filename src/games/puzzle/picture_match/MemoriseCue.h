#pragma once
// "Memorise!" over the board while the dealt faces are all shown, before they turn down. It
// only reads the board; the deal and its timings do not know it is there.
#include "platform/core/World.h"

namespace mh {

class MemoriseCue : public Component {
 public:
  Ref<GameObject> cue;
  void LateUpdate() override;
};

}  // namespace mh
