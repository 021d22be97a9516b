#pragma once
// Marks a panel as modal: while its object is on, the world behind it takes no pointer input
// (the panel's own buttons still do). Result panels, the loading overlay and the no-network
// panel carry one.
#include "platform/core/World.h"

namespace mh {

class ModalCover : public Component {
 public:
  void OnEnable() override { world().AddPointerCover(1); }
  void OnDisable() override { world().AddPointerCover(-1); }
};

}  // namespace mh
