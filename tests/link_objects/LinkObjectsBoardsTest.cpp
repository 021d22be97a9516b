// The authored boards, from their data: each can be won with one stroke, none gives a win
// for free, and they grow.
#include <gtest/gtest.h>

#include <map>

#include "games/puzzle/link_objects/LinkObjects.h"
#include "games/puzzle/link_objects/LinkObjectsLevels.h"
#include "games/puzzle/link_objects/LinkStroke.h"

using namespace mh;

namespace {

// Per group: the number of members and whether one stroke covers them.
std::map<int, std::pair<int, bool>> Groups(const link_objects::Board& board) {
  std::map<int, std::vector<Vec3>> members;
  for (const auto& cell : link_objects::CellsOf(board)) members[cell.group].push_back(cell.position);
  std::map<int, std::pair<int, bool>> out;
  for (auto& [group, at] : members) {
    std::vector<std::vector<int>> links(at.size());
    for (std::size_t i = 0; i < at.size(); ++i)
      for (std::size_t j = 0; j < at.size(); ++j)
        if (i != j && LinkObjects::IsAlignedAndWithinDistance(at[i], at[j], 1.5f))
          links[i].push_back(static_cast<int>(j));
    std::vector<int> stroke = link_objects::FindStroke(links);
    out[group] = {static_cast<int>(at.size()), stroke.size() == at.size()};
  }
  return out;
}

TEST(LinkObjectsBoards, EveryBoardHasAStrokeNoFreeWinAndTheyGrow) {
  const auto& boards = link_objects::Boards();
  ASSERT_GE(boards.size(), 10u);
  int previousLargest = 0, previousObjects = 0;
  for (std::size_t i = 0; i < boards.size(); ++i) {
    SCOPED_TRACE(boards[i].name);
    int solvable = 0, largest = 0, objects = 0;
    for (auto& [group, info] : Groups(boards[i])) {
      auto [size, covered] = info;
      EXPECT_GE(size, 4) << "group " << group << " is too small to be a puzzle";
      objects += size;
      if (covered) {
        ++solvable;
        largest = std::max(largest, size);
      }
    }
    EXPECT_EQ(solvable, 1) << "exactly one group can be linked in one stroke";
    EXPECT_GT(largest, previousLargest) << "the stroke grows";
    EXPECT_GE(objects, previousObjects);
    if (i >= 1) {
      EXPECT_GE(Groups(boards[i]).size(), 2u) << "decoys from the second board on";
    }
    previousLargest = largest;
    previousObjects = objects;
  }
}

TEST(LinkObjectsBoards, TheStrokeFinderCoversPathsAndRefusesBranches) {
  // A path 0-1-2-3 listed out of order, a star with three arms, and one lone node.
  EXPECT_EQ(link_objects::FindStroke({{2}, {3}, {0, 3}, {2, 1}}).size(), 4u);
  EXPECT_TRUE(link_objects::FindStroke({{1, 2, 3}, {0}, {0}, {0}}).empty());
  EXPECT_EQ(link_objects::FindStroke({{}}), std::vector<int>{0});
}

}  // namespace
