#pragma once
// The balloon-darts levels as tables of darts (centre, direction, number) and balloons
// (centre, number), and the templates built from them. The sizes below are the pieces'
// colliders, also read by the solver's tests.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Prefab.h"

namespace mh::balloon_darts {

inline constexpr Vec2 kDartCollider{0.44f, 1.3f};
inline constexpr float kBalloonRadius = 0.42f;

struct DartSpot {
  Vec2 at;
  float angle;  // degrees from straight up, counter-clockwise (90 points left)
  int number;
};

struct BalloonSpot {
  Vec2 at;
  int number;
};

struct Layout {
  std::vector<DartSpot> darts;
  std::vector<BalloonSpot> balloons;
};

// In order of difficulty: more darts, then paths that cross, then chains of darts that
// must go in one order.
const std::vector<Layout>& Layouts();
std::vector<Prefab> LevelTemplates();
std::vector<std::string> WinPictures();
// The burst pictures, balloon number k at k - 1.
std::vector<std::string> BurstPictures();

}  // namespace mh::balloon_darts
