/*
 * Runs one round of showing, hiding and judging a code. Start draws the digits, then MoveBus or
 * MoveAndShuffle shows them; both end in HideCode, which opens the keypad. Physical keys and the
 * on-screen keypad share the same handlers, which edit userInput, and Judge runs when its length
 * equals the code's. judged_ then closes the handlers, and after a wrong entry ShowAnswer swaps in
 * the code.
 */
#include "games/puzzle/number_code/MovingNumberGame.h"

#include "games/common/GameOutcome.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "shell/PlaySound.h"

namespace mh {

namespace {

// The members are passed as pointers so that no field is read before the instance is known to
// exist.
void Sfx(Ref<AudioSource> PlaySound::*source, AudioClipPtr PlaySound::*clip) {
  if (auto* sound = PlaySound::Instance()) sound->PlaySfx(sound->*source, sound->*clip, true);
}

Vec3 PositionOf(const Ref<GameObject>& g) { return g ? g->transform.position() : Vec3{}; }

}  // namespace

void MovingNumberGame::Start() {
  // Must come first: MoveBus shows the sequence at once.
  GenerateTargetSequence();
  if (isObjectMoving)
    MoveBus();
  else
    StartCoroutine(MoveAndShuffle());
  UpdateUserInputDisplay();
}

// One digit per entry slot, each drawn on its own, so digits can repeat.
void MovingNumberGame::GenerateTargetSequence() {
  targetSequence.clear();
  for (std::size_t i = 0; i < userDigitTexts.size(); ++i) targetSequence.push_back(Random::Range(0, 10));
}

// Text rather than a number, so leading zeros count: 0, 4, 7 gives "047".
std::string MovingNumberGame::TargetText() const {
  std::string out;
  for (int d : targetSequence) out += std::to_string(d);
  return out;
}

// Null when there are no labels or the first has no parent; MoveAndShuffle then skips the movement
// but still shows the code.
GameObject* MovingNumberGame::Sign() const {
  if (movingDigitTexts.empty() || !movingDigitTexts.front()) return nullptr;
  Transform* parent = movingDigitTexts.front()->transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

void MovingNumberGame::ShowCode() {
  for (std::size_t i = 0; i < targetSequence.size() && i < movingDigitTexts.size(); ++i)
    if (Text* label = movingDigitTexts[i].get()) label->text = std::to_string(targetSequence[i]);
  codeShown_ = true;
}

void MovingNumberGame::HideCode() {
  static const std::string hidden(1, '?');
  for (auto& ref : movingDigitTexts)
    if (Text* label = ref.get()) label->text = hidden;
  keypadOpen_ = true;
}

// The tween's callback holds a Ref and checks it, so it does nothing if the game is gone by then.
// Without a bus the code hides at once, since otherwise the keypad would never open.
void MovingNumberGame::MoveBus() {
  ShowCode();
  Sfx(&PlaySound::source1, &PlaySound::busDrive);
  Ref<MovingNumberGame> self(this);
  if (GameObject* bus = movingObj.get())
    tween::Move(bus->transform, PositionOf(endPoint), moveDuration).OnComplete([self] {
      if (auto* game = self.get()) game->HideCode();
    });
  else
    HideCode();
}

Routine MovingNumberGame::MoveAndShuffle() {
  GameObject* sign = Sign();
  if (sign) sign->transform.SetPosition(PositionOf(startPoint));
  moveTimer = 0;
  while (moveTimer < moveDuration) {
    // The sign is looked up again after each wait, as it may have gone meanwhile. The loop
    // condition keeps moveDuration above zero here, so the division never meets a zero.
    if ((sign = Sign()))
      sign->transform.SetPosition(
          Vec3::Lerp(PositionOf(startPoint), PositionOf(endPoint), mathf::Clamp01(moveTimer / moveDuration)));
    for (auto& ref : movingDigitTexts)
      if (Text* label = ref.get()) label->text = std::to_string(Random::Range(0, 10));
    // One frame's time per step, whatever the wait: the slide's length follows the frame rate.
    moveTimer += Time::deltaTime();
    co_await Wait(shuffleInterval);
  }
  // The last step stops a frame short of the end; the sign settles there with the code.
  if ((sign = Sign())) sign->transform.SetPosition(PositionOf(endPoint));
  Sfx(&PlaySound::source3, &PlaySound::numberHide);
  // At the default 0.6 s per digit, a code of four stays up for 2.4 s.
  ShowCode();
  // Read it while it shows: the keys take nothing until it hides.
  co_await Wait(showSecondsPerDigit * static_cast<float>(targetSequence.size()));
  HideCode();
}

void MovingNumberGame::Update() {
  for (int digit = 0; digit <= 9; ++digit)
    if (Input::GetKeyDown(DigitKey(digit))) OnNumberButtonClicked(digit);
  if (Input::GetKeyDown(Key::Backspace)) OnBackspaceClicked();
}

// The range check matters because '0' + number must give a single digit character.
void MovingNumberGame::OnNumberButtonClicked(int number) {
  // The keys are buttons over the world: once the level is decided (the countdown too) they are shut.
  if (judged_ || !keypadOpen_ || !game_outcome::Open() || number < 0 || number > 9) return;
  Sfx(&PlaySound::source2, &PlaySound::tapOnNumber);
  if (userInput.size() < userDigitTexts.size()) {
    userInput += static_cast<char>('0' + number);
    UpdateUserInputDisplay();
  }
  if (userInput.size() == targetSequence.size()) Judge();
}

void MovingNumberGame::Judge() {
  judged_ = true;
  if (userInput == TargetText()) {
    if (!isObjectMoving) {
      Sfx(&PlaySound::source1, &PlaySound::gateOpen);
      if (GameObject* door = jailDoor.get())
        tween::RotateLocal(door->transform, Quat::AngleAxis(kDoorOpenAngle, Vec3::Up()), kDoorOpenTime);
    }
    game_outcome::ReportWin();
    Log::Debug("You win!");
  } else {
    ColourEntry(kWrongColour);
    game_outcome::ReportLoss("Wrong code: the right one is shown");
    Log::Debug("You fail!");
    StartCoroutine(ShowAnswer());
  }
}

Routine MovingNumberGame::ShowAnswer() {
  co_await Wait(kAnswerDelay);
  // Overwriting the entry cannot change the result: Judge has already run, and judged_ blocks
  // another.
  userInput = TargetText();
  UpdateUserInputDisplay();
  ColourEntry(kAnswerColour);
}

void MovingNumberGame::ColourEntry(Color colour) {
  for (auto& ref : userDigitTexts)
    if (Text* slot = ref.get()) slot->color = colour;
}

void MovingNumberGame::OnBackspaceClicked() {
  if (judged_ || !keypadOpen_ || !game_outcome::Open() || userInput.empty()) return;
  userInput.pop_back();
  UpdateUserInputDisplay();
}

// Slots past the end of the entry are blanked, which is how a digit taken back disappears.
void MovingNumberGame::UpdateUserInputDisplay() {
  for (std::size_t i = 0; i < userDigitTexts.size(); ++i)
    if (Text* slot = userDigitTexts[i].get()) slot->text = i < userInput.size() ? std::string(1, userInput[i]) : "";
}

}  // namespace mh
