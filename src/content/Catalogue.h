#pragma once
// The hub's games: the card of each game type that has a mini-game, and the driver
// settings of the games that exist (their templates, flags, countdown and description).
#include <functional>
#include <string>
#include <vector>

#include "hub/GameBot.h"
#include "hub/GameEntry.h"
#include "hub/GameInitializer.h"
#include "hub/GameType.h"
#include "platform/core/Math.h"

namespace mh::content {

struct CardInfo {
  GameType type;
  std::string title;
  std::string picture;  // sprite name
  Color accent;
};

// The seventeen cards, in hub order.
const std::vector<CardInfo>& Cards();
const CardInfo* CardFor(GameType type);

// The drivers of the games that exist, in catalogue order.
std::vector<GameEntry> ShippedCatalogue();

}  // namespace mh::content
