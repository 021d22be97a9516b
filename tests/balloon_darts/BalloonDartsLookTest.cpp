// How a balloon board is shown: every level's darts and balloons are brought as close as the
// space between the top bar and the banner allows, none of them out of that space, and they
// span most of the width.
#include <gtest/gtest.h>

#include "balloon_darts/BalloonDartsFixture.h"
#include "games/arcade/balloon_darts/BalloonDartsLevels.h"
#include "platform/render/RenderList.h"

using namespace mh;
using namespace mhtest;

namespace {
using BalloonDartsLook = BalloonDartsFixture;
}  // namespace

TEST_F(BalloonDartsLook, EveryLevelIsBroughtCloseAndStaysBetweenTheTopBarAndTheBanner) {
  const int levels = static_cast<int>(balloon_darts::Layouts().size());
  for (int level = 1; level <= levels; ++level) {
    SCOPED_TRACE(level);
    PlayLevel(level);
    Rect pieces{1e9f, 1e9f, -1e9f, -1e9f};
    float balloon = 0;
    for (const DrawCommand& c : BuildRenderList(world).commands) {
      if (c.source.rfind("Balloon", 0) != 0 && c.source.rfind("Dart", 0) != 0) continue;
      if (c.source == "Balloons") continue;
      const Rect b = c.Bounds();
      pieces = {std::min(pieces.xMin, b.xMin), std::min(pieces.yMin, b.yMin), std::max(pieces.xMax, b.xMax),
                std::max(pieces.yMax, b.yMax)};
      if (c.source.rfind("Balloon", 0) == 0) balloon = std::max(balloon, b.width());
    }
    EXPECT_GE(pieces.xMin, 0);
    EXPECT_LE(pieces.xMax, 1080);
    EXPECT_GE(pieces.yMin, 150) << "clear of the banner";
    EXPECT_LE(pieces.yMax, 1580) << "clear of the top bar and the hint";
    EXPECT_GE(pieces.width(), 0.6f * 1080) << "the board spans the width";
    if (level == 1) {
      EXPECT_GE(balloon, 1.3f * 96) << "larger than drawn at the hub's scale";
    }
  }
}
