#pragma once
// The level templates of the odd-colour game (a grid each, growing from 2 x 2 to 7 x 7 with
// a smaller colour difference) and their win pictures.
#include <string>
#include <vector>

#include "platform/core/Prefab.h"

namespace mh::odd_colour {

struct GridSpec {
  const char* name;
  int size;           // tiles per row and per column
  float colorOffset;  // the odd tile's largest change per channel in the first round
  bool roundTiles;
  const char* winPicture;
};

const std::vector<GridSpec>& Grids();
std::vector<Prefab> LevelTemplates();
std::vector<std::string> WinPictures();  // one per template, same order

}  // namespace mh::odd_colour
