#pragma once
// One mini-game of the hub catalogue: the type its driver runs, the driver's scene values
// (level templates, flags, countdown, description, win pictures), its bot and its human model.
#include <functional>

#include "hub/GameBot.h"
#include "hub/GameInitializer.h"
#include "hub/GameType.h"
#include "hub/human/HumanStrategy.h"

namespace mh {

struct GameEntry {
  GameType type = GameType::RandomChallenge;
  std::function<void(GameInitializer&)> configure;
  BotFactory bot;
  // How the human player model plays it (none: the game is not modelled).
  human::HumanFactory human;
  // Levels with authored settings (the level report plays these); 0 for an endless game.
  int authoredLevels = 0;
};

}  // namespace mh
