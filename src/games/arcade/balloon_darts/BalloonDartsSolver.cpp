/*
 * Reduces the puzzle to geometry followed by a search. BalloonsOnPath works out which balloons
 * each dart sweeps over, which doesn't change as others pop, so FiringOrder computes it once per
 * dart. The search then tracks fired darts and popped balloons as flags and backtracks when no
 * remaining dart has a clear path. FreeShots answers the simpler question for the untouched board.
 */
#include "games/arcade/balloon_darts/BalloonDartsSolver.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace mh::balloon_darts {

namespace {

// Holds references to the caller's lists, so it must not outlive them. A fired dart has popped its
// whole path, so the set of fired darts alone fixes which balloons are gone; that is why deadEnds
// needs no record of the order or of the balloons.
struct Search {
  const std::vector<Shot>& shots;
  std::vector<std::vector<int>> paths;
  const std::vector<Target>& balloons;
  std::set<std::vector<bool>> deadEnds;  // sets of fired darts known to lead nowhere

  bool Clear(int shot, const std::vector<bool>& popped) const {
    for (int b : paths[static_cast<std::size_t>(shot)])
      if (!popped[static_cast<std::size_t>(b)] &&
          balloons[static_cast<std::size_t>(b)].number != shots[static_cast<std::size_t>(shot)].number)
        return false;
    return true;
  }

  // On success the three lists hold the full solution; on failure they are back as they were on
  // entry, which the caller's loop depends on.
  bool Run(std::vector<bool>& fired, std::vector<bool>& popped, std::vector<int>& order) {
    if (order.size() == shots.size()) return true;
    if (deadEnds.count(fired)) return false;
    for (int s = 0; s < static_cast<int>(shots.size()); ++s) {
      if (fired[static_cast<std::size_t>(s)] || !Clear(s, popped)) continue;
      // A clear path holds only balloons already popped or of the dart's own number.
      std::vector<bool> before = popped;
      // Some of these may have been popped by an earlier dart. Undoing the step therefore restores
      // the saved copy; clearing the flags along this path would bring those balloons back.
      for (int b : paths[static_cast<std::size_t>(s)]) popped[static_cast<std::size_t>(b)] = true;
      fired[static_cast<std::size_t>(s)] = true;
      order.push_back(s);
      if (Run(fired, popped, order)) return true;
      order.pop_back();
      fired[static_cast<std::size_t>(s)] = false;
      popped = std::move(before);
    }
    // Recorded after every remaining dart has failed. If firing 1 then 2 leads nowhere, trying 2
    // then 1 stops at once.
    deadEnds.insert(fired);
    return false;
  }
};

}  // namespace

std::vector<int> BalloonsOnPath(const Shot& shot, const std::vector<Target>& balloons) {
  std::vector<std::pair<float, int>> hits;
  for (int i = 0; i < static_cast<int>(balloons.size()); ++i) {
    const Target& b = balloons[static_cast<std::size_t>(i)];
    Vec2 rel = b.centre - shot.start;
    // Splits the offset into distance along the flight and distance to the side. For a dart at (0,
    // -6) flying up and a balloon at (0, -2), along is 4 and across is 0.
    float along = rel.x * shot.dir.x + rel.y * shot.dir.y;
    float across = std::fabs(rel.x * shot.dir.y - rel.y * shot.dir.x);
    // With the level's colliders across must stay below 0.22 + 0.42 = 0.64, and along between
    // -1.07 and 11.07 for a travel of 10. A balloon that just touches the edge doesn't count.
    bool within = across < shot.halfWidth + b.radius && along > -shot.halfLength - b.radius &&
                  along < shot.travel + shot.halfLength + b.radius;
    if (within) hits.emplace_back(along, i);
  }
  // Pairs compare by distance first and then by index, so equal distances still give a fixed
  // order.
  std::sort(hits.begin(), hits.end());
  std::vector<int> out;
  for (auto& h : hits) out.push_back(h.second);
  return out;
}

// Without darts the result is an empty order, not nullopt. Darts are tried by rising index, so the
// same level gives the same order each time.
std::optional<std::vector<int>> FiringOrder(const std::vector<Shot>& shots, const std::vector<Target>& balloons) {
  Search search{shots, {}, balloons, {}};
  for (const Shot& s : shots) search.paths.push_back(BalloonsOnPath(s, balloons));
  std::vector<bool> fired(shots.size(), false), popped(balloons.size(), false);
  std::vector<int> order;
  if (!search.Run(fired, popped, order)) return std::nullopt;
  return order;
}

// Nothing has been popped yet, so the numbers alone decide; a dart with no balloon on its path is
// free too.
std::vector<int> FreeShots(const std::vector<Shot>& shots, const std::vector<Target>& balloons) {
  std::vector<int> out;
  for (int s = 0; s < static_cast<int>(shots.size()); ++s) {
    bool clear = true;
    for (int b : BalloonsOnPath(shots[static_cast<std::size_t>(s)], balloons))
      clear = clear && balloons[static_cast<std::size_t>(b)].number == shots[static_cast<std::size_t>(s)].number;
    if (clear) out.push_back(s);
  }
  return out;
}

}  // namespace mh::balloon_darts
