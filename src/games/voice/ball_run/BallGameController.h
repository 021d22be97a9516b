#pragma once
// Counts completed ball levels on its own: a second after GameComplete it shows winObj and
// stores "ballLevels" plus one.
#include "platform/core/Component.h"

namespace mh {

class BallGameController : public Component {
 public:
  static constexpr const char* kLevelsKey = "ballLevels";

  Ref<GameObject> winObj;

  void GameComplete();

 private:
  Routine ShowWin();
};

}  // namespace mh
