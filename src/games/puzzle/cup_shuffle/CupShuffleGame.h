#pragma once
// The shell game: a ball is shown under one of three cups, the cup covers it, the cups are
// swapped pair by pair and dealt onto the three slots, and the player taps the cup that
// hides the ball. A wrong tap loses at once; three right taps in a row win, every turn
// after the first shuffling faster.
#include <vector>

#include "platform/core/World.h"

namespace mh {

class CupShuffleGame : public Component {
 public:
  // World heights of a cup covering the ball and of a raised cup.
  static constexpr float kDownY = -1.93f;
  static constexpr float kUpY = 0.5f;
  static constexpr float kFastShuffleSpeed = 0.3f;  // the later turns' pace at level 1
  // After a wrong guess the ball shows through its cup, as fast as the tapped cup rises.
  static constexpr float kShowBallTime = 0.5f;

  // Settings (level data).
  std::vector<Ref<GameObject>> cupPositions;  // the three slots
  std::vector<Ref<GameObject>> cups;          // index i names a cup, not a slot
  Ref<GameObject> ball;
  float shuffleTime = 3;
  float shuffleSpeed = 0.5f;
  // The swap pace of the second and later turns; higher levels shuffle faster.
  float fastShuffleSpeed = kFastShuffleSpeed;

  // State.
  int ballCupIndex = 0;
  bool isShuffling = false;
  std::vector<int> availablePositions;
  int maxCounter = 3;
  int counter = 0;

  void Start() override;

  void SetupCupButtons();
  void OnCupClick(int cupIndex);
  void ShuffleCups();
  void StopShuffle();
  void SwapCupPositions(GameObject& cupA, GameObject& cupB);

  // True from the moment the dealt cups stand on their slots until a tap is judged; a
  // verdict closes it for good. Taps outside it are refused, so a guess is always made on
  // cups at rest and the driver hears exactly one outcome.
  bool AcceptsTaps() const { return awaitingGuess_; }

 private:
  Routine Opening();
  Routine NextTurn();
  void StartSwapping();
  void CupDealt();
  GameObject* Cup(int index) const;

  bool awaitingGuess_ = false;
  int cupsInFlight_ = 0;
};

}  // namespace mh
