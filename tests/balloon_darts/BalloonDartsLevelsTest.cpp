// The authored levels: each one is solvable, from level 3 on the order matters, and the
// levels grow; and the solver's search on small boards where a greedy pick would fail.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "games/arcade/balloon_darts/BalloonDartsLevels.h"
#include "games/arcade/balloon_darts/BalloonDartsSolver.h"

namespace {

using namespace mh::balloon_darts;

void FromLayout(const Layout& layout, std::vector<Shot>& shots, std::vector<Target>& balloons) {
  for (const DartSpot& d : layout.darts) {
    float a = d.angle * mh::kDeg2Rad;
    shots.push_back({d.at, {-std::sin(a), std::cos(a)}, kDartCollider.y / 2, kDartCollider.x / 2, 10, d.number});
  }
  for (const BalloonSpot& b : layout.balloons) balloons.push_back({b.at, kBalloonRadius, b.number});
}

TEST(BalloonDartsLevels, EachIsSolvableTheOrderMattersFromLevelThreeAndEveryBalloonIsOnSomePath) {
  const auto& layouts = Layouts();
  ASSERT_GE(layouts.size(), 8u);
  std::size_t lastDarts = 0;
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    std::vector<Shot> shots;
    std::vector<Target> balloons;
    FromLayout(layouts[i], shots, balloons);
    auto order = FiringOrder(shots, balloons);
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(order->size(), shots.size());
    if (i >= 2) {
      EXPECT_LT(FreeShots(shots, balloons).size(), shots.size()) << "some dart must wait";
    }
    std::set<int> crossed;
    for (const Shot& s : shots)
      for (int b : BalloonsOnPath(s, balloons)) crossed.insert(b);
    EXPECT_EQ(crossed.size(), balloons.size()) << "no balloon is mere decoration";
    EXPECT_GE(shots.size(), lastDarts) << "never fewer darts than the level before";
    lastDarts = shots.size();
  }
}

TEST(BalloonDartsSolver, FindsTheOneOrderOfAChainAndRefusesABoardWithoutOne) {
  // Dart 0 (number 1) up through a 2-balloon; dart 1 (number 2) right through it and a
  // 3-balloon; dart 2 (number 3) up through that one.
  std::vector<Shot> shots = {
      {{0, -5}, {0, 1}, 0.5f, 0.2f, 10, 1}, {{-5, 0}, {1, 0}, 0.5f, 0.2f, 10, 2}, {{3, -5}, {0, 1}, 0.5f, 0.2f, 10, 3}};
  std::vector<Target> balloons = {{{0, 0}, 0.4f, 2}, {{3, 0}, 0.4f, 3}, {{0, 3}, 0.4f, 1}};
  EXPECT_EQ(BalloonsOnPath(shots[0], balloons), (std::vector<int>{0, 2}));
  EXPECT_EQ(BalloonsOnPath(shots[1], balloons), (std::vector<int>{0, 1}));
  EXPECT_EQ(FiringOrder(shots, balloons), (std::vector<int>{2, 1, 0}));
  // Two darts that each wait for the other.
  std::vector<Shot> locked = {shots[0], shots[1]};
  std::vector<Target> crossing = {{{0, 0}, 0.4f, 3}};
  EXPECT_FALSE(FiringOrder(locked, crossing).has_value());
}

}  // namespace
