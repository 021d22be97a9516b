#pragma once
// The level templates of the shell game (one per cup colour) and their win pictures.
#include <string>
#include <vector>

#include "platform/core/Prefab.h"

namespace mh {

std::vector<Prefab> CupShuffleLevels();
std::vector<std::string> CupShuffleWinSprites();  // one per template, same order

}  // namespace mh
