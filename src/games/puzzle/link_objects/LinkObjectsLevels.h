#pragma once
// The level templates of the link puzzle: boards written as rows of group digits ('.' an
// empty cell), growing from one five-object group to a fifteen-object path among three
// decoy groups that no single stroke can cover. Each level also has its win picture.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Prefab.h"

namespace mh::link_objects {

inline constexpr float kCellSpacing = 1.2f;  // neighbours within the 1.5 reach, diagonals beyond it

struct Board {
  const char* name;
  std::vector<std::string> rows;  // top row first
  const char* winPicture;
};

const std::vector<Board>& Boards();
std::vector<Prefab> LevelTemplates();
std::vector<std::string> WinPictures();  // one per template, same order

struct Cell {
  int group;
  Vec3 position;  // world, with the level at the origin
};
// The objects a board places, row by row.
std::vector<Cell> CellsOf(const Board& board);

}  // namespace mh::link_objects
