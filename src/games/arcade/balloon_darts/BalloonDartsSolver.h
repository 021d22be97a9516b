#pragma once
// Finds an order to fire a level's darts in: a dart may go once every balloon of another
// number on its path has been popped, and it pops the balloons of its own number it passes.
// Works on plain shapes, so the bot can read them from the scene and the tests from the
// authored tables.
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace mh::balloon_darts {

struct Shot {
  Vec2 start;                           // the dart's centre before it flies
  Vec2 dir;                             // unit direction of flight
  float halfLength = 0, halfWidth = 0;  // the dart's collider
  float travel = 0;                     // distance its centre flies
  int number = 0;
};

struct Target {
  Vec2 centre;
  float radius = 0;
  int number = 0;
};

// The balloons (indices) the dart's collider sweeps over on its flight, nearest first.
std::vector<int> BalloonsOnPath(const Shot& shot, const std::vector<Target>& balloons);

// A firing order (indices into shots), found by a depth-first search over the darts still
// to fire; none when no order clears every path.
std::optional<std::vector<int>> FiringOrder(const std::vector<Shot>& shots, const std::vector<Target>& balloons);

// The darts that can be fired first (their paths hold no foreign balloon).
std::vector<int> FreeShots(const std::vector<Shot>& shots, const std::vector<Target>& balloons);

}  // namespace mh::balloon_darts
