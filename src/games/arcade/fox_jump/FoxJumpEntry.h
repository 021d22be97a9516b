#pragma once
// The hub catalogue entry of this game: driver settings, level template and bot.
#include "hub/GameEntry.h"

namespace mh {

GameEntry FoxJumpEntry();

}  // namespace mh
