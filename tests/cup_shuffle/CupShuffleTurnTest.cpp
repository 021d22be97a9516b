// The turns of a won game, watched frame by frame through the real hub: swaps, dealing,
// the ball's ride with its cup, the faster later turns and the win on the third right tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CupShuffleFixture.h"
#include "hub/WinPanel.h"

namespace mhtest {
namespace {

using mh::CupShuffleGame;

float Distance(mh::Vec3 a, mh::Vec3 b) { return (a - b).Magnitude(); }

class CupShuffleTurns : public CupShuffleFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CupShuffleTurns, SwapDealAndTheBallKeepsItsCupUntilTheThirdRightTapWins) {
  StartGame(static_cast<std::uint64_t>(GetParam()));
  mh::PlaySound& sound = *mh::PlaySound::Instance();
  EXPECT_EQ(sound.source1->clip, sound.ballHideInCup) << "the ball is shown with its sound";
  EXPECT_NEAR(cup(game()->ballCupIndex).transform.position().y, CupShuffleGame::kUpY, 1e-4);
  const mh::GameObject* firstBallCup = nullptr;
  for (int turn = 1; turn <= 3; ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    TurnRecord r = WatchTurn();
    ASSERT_GT(r.dealtAt, 0) << "the cups were never dealt";
    const float speed = turn == 1 ? 0.5f : CupShuffleGame::kFastShuffleSpeed;
    EXPECT_FLOAT_EQ(r.speed, speed);

    // Swaps back to back, one every shuffleSpeed, for shuffleTime (3 s).
    const std::size_t n = r.swapTimes.size();
    if (turn == 1)
      EXPECT_TRUE(n == 6 || n == 7) << n << " swaps";
    else
      EXPECT_TRUE(n == 10 || n == 11) << n << " swaps";
    for (std::size_t k = 1; k < n; ++k) EXPECT_NEAR(r.swapTimes[k] - r.swapTimes[k - 1], speed, 0.021) << "swap " << k;

    // Each swap moves two different cups, which trade places; the third stands still.
    // (A position read in the frame of a swap may still miss the last frame of the
    // previous move, a hundredth of a unit.)
    for (std::size_t k = 0; k + 1 < n; ++k) {
      std::vector<int> moved;
      for (std::size_t i = 0; i < 3; ++i) {
        float d = Distance(r.atSwap[k + 1][i], r.atSwap[k][i]);
        if (d > 1)
          moved.push_back(static_cast<int>(i));
        else
          EXPECT_LT(d, 0.05f) << "cup " << i << " in swap " << k + 1;
      }
      ASSERT_EQ(moved.size(), 2u) << "swap " << k + 1 << " did not move a pair of cups";
      auto a = static_cast<std::size_t>(moved[0]), b = static_cast<std::size_t>(moved[1]);
      EXPECT_LT(Distance(r.atSwap[k + 1][a], r.atSwap[k][b]), 0.1f) << "swap " << k + 1;
      EXPECT_LT(Distance(r.atSwap[k + 1][b], r.atSwap[k][a]), 0.1f) << "swap " << k + 1;
    }

    // The dealing glide takes one move and leaves exactly one cup on every slot.
    EXPECT_NEAR(r.dealtAt - r.stopAt, speed, 0.03);
    Cups slots = Slots();
    for (const mh::Vec3& slot : slots) {
      int on = 0;
      for (const mh::Vec3& c : r.dealt) on += Distance(c, slot) < 1e-4f ? 1 : 0;
      EXPECT_EQ(on, 1) << "slot at x " << slot.x;
    }

    // The ball rides under the same cup object in every turn.
    EXPECT_TRUE(r.ballRodeItsCup);
    if (turn == 1) firstBallCup = r.ballCupObject;
    EXPECT_EQ(r.ballCupObject, firstBallCup);

    // The right tap: the ball stays on the table while its cup rises.
    const int right = game()->ballCupIndex;
    mh::Vec3 ballAt = ball().transform.position();
    TapCup(right);
    EXPECT_EQ(game()->counter, turn);
    EXPECT_TRUE(sound.source2->isPlaying() && sound.source2->clip == sound.cupOpen);
    EXPECT_EQ(ball().transform.parent(), &game()->transform());
    Run(0.6);
    EXPECT_NEAR(cup(right).transform.position().y, CupShuffleGame::kUpY, 1e-4);
    EXPECT_LT(Distance(ball().transform.position(), ballAt), 1e-4f);
  }

  EXPECT_EQ(Lines("result", "\"outcome\":\"win\"").size(), 1u);
  EXPECT_TRUE(Lines("result", "\"outcome\":\"lose\"").empty());
  EXPECT_EQ(Lines("log", "\"text\":\"You Win! Correct guess.\"").size(), 1u);
  // No fourth shuffle: the cups stay where they are and the win panel opens.
  Run(3.5);
  EXPECT_FALSE(game()->isShuffling);
  EXPECT_FALSE(game()->IsInvoking("ShuffleCups"));
  EXPECT_EQ(Lines("panel", "\"name\":\"win\"").size(), 1u);
  // No countdown: the stars are those of a flawless run, and the panel says why.
  EXPECT_EQ(mh::GameManager::Instance()->winPanel->rewardStar, 3);
  EXPECT_EQ(world.Find("StarsEarned")->GetComponent<mh::Text>()->text, "Found the ball every time");
}

INSTANTIATE_TEST_SUITE_P(Seeds, CupShuffleTurns, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace mhtest
