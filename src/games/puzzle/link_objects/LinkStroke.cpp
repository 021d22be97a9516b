/*
 * Tries every node as the start and extends each path link by link, so the stroke returned is the
 * first in start and link order.
 */
#include "games/puzzle/link_objects/LinkStroke.h"

namespace mh::link_objects {

namespace {

// Needs a path that is not empty and whose nodes are marked in used. On failure both are restored,
// so the next neighbour is tried from the same state.
bool Extend(const std::vector<std::vector<int>>& links, std::vector<int>& path, std::vector<bool>& used) {
  if (path.size() == links.size()) return true;
  for (int next : links[static_cast<std::size_t>(path.back())]) {
    if (used[static_cast<std::size_t>(next)]) continue;
    used[static_cast<std::size_t>(next)] = true;
    path.push_back(next);
    if (Extend(links, path, used)) return true;
    path.pop_back();
    used[static_cast<std::size_t>(next)] = false;
  }
  return false;
}

}  // namespace

std::vector<int> FindStroke(const std::vector<std::vector<int>>& links) {
  const int n = static_cast<int>(links.size());
  for (int start = 0; start < n; ++start) {
    std::vector<int> path{start};
    std::vector<bool> used(static_cast<std::size_t>(n), false);
    used[static_cast<std::size_t>(start)] = true;
    if (Extend(links, path, used)) return path;
  }
  return {};
}

}  // namespace mh::link_objects
