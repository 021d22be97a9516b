// The odd-colour rules through the real hub: the dealt grid, the verdict of each tap, the
// shrink and regrow between rounds and the shrinking colour difference.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "games/puzzle/odd_colour/OddColourLevels.h"
#include "odd_colour/OddColourFixture.h"
#include "shell/PlaySound.h"
#include "support/Drawn.h"

using namespace mh;
using namespace mhtest;

namespace {

using OddColour = OddColourFixture;

TEST_F(OddColour, EveryTileButOneSharesTheBaseColourAndTheOddOneStaysWithinTheOffset) {
  for (int level : {1, 4, 10}) {
    SCOPED_TRACE("level " + std::to_string(level));
    PlayLevel(level);
    const odd_colour::GridSpec& grid = odd_colour::Grids()[static_cast<std::size_t>(level - 1)];
    // The grid is square: level 4 has size 4 and so 16 tiles.
    ASSERT_EQ(Tiles(), grid.size * grid.size);
    // The second pass checks the grid dealt after a find. Each pass ends with a find, which makes
    // two per level, one short of the third that would win and end the rounds.
    for (int round = 0; round < 2; ++round) {
      ColorManager& g = *Game();
      EXPECT_EQ(g.baseColor.a, 1);
      ASSERT_GE(g.oddColorIndex, 0);
      ASSERT_LT(g.oddColorIndex, Tiles());
      for (int i = 0; i < Tiles(); ++i) {
        Color c = TileColor(i);
        // A count of one in the second round too shows that dealing again does not stack
        // listeners, which would handle a single tap twice.
        EXPECT_EQ(g.colorButtons[static_cast<std::size_t>(i)]->onClick.ListenerCount(), 1);
        if (i != g.oddColorIndex) {
          EXPECT_EQ(c, g.baseColor) << "tile " << i;
          continue;
        }
        EXPECT_EQ(c.a, 1);
        for (auto [odd, base] : {std::pair{c.r, g.baseColor.r}, {c.g, g.baseColor.g}, {c.b, g.baseColor.b}}) {
          EXPECT_GE(odd, 0);
          EXPECT_LE(odd, 1);
          // The offset is read from the game each round because every find narrows it. The margin
          // of 1e-6 covers float rounding in the subtraction.
          EXPECT_LE(std::fabs(odd - base), g.colorOffset + 1e-6f);
        }
      }
      FindOddAndWait();
    }
  }
}

// Each case plays up to a moment, then taps: the verdict, the sound and what follows.
struct TapCase {
  const char* what;
  // With 2 here the judged tap falls in the third round, where finding the odd tile wins.
  int correctFirst;  // odd tiles found before the judged tap
  bool odd;          // the judged tap is on the odd tile
  const char* outcome;
};

TEST_F(OddColour, AWrongTapLosesAtOnceSilentlyAndTheThirdFindWins) {
  const TapCase cases[] = {
      {"wrong in the first round", 0, false, "lose"},
      {"wrong in the third round", 2, false, "lose"},
      {"odd in the third round", 2, true, "win"},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlayLevel(1);
    // Panels from earlier cases may already be logged, so the wait at the end looks for one more
    // than this count.
    std::size_t panels = Lines("panel").size();
    for (int i = 0; i < c.correctFirst; ++i) FindOddAndWait();
    PlaySound& sound = *PlaySound::Instance();
    // The finds above leave their own sound on source1. Clearing the clip means that selectColor
    // can be there afterwards only if the judged tap set it.
    sound.source1->Stop();
    sound.source1->clip = nullptr;
    int results = Results();
    Color base = Game()->baseColor;
    TapTile(c.odd ? Game()->oddColorIndex : AnyOtherTile());
    auto lines = Lines("result");
    ASSERT_EQ(Results(), results + 1);
    EXPECT_NE(lines.back().find(std::string("\"outcome\":\"") + c.outcome), std::string::npos) << lines.back();
    EXPECT_EQ(sound.source1->clip == sound.selectColor, c.odd);
    EXPECT_EQ(Game()->isWin, c.odd);
    EXPECT_EQ(Game()->isLose, !c.odd);
    // No new grid after a verdict, and no second verdict from more taps.
    Run(1.2);
    EXPECT_EQ(Game()->baseColor, base);
    EXPECT_EQ(GridScale(), 1);
    // Both kinds of tile are tapped, since one could add a win and the other a loss if verdicts
    // were still open.
    TapTile(Game()->oddColorIndex);
    TapTile(AnyOtherTile());
    EXPECT_EQ(Results(), results + 1);
    ASSERT_TRUE(RunUntil([&] { return Lines("panel").size() > panels; }, 3));
  }
}

TEST_F(OddColour, AWrongTapIsMarkedThenTheOddTileIsShownBeforeTheLosePanel) {
  PlayLevel(4);  // a 4 x 4 grid
  // Both indices are taken before the tap. AnyOtherTile gives tile 0 unless that is the odd one:
  // odd 7 gives 0, odd 0 gives 1.
  const int wrong = AnyOtherTile(), odd = Game()->oddColorIndex;
  auto centre = [&](int i) {
    return Game()->colorButtons[static_cast<std::size_t>(i)]->GetComponent<RectTransform>()->WorldRect().center();
  };
  // Finds the first drawn command from the source whose bounds hold the tile's centre, which ties
  // a mark to its tile. With no match it returns a default command.
  auto drawnOver = [&](const char* source, int tile) {
    for (const DrawCommand& c : DrawnBy(world, source))
      if (c.Bounds().Contains(centre(tile))) return c;
    return DrawCommand{};
  };
  TapTile(wrong);
  EXPECT_EQ(drawnOver("WrongMark", wrong).image, "emoji:❌") << "the wrong tap is marked at once";
  EXPECT_TRUE(DrawnBy(world, "AnswerRing").empty()) << "the answer comes a moment later";
  Run(ColorManager::kAnswerDelay + 0.05);
  DrawCommand ring = drawnOver("AnswerRing", odd);
  // The ring has to stand out beyond the tile: round a tile 100 wide it must be wider than 115.
  EXPECT_GT(
      ring.Bounds().width(),
      1.15f * Game()->colorButtons[static_cast<std::size_t>(odd)]->GetComponent<RectTransform>()->WorldRect().width())
      << "a ring round the odd tile";
  EXPECT_TRUE(Lines("panel").empty()) << "before the lose panel";
  EXPECT_EQ(hub().currentGame->loseReason, "Not the odd one: the ring shows it");
  ASSERT_TRUE(RunUntil([&] { return !Lines("panel").empty(); }, 2));
  // The ring is looked for again once the panel is up, so it must not be removed when the panel
  // opens.
  EXPECT_FALSE(DrawnBy(world, "AnswerRing").empty()) << "still shown under the panel";
}

TEST_F(OddColour, ACorrectTapShrinksTheGridRecoloursItAndNarrowsTheOffset) {
  PlayLevel(1);
  const float start = Game()->colorOffset;
  EXPECT_FLOAT_EQ(start, odd_colour::Grids()[0].colorOffset);
  Color firstBase = Game()->baseColor;
  // Both timings below count from this moment, before the tap, so they include the frames the taps
  // themselves run.
  double tapped = world.time();
  TapTile(Game()->oddColorIndex);
  EXPECT_EQ(Game()->counter, 1);
  EXPECT_FLOAT_EQ(Game()->colorOffset, start - 0.03f);
  EXPECT_TRUE(Game()->isChanging());
  // A second tap on the tile just found, while the grid shrinks, is not judged again.
  TapTile(Game()->oddColorIndex);
  EXPECT_EQ(Game()->counter, 1);
  ASSERT_TRUE(RunUntil([&] { return !Game()->isChanging(); }, 1));
  EXPECT_NEAR(world.time() - tapped, 0.5, 0.06);
  // isChanging ends while the grid is still tiny, at the turn between shrinking and growing. The
  // new base colour is already set by then, so the recolouring happens out of sight.
  EXPECT_LT(GridScale(), 0.05f);
  EXPECT_NE(Game()->baseColor, firstBase);
  ASSERT_TRUE(RunUntil([&] { return GridScale() >= 1; }, 1));
  // Half a second of shrinking and half a second of growing add up to one second since the tap.
  EXPECT_NEAR(world.time() - tapped, 1.0, 0.08);
  FindOddAndWait();
  EXPECT_EQ(Game()->counter, 2);
  // Two finds take 0.03 each off the starting offset, 0.06 in all.
  EXPECT_FLOAT_EQ(Game()->colorOffset, start - 0.06f);
  EXPECT_EQ(Results(), 0);
}

TEST_F(OddColour, TapsWhileTheNewGridGrowsAreJudgedAgainstIt) {
  PlayLevel(2);
  TapTile(Game()->oddColorIndex);
  // The scale alone would not do, because the old grid also passes 0.3 while it shrinks;
  // isChanging tells the two apart.
  ASSERT_TRUE(RunUntil([&] { return !Game()->isChanging() && GridScale() > 0.3f; }, 1.5));
  // Makes sure the tap still lands during the growth, well before full size.
  ASSERT_LT(GridScale(), 0.8f);
  TapTile(Game()->oddColorIndex);
  // The counter reaches 2 only if the tap was judged by the new odd index and was not ignored
  // while the grid grew.
  EXPECT_EQ(Game()->counter, 2);
  EXPECT_EQ(Results(), 0);
}

}  // namespace
