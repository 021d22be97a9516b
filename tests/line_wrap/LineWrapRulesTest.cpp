// The line-wrap rules through the real hub: the outline, the hold, the wrap onto the shape
// and the verdict on the percentage shown at its end.
#include <gtest/gtest.h>

#include "line_wrap/LineWrapFixture.h"
#include "platform/core/Log.h"

using namespace mh;
using namespace mhtest;

namespace {

using LineWrap = LineWrapFixture;

TEST_F(LineWrap, EveryShapeMeasuresItsClosedOutlineAndTheLabelStartsEmpty) {
  const auto& levels = line_wrap::Levels();
  for (int level = 1; level <= static_cast<int>(levels.size()); ++level) {
    SCOPED_TRACE(levels[static_cast<std::size_t>(level - 1)].name);
    PlayLevel(level);
    EXPECT_NEAR(Game()->totalShapeLength, line_wrap::OutlineLength(levels[static_cast<std::size_t>(level - 1)].outline),
                1e-4);
    EXPECT_GT(Game()->totalShapeLength, 7);
    EXPECT_LT(Game()->totalShapeLength, 10);
    EXPECT_EQ(Game()->percentageText->text, "");
  }
  // A square of side 2.1 measures 8.4, its closing edge included.
  PlayLevel(2);
  EXPECT_NEAR(Game()->totalShapeLength, 8.4f, 1e-4);
}

TEST_F(LineWrap, HoldingGrowsTheLineAlongTheUpDirection) {
  PlayLevel(1);
  sim.pointer().Hold(kFinger);
  Run(1.0);
  SmoothLineWrap& g = *Game();
  EXPECT_TRUE(g.isDrawing);
  EXPECT_NEAR(g.drawnLength, g.drawSpeed * 1.0f, g.drawSpeed * 0.03f);
  Vec3 base = g.transform().position();
  EXPECT_EQ(g.lineRenderer->GetPosition(0), base);
  EXPECT_NEAR(g.lineRenderer->GetPosition(1).y - base.y, g.drawnLength, 1e-4);
  EXPECT_NEAR(g.lineRenderer->GetPosition(1).x, base.x, 1e-4);
  EXPECT_EQ(g.percentageText->text, "");
}

// Each case holds to a length, lets go, and looks at the verdict and the label.
struct VerdictCase {
  const char* what;
  std::function<float(LineWrapFixture&)> length;
  const char* outcome;
  const char* label;  // "" to skip the label check
};

TEST_F(LineWrap, TheShownPercentageAtTheWrapsEndDecides) {
  const VerdictCase cases[] = {
      {"exactly the outline's length shows about 65 and loses",
       [](LineWrapFixture& f) { return f.Game()->totalShapeLength; }, "lose", ""},
      {"the lowest length that shows 95 wins", [](LineWrapFixture& f) { return f.LengthShowing(95, 95.001f); }, "win",
       "95.00%"},
      {"just below 95, shown as 95.00, loses", [](LineWrapFixture& f) { return f.LengthShowing(94.996f, 95); }, "lose",
       "95.00%"},
      {"the bot's aim wins", [](LineWrapFixture& f) { return LineWrapBot::LengthFor(*f.Game(), 97.5f, f.FrameTime()); },
       "win", ""},
      {"100 shown loses", [](LineWrapFixture& f) { return f.LengthShowing(100, 100.004f); }, "lose", "100.00%"},
  };
  for (const VerdictCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlayLevel(1);
    LogCapture log;
    int results = Results();
    Hold(c.length(*this));
    Release();
    ASSERT_EQ(Results(), results + 1);
    EXPECT_NE(Lines("result").back().find(std::string("\"outcome\":\"") + c.outcome), std::string::npos);
    const std::string shown = Game()->percentageText->text;
    if (*c.label) {
      EXPECT_EQ(shown, c.label);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "Coverage: " + shown));
    if (std::string(c.what).rfind("exactly", 0) == 0) {
      EXPECT_NEAR(Game()->animatedCoveragePercentage, 67, 2);
    }
    // The label keeps its value, and later input is ignored.
    Run(0.5);
    sim.pointer().Hold(kFinger);
    Run(0.3);
    sim.pointer().Release();
    Run(0.3);
    EXPECT_EQ(Game()->percentageText->text, shown);
    EXPECT_EQ(Results(), results + 1);
    ASSERT_TRUE(RunUntil([&] { return !Lines("panel").empty(); }, 3));
  }
}

TEST_F(LineWrap, TheWrapSlidesTheLineOntoTheOutlineFromItsNearestCorner) {
  struct Case {
    const char* what;
    float share;  // of the outline's length
  };
  for (Case c : {Case{"shorter than the first edge", 0.05f}, Case{"half the outline", 0.5f},
                 Case{"the whole outline", 1.0f}, Case{"more than the outline", 1.6f}}) {
    SCOPED_TRACE(c.what);
    PlayLevel(2);  // the square: four corners
    SmoothLineWrap& g = *Game();
    std::vector<Vec3> outline = g.OutlineWorldPoints();
    Vec3 base = g.transform().position();
    Vec3 nearest = outline.front();
    for (Vec3 p : outline)
      if (Vec3::Distance(p, base) < Vec3::Distance(nearest, base)) nearest = p;
    Hold(c.share * g.totalShapeLength);
    sim.pointer().Release();
    sim.Step();
    ASSERT_TRUE(g.isWrapping);
    const std::vector<Vec3>& wrap = g.shapeWrapPoints;
    ASSERT_GE(wrap.size(), 2u);
    EXPECT_EQ(wrap.front(), nearest);
    float along = 0;
    for (std::size_t i = 1; i < wrap.size(); ++i) along += Vec3::Distance(wrap[i - 1], wrap[i]);
    EXPECT_NEAR(along, std::min(c.share, 1.0f) * g.totalShapeLength, 1e-3);
    if (c.share < 0.25f) {
      EXPECT_EQ(wrap.size(), 2u);
    }
    if (c.share >= 1) {
      EXPECT_EQ(wrap.back(), wrap.front()) << "the loop is closed";
    }
    ASSERT_TRUE(RunUntil([&] { return g.isComplete; }, 1));
    const auto& line = g.lineRenderer->positions();
    ASSERT_EQ(line.size(), wrap.size());
    for (std::size_t i = 0; i < line.size(); ++i) EXPECT_LT(Vec3::Distance(line[i], wrap[i]), 1e-4f) << i;
    ASSERT_TRUE(RunUntil([&] { return !Lines("panel").empty(); }, 3));
  }
}

TEST_F(LineWrap, AReleaseWithoutAPressOrAPressOnAnOverlayButtonDoesNothing) {
  PlayLevel(1);
  // A finger that went down before the level (on the card, say) comes up now.
  sim.pointer().Release();
  Run(0.5);
  EXPECT_FALSE(Game()->isWrapping);
  EXPECT_FALSE(Game()->isComplete);
  // A press on the skip button in the top-right corner grows no line.
  sim.pointer().Hold({1000, 1840});
  Run(0.2);
  EXPECT_FALSE(Game()->isDrawing);
  EXPECT_EQ(Results(), 0);
}

}  // namespace
