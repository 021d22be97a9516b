#pragma once
// The moving number code: a code of random digits is shown on something that moves, and the
// player types it from memory on the keypad. Bus mode paints the code on a bus that drives
// away; scramble mode slides a sign in while its digits flicker, then shows the code for a
// while (longer for a longer code), and a right entry opens the jail door. The code hides
// before the keypad takes a key: once the bus has gone, or once the sign's show is over. The entry is judged on the key
// that fills its last slot; a wrong entry stays up in red, then the code itself takes its place in green, before the
// lose panel.
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

class MovingNumberGame : public Component {
 public:
  static constexpr float kDoorOpenAngle = -135;  // about the vertical axis
  static constexpr float kDoorOpenTime = 0.5f;
  static constexpr float kAnswerDelay = 0.5f;  // the wrong entry alone, then the code
  static constexpr Color kWrongColour = Color{0.85f, 0.16f, 0.16f, 1};
  static constexpr Color kAnswerColour = Color{0.0f, 0.62f, 0.35f, 1};

  // Settings (level data).
  Ref<GameObject> startPoint;
  Ref<GameObject> endPoint;
  Ref<GameObject> movingObj;  // the bus
  float moveDuration = 2;
  float shuffleInterval = 0.1f;
  float showSecondsPerDigit = 0.6f;         // scramble mode: how long the settled sign shows each digit
  std::vector<Ref<Text>> movingDigitTexts;  // in scramble mode their parent is the sign
  std::vector<Ref<Text>> userDigitTexts;    // the entry slots: as many as the code has digits
  Ref<GameObject> jailDoor;
  bool isObjectMoving = false;  // bus mode

  // State.
  std::vector<int> targetSequence;
  std::string userInput;
  float moveTimer = 0;

  void Start() override;
  // On a desktop the digit keys type as the on-screen keys do, and Backspace takes one back.
  void Update() override;

  // Keypad handlers.
  void OnNumberButtonClicked(int number);
  void OnBackspaceClicked();

  void GenerateTargetSequence();
  // The code as typed: its digits one after another.
  std::string TargetText() const;
  // True once the real code is on the moving object (at once in bus mode).
  bool codeShown() const { return codeShown_; }
  // True once an entry has been judged: the keypad is then shut for the rest of the level.
  bool judged() const { return judged_; }
  // True once the code has been hidden: only then do the keys take a digit.
  bool keypadOpen() const { return keypadOpen_; }

 private:
  void MoveBus();
  Routine MoveAndShuffle();
  void ShowCode();
  void HideCode();
  void UpdateUserInputDisplay();
  void Judge();
  Routine ShowAnswer();
  void ColourEntry(Color colour);
  GameObject* Sign() const;

  bool codeShown_ = false;
  bool judged_ = false;
  bool keypadOpen_ = false;
};

}  // namespace mh
