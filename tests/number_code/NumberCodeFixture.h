#pragma once
// The moving number code in the real hub: started from its card at a chosen stored level,
// with helpers to press the keypad's keys on the screen.
#include <string>

#include "games/puzzle/number_code/MovingNumberGame.h"
#include "games/puzzle/number_code/NumberCodeEntry.h"
#include "games/puzzle/number_code/NumberCodeLevels.h"
#include "hub/GameInitializer.h"
#include "hub/PlayerPrefController.h"
#include "support/HubFixture.h"

namespace mhtest {

class NumberCodeFixture : public HubFixture {
 public:
  // Stored levels of the first bus and the first scramble template.
  static constexpr int kBusLevel = 1;
  static constexpr int kScrambleLevel = 2;

  void SetUp() override { StartHub({mh::NumberCodeEntry()}); }

  // Starts the game at a stored level and runs its first frame.
  void PlayLevel(int level) {
    mh::PlayerPrefController::SetGameLevel("Decrypt", level);
    std::size_t starts = Lines("analytics", "game_decrypt_start").size();
    if (!played_)
      ASSERT_TRUE(Press(mh::content::CardButtonName(mh::GameType::Decrypt)));
    else
      hub().PlayGame(mh::GameType::Decrypt);
    played_ = true;
    ASSERT_TRUE(RunUntil([&] { return Lines("analytics", "game_decrypt_start").size() > starts; }, 8));
    ASSERT_TRUE(RunUntil([&] { return Game() && !Game()->targetSequence.empty(); }, 1));
  }
  // Runs until the code has hidden and the keys take digits.
  void WaitForKeypad() {
    ASSERT_TRUE(RunUntil([&] { return Game()->keypadOpen(); }, 15));
  }
  mh::MovingNumberGame* Game() const {
    auto* driver = mh::GameManager::Instance()->currentGame.get();
    auto* level = driver ? driver->prevLevel.get() : nullptr;
    return level ? level->GetComponent<mh::MovingNumberGame>() : nullptr;
  }
  mh::GameObject& Level() const { return *mh::GameManager::Instance()->currentGame->prevLevel.get(); }
  // A tap on a key on the screen; the button reacts on the release a frame later.
  void PressKey(const std::string& name) {
    mh::Transform* key = Level().transform.Find(name);
    ASSERT_NE(key, nullptr) << name;
    sim.pointer().Tap(key->gameObject().GetComponent<mh::RectTransform>()->WorldRect().center());
    sim.Step();
    sim.Step();
  }
  void Type(const std::string& digits) {
    for (char d : digits) PressKey(mh::number_code::KeyName(d - '0'));
  }
  // The entry slots as the player sees them, an empty slot as '_'.
  std::string Slots() const {
    std::string out;
    for (auto& slot : Game()->userDigitTexts) out += slot->text.empty() ? "_" : slot->text;
    return out;
  }
  std::string Shown() const {
    std::string out;
    for (auto& label : Game()->movingDigitTexts) out += label->text;
    return out;
  }
  // The code with its last digit changed.
  std::string WrongCode() const {
    std::string code = Game()->TargetText();
    code.back() = code.back() == '9' ? '0' : static_cast<char>(code.back() + 1);
    return code;
  }
  int Results() const { return static_cast<int>(Lines("result").size()); }

 private:
  bool played_ = false;
};

}  // namespace mhtest
