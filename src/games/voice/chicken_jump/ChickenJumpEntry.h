#pragma once
// The hub catalogue entry of Chicken Jump: driver settings, level template and bot.
#include "hub/GameEntry.h"

namespace mh {

GameEntry ChickenJumpEntry();

}  // namespace mh
