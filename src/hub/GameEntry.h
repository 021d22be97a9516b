#pragma once
// One mini-game of the hub catalogue: the type its driver runs, the driver's scene values
// (level templates, flags, countdown, description, win pictures) and its bot.
#include <functional>

#include "hub/GameBot.h"
#include "hub/GameInitializer.h"
#include "hub/GameType.h"

namespace mh {

struct GameEntry {
  GameType type = GameType::RandomChallenge;
  std::function<void(GameInitializer&)> configure;
  BotFactory bot;
};

}  // namespace mh
