#pragma once
// Marks its own object to survive scene loads (no uniqueness check: every load of a scene
// holding one adds another surviving copy).
#include "platform/core/World.h"

namespace mh {

class DontDestroy : public Component {
 public:
  void Awake() override { gameObject().DontDestroyOnLoad(); }
};

}  // namespace mh
