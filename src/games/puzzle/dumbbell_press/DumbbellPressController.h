#pragma once
// The dumbbell press: every tap is a short burst of effort that fills the bar, and the bar
// drains while the player does not tap. The dumbbell's height and the lifter's stretch
// follow the bar; a full bar wins. The game never loses by itself: the countdown does.
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

class DumbbellPressController : public Component {
 public:
  // Settings (level data).
  Ref<GameObject> dumbbell;  // its world y follows the bar
  Ref<GameObject> body;      // its local y scale follows the bar, 1 to 1.1
  Ref<Image> progressBar;    // its fill amount is the game's progress
  float moveSpeed = 2;       // fill per second while pressing
  float decaySpeed = 0.5f;   // fill per second while not pressing
  float minY = 0;            // dumbbell height at an empty bar
  float maxY = 5;            // dumbbell height at a full bar
  float pressWait = 0.075f;  // how long one tap counts as pressing

  // State.
  bool isPressing = false;
  bool hasWon = false;
  RoutineHandle pressingRoutine;

  void Start() override;
  void Update() override;

  // The bar's fill, 0 without a bar.
  float Progress() const;

 private:
  Routine SetPressingFalseWithDelay();
  void UpdateProgressBar();
  void UpdateDumbbellPosition();
  void CheckWinCondition();
};

}  // namespace mh
