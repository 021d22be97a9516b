#pragma once
// The hub catalogue entry of fruit catching: driver settings, the level template and bot.
#include "hub/GameEntry.h"

namespace mh {

GameEntry FruitCatchingEntry();

}  // namespace mh
