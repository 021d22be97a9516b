#pragma once
// The hub catalogue entry of this game: driver settings, course templates and bot.
#include "hub/GameEntry.h"

namespace mh {

GameEntry BallRunEntry();

}  // namespace mh
