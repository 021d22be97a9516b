#pragma once
// The hub catalogue entry of the shape filler: driver settings, level templates and bot.
#include "hub/GameEntry.h"

namespace mh {

GameEntry ShapeFillerEntry();

}  // namespace mh
