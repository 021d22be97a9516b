#pragma once
// The ball chooser of the ball run: on its first frame it previews a random ball with its
// ground and sky; the player's pick then shows that ball's theme, hides the chooser and
// starts the run.
#include <vector>

#include "platform/core/Component.h"

namespace mh {

class BallController;
class MaterialSlots;

class BallSelectionManager : public Component {
 public:
  // Settings (scene data), one entry per ball.
  std::vector<Ref<GameObject>> balls;
  std::vector<Color> groundMaterials;
  std::vector<Color> skyboxMaterials;  // the sky: the run camera's background
  Ref<MaterialSlots> groundRenderer;
  Ref<GameObject> hallowenBg;
  Ref<BallController> ballController;

  // State.
  bool isStart = false;

  void Start() override;
  // The chooser's buttons call it with their ball's index.
  void SelectBall(int ballIndex);
};

}  // namespace mh
