// How the cups are drawn while the rules run: two crossing cups keep who is in front and
// stay apart on screen, a raised cup leaves its shadow on the table, a wrong guess shows
// where the ball was, and the rounds of a level are counted on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "CupShuffleFixture.h"
#include "platform/render/RenderList.h"

namespace mhtest {
namespace {

using mh::CupShuffleGame;

struct Drawn {
  std::size_t index = 0;  // place in the frame's draw list: later is in front
  mh::Rect box;
  mh::Color color;
};

class CupShuffleLook : public CupShuffleFixture {
 protected:
  std::optional<Drawn> Find(const mh::RenderList& list, const std::string& source) const {
    for (std::size_t i = 0; i < list.commands.size(); ++i)
      if (list.commands[i].source == source) return Drawn{i, list.commands[i].Bounds(), list.commands[i].color};
    return std::nullopt;
  }
  Drawn Must(const mh::RenderList& list, const std::string& source) const {
    std::optional<Drawn> d = Find(list, source);
    EXPECT_TRUE(d.has_value()) << source << " is not drawn";
    return d.value_or(Drawn{});
  }
  static std::string PictureOf(int i) { return "Cup" + std::to_string(i + 1) + "Picture"; }
  static std::string ShadowOf(int i) { return "Shadow" + std::to_string(i + 1); }
};

TEST_F(CupShuffleLook, TwoCrossingCupsKeepWhoIsInFrontAndNeverMerge) {
  {
    StartGame(3);
    ASSERT_TRUE(RunUntil([&] { return game()->isShuffling; }, 3));
    // Per pair of cups drawn overlapping: which one was in front when the overlap began.
    std::map<std::pair<int, int>, int> front;
    int meetings = 0;
    double end = world.time() + 9;
    while (world.time() < end && !game()->AcceptsTaps()) {
      sim.Step();
      mh::RenderList list = BuildRenderList(world);
      Drawn pic[3];
      for (int i = 0; i < 3; ++i) pic[i] = Must(list, PictureOf(i));
      for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
          bool overlap = pic[a].box.xMin < pic[b].box.xMax && pic[b].box.xMin < pic[a].box.xMax;
          auto key = std::make_pair(a, b);
          if (!overlap) {
            front.erase(key);
            continue;
          }
          int inFront = pic[a].index > pic[b].index ? a : b;
          auto [it, fresh] = front.emplace(key, inFront);
          EXPECT_EQ(it->second, inFront) << "cups " << a + 1 << " and " << b + 1
                                         << " traded places halfway, t=" << world.time();
          // Where they meet, the one in front passes lower or the one behind smaller: the two
          // stay apart on screen.
          if (std::fabs(pic[a].box.center().x - pic[b].box.center().x) < 40) {
            ++meetings;
            int behind = inFront == a ? b : a;
            bool apart = pic[inFront].box.yMin < pic[behind].box.yMin - 15 ||
                         pic[inFront].box.width() > pic[behind].box.width() + 10;
            EXPECT_TRUE(apart) << "cups " << inFront + 1 << " over " << behind + 1 << " at t=" << world.time();
          }
        }
    }
    EXPECT_TRUE(game()->AcceptsTaps());
    EXPECT_GT(meetings, 0) << "no two cups met";
    // At rest the cups stand level again.
    mh::RenderList list = BuildRenderList(world);
    for (int i = 1; i < 3; ++i) EXPECT_NEAR(Must(list, PictureOf(i)).box.yMin, Must(list, PictureOf(0)).box.yMin, 0.5f);
  }
}

TEST_F(CupShuffleLook, ARaisedCupLeavesItsShadowOnTheTable) {
  StartGame(4);
  // The opening: the ball's cup stands raised over the ball.
  const int up = game()->ballCupIndex;
  ASSERT_NEAR(cup(up).transform.position().y, CupShuffleGame::kUpY, 1e-4);
  mh::RenderList list = BuildRenderList(world);
  const int other = (up + 1) % 3;
  Drawn shadow = Must(list, ShadowOf(up));
  Drawn resting = Must(list, ShadowOf(other));
  EXPECT_NEAR(shadow.box.center().y, resting.box.center().y, 0.5f) << "on the table, as a standing cup's";
  EXPECT_NEAR(shadow.box.center().x, cup(up).transform.position().x * 100 + 540, 0.5f) << "under its cup";
  EXPECT_GT(shadow.color.a, 0.05f);
  EXPECT_LT(shadow.box.width(), resting.box.width()) << "smaller under a raised cup";
  EXPECT_GT(Must(list, PictureOf(up)).box.yMin, shadow.box.yMax + 150) << "the cup is well above it";
  EXPECT_LT(Must(list, PictureOf(other)).box.yMin, resting.box.yMax) << "a standing cup stands on it";
  EXPECT_LT(shadow.index, Must(list, "Ball").index) << "the ball lies on it";

  // Lowered, the cup stands on its shadow again.
  ASSERT_TRUE(
      RunUntil([&] { return game()->isShuffling && cup(up).transform.position().y <= CupShuffleGame::kDownY; }, 3));
  Run(0.02);
  list = BuildRenderList(world);
  EXPECT_NEAR(Must(list, ShadowOf(up)).box.width(), resting.box.width(), 2);
}

TEST_F(CupShuffleLook, AfterAWrongGuessTheBallShowsThroughItsCup) {
  StartGame(6);
  ASSERT_TRUE(RunUntil([&] { return game()->AcceptsTaps(); }, 8));
  const int ballCup = game()->ballCupIndex;
  {
    mh::RenderList list = BuildRenderList(world);
    EXPECT_LT(Must(list, "Ball").index, Must(list, PictureOf(ballCup)).index) << "hidden before the guess";
  }
  TapCup((ballCup + 1) % 3);
  ASSERT_EQ(Lines("result", "\"outcome\":\"lose\"").size(), 1u);
  Run(0.6);
  mh::RenderList list = BuildRenderList(world);
  Drawn ballDrawn = Must(list, "Ball");
  Drawn cover = Must(list, PictureOf(ballCup));
  EXPECT_GT(ballDrawn.index, cover.index) << "drawn over the cup that hides it";
  EXPECT_LE(cover.color.a, 0.5f) << "the cup fades";
  EXPECT_TRUE(cover.box.Contains(ballDrawn.box.center())) << "still where it was, in its cup";
  Drawn glow = Must(list, "Glow");
  EXPECT_GT(glow.color.a, 0.9f);
  EXPECT_GT(glow.index, cover.index);
  EXPECT_NEAR(cup(ballCup).transform.position().y, CupShuffleGame::kDownY, 1e-4) << "the ball's cup is not raised";
}

TEST_F(CupShuffleLook, EachRightGuessLightsARoundAndSaysCorrect) {
  StartGame(5);
  auto text = [&](const char* name) { return world.Find(name)->GetComponent<mh::Text>()->text; };
  auto shows = [&](const char* source) { return Find(mh::BuildRenderList(world), source).has_value(); };
  EXPECT_EQ(text("RoundText"), "Round 1/3");
  EXPECT_FALSE(shows("Correct"));
  for (int round = 2; round <= 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(RunUntil([&] { return game()->AcceptsTaps(); }, 8));
    TapCup(game()->ballCupIndex);
    Run(0.1);
    EXPECT_EQ(text("RoundText"), "Round " + std::to_string(round) + "/3");
    EXPECT_TRUE(shows("Correct"));
    EXPECT_EQ(Must(mh::BuildRenderList(world), "Pip" + std::to_string(round - 2)).color.g, 0xB8 / 255.0f);
    Run(1);
    EXPECT_FALSE(shows("Correct"));
  }
}

}  // namespace
}  // namespace mhtest
