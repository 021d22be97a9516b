#pragma once
// The hub catalogue entry of this game: driver settings, level templates and bot.
#include "hub/GameEntry.h"

namespace mh {

GameEntry LinkObjectsEntry();

}  // namespace mh
