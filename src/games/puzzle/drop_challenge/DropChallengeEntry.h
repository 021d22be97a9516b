#pragma once
// The hub catalogue entry of the drop challenge: driver settings, level templates and bot.
#include "hub/GameEntry.h"

namespace mh {

GameEntry DropChallengeEntry();

}  // namespace mh
