#pragma once
// Turns a tap on a cup's collider into a call of the game's OnCupClick.
#include "platform/core/World.h"

namespace mh {

class CupShuffleGame;

class CupClickHandler : public Component {
 public:
  int cupIndex = 0;
  Ref<CupShuffleGame> game;

  void Initialize(int index, CupShuffleGame* gameReference);
  void OnMouseDown() override;
};

}  // namespace mh
