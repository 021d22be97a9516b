// What a line-wrap player sees after the wrap, read back from the pixels the software renderer
// draws: a line just short of the whole outline leaves a gap that shows, in the target's
// colour, and the outline the line does not cover is faint beside the line itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "desktop/SoftwareCanvas.h"
#include "line_wrap/LineWrapFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderList.h"

namespace mhtest {
namespace {

using mh::testing::Rgba;

int Distance(Rgba p, Rgba q) { return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b); }
int Distance(Rgba p, mh::Color c) {
  return Distance(p, Rgba{static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255), 255});
}

class LineWrapGap : public LineWrapFixture {
 protected:
  // Wraps a line of that share of level 1's circle and draws the screen.
  void WrapAndDraw(float percent) {
    PlayLevel(1);
    Hold(LengthOf(percent));
    Release();
    canvas_.Draw(mh::BuildRenderList(world));
  }
  // The point `length` along the wrap's way round the outline, and the pixel under it.
  mh::Vec3 WayAt(float length) { return Game()->OutlinePath(Game()->transform().position(), 0, length).back(); }
  Rgba AlongTheWay(float length) { return At(WayAt(length)); }
  // The backdrop just inside the outline from that point (the backdrop's tint changes down
  // the screen, so it is read beside the point).
  Rgba InsideBeside(float length) {
    return At(mh::Vec3::LerpUnclamped(WayAt(length), Game()->targetShape->transform().position(), 0.15f));
  }
  Rgba At(mh::Vec3 world) {
    mh::Vec3 screen = mh::Camera::main()->WorldToScreenPoint(world);
    return canvas_.At({screen.x, screen.y});
  }
  mh::Color LineColour() { return Game()->lineRenderer->startColor; }
  mh::Color ZoneColour() { return Game()->targetZone->startColor; }

 private:
  mh::testing::SoftwareCanvas canvas_;
};

TEST_F(LineWrapGap, ALineJustShortOfTheOutlineLeavesAGapInTheTargetsColour) {
  WrapAndDraw(95.9f);
  const float total = Game()->totalShapeLength;
  const Rgba covered = AlongTheWay(0.5f * total), gap = AlongTheWay(0.98f * total);
  EXPECT_LT(Distance(covered, LineColour()), 60) << "the line is drawn where it lies";
  EXPECT_LT(Distance(gap, ZoneColour()), 60) << "the uncovered stretch shows the target, not a closed ring";
  EXPECT_GT(Distance(gap, LineColour()), 150);
}

TEST_F(LineWrapGap, TheOutlineALineLeavesUncoveredIsFaint) {
  WrapAndDraw(60);
  const float total = Game()->totalShapeLength;
  const Rgba covered = AlongTheWay(0.3f * total), bare = AlongTheWay(0.8f * total),
             backdrop = InsideBeside(0.8f * total);
  EXPECT_LT(Distance(covered, LineColour()), 60);
  EXPECT_LT(Distance(bare, backdrop) * 3, Distance(covered, backdrop) * 2) << "no bright ring where the line is not";
}

}  // namespace
}  // namespace mhtest
