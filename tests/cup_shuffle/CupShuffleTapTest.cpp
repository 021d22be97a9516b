// Which taps the game takes: none while the cups move or after the verdict, one guess a
// turn on cups at rest; and what a wrong guess shows and says.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CupShuffleFixture.h"
#include "hub/LosePanel.h"

namespace mhtest {
namespace {

using mh::CupShuffleGame;

// Drives real levels through the fixture and taps the cups in the windows where a tap must count
// for nothing, then makes the guesses that do count. ExpectRefused notes the score, results, ball
// parent and cup heights, taps, and compares; the two waiting helpers bring the game to the next
// window. ExpectRefused itself uses up three frames and 0.6 s of game time, so the steps around it
// depend on that length.
class CupShuffleTaps : public CupShuffleFixture {
 protected:
  // Taps every cup, one frame each, and checks that nothing was judged: no point, no
  // result, no cupOpen, the ball where it hangs, and no lowered cup rising.
  void ExpectRefused(const std::string& window) {
    SCOPED_TRACE(window);
    CupShuffleGame& g = *game();
    int counter = g.counter;
    std::size_t results = Lines("result").size();
    const mh::Transform* ballParent = ball().transform.parent();
    bool down[3];
    // Only cups that start low are checked later; one already raised may rightly stay up or come
    // down.
    for (int i = 0; i < 3; ++i) down[i] = cup(i).transform.position().y < CupShuffleGame::kDownY + 0.5f;
    mh::AudioSource* source2 = mh::PlaySound::Instance()->source2.get();
    bool wasPlaying = source2->isPlaying();
    float last = source2->time();
    for (int i = 0; i < 3; ++i) {
      TapCup(i);
      // A new sound shows as silence turning into playing, or as the play time jumping back. One
      // still running from an earlier right guess does neither.
      EXPECT_FALSE(source2->isPlaying() && (!wasPlaying || source2->time() < last)) << "cupOpen played for cup " << i;
      wasPlaying = source2->isPlaying();
      last = source2->time();
      EXPECT_EQ(ball().transform.parent(), ballParent) << "cup " << i;
    }
    // Gives a wrongly accepted tap time to lift its cup, since a rise hardly shows in the frame of
    // the tap.
    Run(0.6);
    EXPECT_EQ(g.counter, counter);
    EXPECT_EQ(Lines("result").size(), results);
    for (int i = 0; i < 3; ++i) {
      if (!down[i]) continue;
      EXPECT_LT(cup(i).transform.position().y, CupShuffleGame::kDownY + 0.5f) << "cup " << i << " rose";
    }
  }
  void RunUntilShuffling(bool on) {
    ASSERT_TRUE(RunUntil([&] { return game()->isShuffling == on; }, 6));
  }
  void RunUntilDealt() {
    ASSERT_TRUE(RunUntil([&] { return game()->AcceptsTaps(); }, 6));
  }
};

TEST_F(CupShuffleTaps, OnlyOneGuessPerTurnOnCupsAtRestIsJudged) {
  StartGame(11);
  ExpectRefused("opening second, the ball's cup up");
  RunUntilShuffling(true);
  ExpectRefused("covering");
  Run(1.5);
  ASSERT_TRUE(game()->isShuffling);
  ExpectRefused("swapping, turn 1");
  RunUntilShuffling(false);
  // The shuffle flag drops before the cups have glided to their slots, so it alone does not mean
  // that taps are taken.
  ASSERT_FALSE(game()->AcceptsTaps());
  ExpectRefused("dealing glide");
  // Each pass first makes the guess of the turn before, so the counter reads 1 when turn is 2; the
  // third guess follows the loop.
  for (int turn = 2; turn <= 3; ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    RunUntilDealt();
    TapCup(game()->ballCupIndex);
    ASSERT_EQ(game()->counter, turn - 1);
    Run(0.6);  // the right cup is up, the next turn waits 1.5 s
    // The check ends about 1.2 s after the guess, still inside the pause.
    ExpectRefused("pause after a right guess");
    RunUntilShuffling(true);
    Run(1);
    ExpectRefused("swapping at 0.3 s");
  }
  RunUntilDealt();
  TapCup(game()->ballCupIndex);
  ASSERT_EQ(Lines("result", "\"outcome\":\"win\"").size(), 1u);
  Run(0.6);
  ExpectRefused("after the win");
  EXPECT_TRUE(Lines("result", "\"outcome\":\"lose\"").empty());
}

TEST_F(CupShuffleTaps, AWrongTapLosesAtOnceShowsTheEmptyCupAndNamesTheBallsCupFromOne) {
  StartGame(5);
  std::set<int> ballCups;
  // An attempt adds at most one cup, so at least three run and the wrong guess falls in turns 1, 2
  // and 3.
  for (int attempt = 0; attempt < 12 && ballCups.size() < 3; ++attempt) {
    const int wrongTurn = attempt % 3 + 1;
    SCOPED_TRACE("attempt " + std::to_string(attempt) + ", wrong in turn " + std::to_string(wrongTurn));
    for (int turn = 1; turn < wrongTurn; ++turn) {
      RunUntilDealt();
      TapCup(game()->ballCupIndex);
    }
    RunUntilDealt();
    CupShuffleGame* g = game();
    const int ballCup = g->ballCupIndex;
    // The offset is 1 or 2, so this is never the ball's cup: ball cup 2 in attempt 1 gives (2 + 1
    // + 1) % 3 = 1.
    const int wrong = (ballCup + 1 + attempt % 2) % 3;
    ballCups.insert(ballCup);
    mh::Vec3 ballAt = ball().transform.position();
    // Results pile up over the attempts, so the loss is checked as one more than before.
    std::size_t losses = Lines("result", "\"outcome\":\"lose\"").size();
    TapCup(wrong);
    EXPECT_EQ(Lines("result", "\"outcome\":\"lose\"").size(), losses + 1);
    std::string said = "You Lose! The ball was under cup " + std::to_string(ballCup + 1);
    auto lines = Lines("log", "You Lose!");
    ASSERT_EQ(lines.size(), losses + 1);
    EXPECT_NE(lines.back().find("\"text\":\"" + said + "\"}"), std::string::npos) << lines.back();
    EXPECT_EQ(ball().transform.parent(), &g->transform());
    Run(0.6);
    EXPECT_NEAR(cup(wrong).transform.position().y, CupShuffleGame::kUpY, 1e-4) << "the empty cup rises";
    EXPECT_NEAR(cup(ballCup).transform.position().y, CupShuffleGame::kDownY, 1e-4) << "the ball's cup stays down";
    EXPECT_LT((ball().transform.position() - ballAt).Magnitude(), 1e-4f);
    ExpectRefused("after the loss");
    ASSERT_TRUE(RunUntil([&] { return hub().losePanel->gameObject().activeInHierarchy(); }, 3));
    ASSERT_TRUE(Press(mh::content::kTryAgainButton));
    // The old level's pointer is only compared here, to tell the new level from it.
    WaitForNewLevel(g);
  }
  EXPECT_EQ(ballCups.size(), 3u) << "every cup once hid the ball";
  EXPECT_TRUE(Lines("result", "\"outcome\":\"win\"").empty());
}

}  // namespace
}  // namespace mhtest
