// The line-wrap rules through the real hub: the outline and the target stretch on it, the
// hold, the wrap onto the shape, the verdict on the line's true share (the share shown lands
// on it), and what the lose panel says.
#include <gtest/gtest.h>

#include <cstdio>

#include "line_wrap/LineWrapFixture.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/backend/sdl/AdOverlay.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

using namespace mh;
using namespace mhtest;

namespace {

using LineWrap = LineWrapFixture;

float PathLength(const std::vector<Vec3>& path) {
  float total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) total += Vec3::Distance(path[i - 1], path[i]);
  return total;
}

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

TEST_F(LineWrap, HoldingGrowsTheLineAlongTheUpDirectionThenAlongItsTrack) {
  PlayLevel(1);
  sim.pointer().Hold(kFinger);
  Run(1.0);
  SmoothLineWrap& g = *Game();
  EXPECT_TRUE(g.isDrawing);
  EXPECT_NEAR(g.drawnLength, g.drawSpeed * 1.0f, g.drawSpeed * 0.03f);
  Vec3 base = g.transform().position();
  EXPECT_EQ(g.lineRenderer->GetPosition(0), base);
  const Vec3 grown = base + g.transform().up() * g.drawnLength;
  ASSERT_EQ(g.lineRenderer->positionCount(), 2);
  EXPECT_NEAR(g.lineRenderer->GetPosition(1).x, grown.x, 1e-4);
  EXPECT_NEAR(g.lineRenderer->GetPosition(1).y, grown.y, 1e-4);
  EXPECT_EQ(g.percentageText->text, "");
  // Held on past the track's first corner, the line turns there and keeps its length.
  ASSERT_GE(g.track.size(), 2u);
  const Vec3 corner = base + g.transform().TransformDirection({g.track[0].x, g.track[0].y, 0});
  EXPECT_GT(Vec3::Dot((corner - base).Normalized(), g.transform().up()), 0.9999f) << "the first leg goes up";
  ASSERT_TRUE(RunUntil([&] { return g.drawnLength > Vec3::Distance(base, corner) + 0.5f; }, 5));
  const std::vector<Vec3>& line = g.lineRenderer->positions();
  ASSERT_EQ(line.size(), 3u);
  EXPECT_LT(Vec3::Distance(line[1], corner), 1e-4f);
  EXPECT_NEAR(PathLength(line), g.drawnLength, 1e-3f);
}

// The board at every level: the shape fills most of the width, and a line a fifth longer
// than its outline still lies on the screen between the goal label and the banner, clear
// of the shape (the player sees the whole line beside the whole outline).
TEST_F(LineWrap, EveryShapeFillsTheBoardAndItsLineStaysInSightBesideIt) {
  for (int level = 1; level <= static_cast<int>(line_wrap::Levels().size()); ++level) {
    SCOPED_TRACE(line_wrap::Levels()[static_cast<std::size_t>(level - 1)].name);
    PlayLevel(level);
    Run(0.5);
    SmoothLineWrap& g = *Game();
    const Camera& cam = *Camera::main();
    auto canvas = [&](Vec3 p) {
      const Vec3 s = cam.WorldToScreenPoint(p);
      return Vec2{s.x, s.y};
    };
    Rect shape{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec3 p : g.OutlineWorldPoints()) {
      const Vec2 c = canvas(p);
      shape = {std::min(shape.xMin, c.x), std::min(shape.yMin, c.y), std::max(shape.xMax, c.x),
               std::max(shape.yMax, c.y)};
    }
    std::printf("shape %-22s %4.0f x %4.0f px, %3.0f %% of the width\n",
                line_wrap::Levels()[static_cast<std::size_t>(level - 1)].name, shape.width(), shape.height(),
                shape.width() / 1080 * 100);
    EXPECT_GE(shape.width(), 0.6f * 1080) << "the shape is " << shape.width() << " px wide";
    float bannerTop = 0;
    for (const auto& b : adsdk::AdSimulation::Get().visibleSurfaces())
      if (b.vertical == adsdk::VAnchor::Bottom && b.height < 200)
        bannerTop = std::max(bannerTop, static_cast<float>(b.height) * sdl::AdOverlay::kCanvasPerDp);
    ASSERT_GT(bannerTop, 0) << "a banner is up";
    const float goalBottom = world.Find("Goal")->GetComponent<RectTransform>()->WorldRect().yMin;
    const float halfWidth =
        g.lineRenderer->startWidth / 2 * (cam.WorldToScreenPoint({1, 0, 0}).x - cam.WorldToScreenPoint({0, 0, 0}).x);
    const float longest = 1.2f * g.totalShapeLength;
    for (float s = 0; s <= longest; s += longest / 400) {
      const Vec2 c = canvas(g.LinePoints(s).back());
      ASSERT_TRUE(c.x - halfWidth >= 0 && c.x + halfWidth <= 1080 && c.y - halfWidth >= bannerTop &&
                  c.y + halfWidth <= goalBottom)
          << "the line's point " << s << " along it is off the board at " << c.x << ", " << c.y;
      ASSERT_FALSE(c.x + halfWidth > shape.xMin && c.x - halfWidth < shape.xMax && c.y + halfWidth > shape.yMin &&
                   c.y - halfWidth < shape.yMax)
          << "the line's point " << s << " along it covers the shape at " << c.x << ", " << c.y;
    }
  }
}

// Each case holds to a length, lets go, and looks at the verdict, the label and the reason.
struct VerdictCase {
  const char* what;
  float percent;  // of the outline's length
  const char* outcome;
  const char* label;
  const char* reason;  // on the lose panel; "" for a win
};

