#pragma once
// The finish of the voice course, whose ball has no win of its own: the first touch of the
// voice ball reports the win to the current game a second later (as the touch ball does)
// and tells the course's BallGameController.
#include "platform/core/Component.h"

namespace mh {

class BallGameController;

class WinGate : public Component {
 public:
  Ref<BallGameController> counter;

  void OnCollisionEnter(const Collision& collision) override;

 private:
  Routine ReportWin();
  bool reached_ = false;
};

}  // namespace mh
