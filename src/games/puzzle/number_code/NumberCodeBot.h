#pragma once
// Plays the moving number code: it reads the code off the bus or the arrived sign, then
// types it on the keypad one key at a time, tapping each key on the screen.
#include <string>

#include "hub/GameBot.h"

namespace mh {

class NumberCodeBot : public GameBot {
 public:
  static constexpr double kKeySeconds = 0.3;  // between two key taps

  void Update(BotContext& context) override;

 private:
  std::string code_;  // as read off the screen
  double nextAt_ = -1;
};

}  // namespace mh