TEST_F(LineWrap, TheLinesTrueShareDecidesAndIsWhatTheLabelShows) {
  const VerdictCase cases[] = {
      {"exactly the outline's length is too long", 100, "lose", "100.00%",
       "So close! Too long: 100.00% wrapped, under 100% needed"},
      {"95 and a little wins", 95.01f, "win", "95.01%", ""},
      {"just below 95, shown as 95.00, loses", 94.996f, "lose", "95.00%",
       "So close! Too short: 95.00% wrapped, 95% needed"},
      {"the bot's aim wins", LineWrapBot::kAimPercent, "win", "97.50%", ""},
      {"95.9 wins", 95.9f, "win", "95.90%", ""},
      {"well short is not close", 80, "lose", "80.00%", "Too short: 80.00% wrapped, 95% needed"},
      {"92.9 is not close", 92.9f, "lose", "92.90%", "Too short: 92.90% wrapped, 95% needed"},
      {"well over", 130, "lose", "130.00%", "Too long: 130.00% wrapped, under 100% needed"},
  };
  for (const VerdictCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlayLevel(1);
    LogCapture log;
    int results = Results();
    Hold(LengthOf(c.percent));
    Release();
    ASSERT_EQ(Results(), results + 1);
    EXPECT_NE(Lines("result").back().find(std::string("\"outcome\":\"") + c.outcome), std::string::npos);
    EXPECT_EQ(Game()->percentageText->text, c.label);
    EXPECT_TRUE(log.Contains(LogLevel::Debug, std::string("Coverage: ") + c.label));
    EXPECT_EQ(Game()->animatedCoveragePercentage, Game()->coveragePercentage) << "the label landed on the share";
    if (*c.reason) {
      EXPECT_EQ(hub().currentGame->loseReason, c.reason);
    }
    // The label keeps its value, and later input is ignored.
    Run(0.5);
    sim.pointer().Hold(kFinger);
    Run(0.3);
    sim.pointer().Release();
    Run(0.3);
    EXPECT_EQ(Game()->percentageText->text, c.label);
    EXPECT_EQ(Results(), results + 1);
    ASSERT_TRUE(RunUntil([&] { return !Lines("panel").empty(); }, 3));
  }
}

TEST_F(LineWrap, TheShareShownCountsUpDuringTheWrap) {
  PlayLevel(1);
  Hold(LengthOf(97));
  sim.pointer().Release();
  float last = 0;
  int steps = 0;
  while (!Game()->isComplete && steps < 60) {
    sim.Step();
    ++steps;
    EXPECT_GE(Game()->animatedCoveragePercentage, last);
    EXPECT_LE(Game()->animatedCoveragePercentage, 97.0001f);
    last = Game()->animatedCoveragePercentage;
  }
  EXPECT_NEAR(steps * kLogicStep, 0.2f, 1.5f * kLogicStep) << "0.2 s of wrap";
  EXPECT_EQ(Game()->percentageText->text, "97.00%");
}

TEST_F(LineWrap, TheTargetStretchIsDrawnOnTheOutlineWhereAWinningLineEnds) {
  for (int level = 1; level <= static_cast<int>(line_wrap::Levels().size()); ++level) {
    SCOPED_TRACE(line_wrap::Levels()[static_cast<std::size_t>(level - 1)].name);
    PlayLevel(level);
    SmoothLineWrap& g = *Game();
    ASSERT_NE(g.targetZone.get(), nullptr);
    const std::vector<Vec3>& zone = g.targetZone->positions();
    ASSERT_GE(zone.size(), 2u);
    float along = 0;
    for (std::size_t i = 1; i < zone.size(); ++i) along += Vec3::Distance(zone[i - 1], zone[i]);
    EXPECT_NEAR(along, 0.05f * g.totalShapeLength, 1e-3f) << "the last twentieth of the way round";
    // The band ends at the corner the wrap starts from, and begins where a 95 % line ends.
    std::vector<Vec3> fullWrap = g.OutlinePath(g.transform().position(), 0, g.totalShapeLength);
    EXPECT_LT(Vec3::Distance(zone.back(), fullWrap.front()), 1e-4f);
    std::vector<Vec3> at95 = g.OutlinePath(g.transform().position(), 0, 0.95f * g.totalShapeLength);
    EXPECT_LT(Vec3::Distance(zone.front(), at95.back()), 1e-4f);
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
    if (g.straightLinePoints.size() > 2) {
      // A bent line's points slide onto the outline from their own places along it, in order,
      // the line's end onto the wrap's end: none of its corners is pulled to the start.
      const auto& now = g.lineRenderer->positions();
      ASSERT_EQ(now.size(), wrap.size());
      const float u = g.wrapProgress, length = PathLength(g.straightLinePoints);
      float last = -1;
      for (std::size_t i = 0; i < now.size(); ++i) {
        const Vec3 from = (now[i] - wrap[i] * u) / (1 - u);
        float at = -1, walked = 0;  // where `from` lies along the straight line
        for (std::size_t k = 1; k < g.straightLinePoints.size() && at < 0; ++k) {
          const Vec3 a = g.straightLinePoints[k - 1], b = g.straightLinePoints[k];
          const float edge = Vec3::Distance(a, b);
          if (std::abs(Vec3::Distance(a, from) + Vec3::Distance(from, b) - edge) < 1e-3f)
            at = walked + Vec3::Distance(a, from);
          walked += edge;
        }
        ASSERT_GE(at, 0) << "point " << i << " does not start on the line";
        EXPECT_GE(at, last - 1e-3f) << i;
        last = at;
      }
      EXPECT_NEAR(last, length, 1e-3f);
    }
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
