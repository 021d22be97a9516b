/*
 * Waits until the code is shown, reads it from the labels once, then at each interval compares the
 * entry with it and taps one key. It does nothing more once the entry has been judged.
 */
#include "games/puzzle/number_code/NumberCodeBot.h"

#include "games/puzzle/number_code/MovingNumberGame.h"
#include "games/puzzle/number_code/NumberCodeLevels.h"
#include "hub/GameInitializer.h"

namespace mh {

namespace {

std::string ReadCode(const MovingNumberGame& game) {
  std::string out;
  for (std::size_t i = 0; i < game.userDigitTexts.size() && i < game.movingDigitTexts.size(); ++i)
    if (const Text* label = game.movingDigitTexts[i].get()) out += label->text;
  return out;
}

}  // namespace

void NumberCodeBot::Update(BotContext& context) {
  GameObject* level = context.driver.prevLevel.get();
  MovingNumberGame* game = level ? level->GetComponent<MovingNumberGame>() : nullptr;
  if (!game || game->judged() || !game->codeShown()) return;
  double now = context.world.time();
  // An empty code_ means it has not been read yet; the first tap comes a full interval after the
  // reading.
  if (code_.empty()) {
    code_ = ReadCode(*game);
    nextAt_ = now + kKeySeconds;
  }
  if (now < nextAt_) return;
  nextAt_ = now + kKeySeconds;
  const std::string& typed = game->userInput;
  // A typed prefix that went wrong (a missed or doubled tap) is taken back first.
  bool onTrack = typed.size() < code_.size() && code_.compare(0, typed.size(), typed) == 0;
  // With the code 472, an entry of 4 leads to key 7, while 48 leads to backspace.
  std::string key = onTrack ? number_code::KeyName(code_[typed.size()] - '0') : number_code::kBackspaceKey;
  // The key is looked up by the name BuildKeypad gave it; if none is found, this turn passes
  // without a tap.
  if (Transform* button = level->transform.Find(key))
    if (auto* rect = button->gameObject().GetComponent<RectTransform>()) context.tapScreen(rect->WorldRect().center());
}

}  // namespace mh
