#pragma once
// Finds one stroke through every member of a group: a path that visits each node of a
// small graph exactly once (depth-first search with backtracking). Used by the bot and by
// the check that every authored level can be won.
#include <vector>

namespace mh::link_objects {

// `links[i]` lists the nodes node i may be joined to. Returns the nodes in stroke order, or
// an empty list when no stroke covers them all.
std::vector<int> FindStroke(const std::vector<std::vector<int>>& links);

}  // namespace mh::link_objects
