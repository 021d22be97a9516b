// How the link boards are shown: a small board is brought close enough that every tile is a
// finger's size, and the hub's camera has its own view back when the level goes.
#include <gtest/gtest.h>

#include "link_objects/LinkObjectsFixture.h"
#include "platform/render/RenderList.h"

using namespace mh;
using namespace mhtest;

namespace {
using LinkObjectsLook = LinkObjectsFixture;
}  // namespace

TEST_F(LinkObjectsLook, TheBoardFillsTheWidthWithTilesAFingerWideAndTheCameraComesBack) {
  Camera* cam = Camera::main();
  const float hubSize = cam->orthographicSize;
  const Vec3 hubAt = cam->transform().position();
  for (int level : {1, 10}) {
    SCOPED_TRACE(level);
    PlayLevel(level);
    Rect board{}, tile{};
    for (const DrawCommand& c : BuildRenderList(world).commands) {
      if (c.source == "Board") board = c.Bounds();
      if (c.source == "Object0") tile = c.Bounds();
    }
    EXPECT_GE(board.width(), 0.6f * 1080) << "the board's share of the width: " << board.width();
    EXPECT_LE(board.xMax - board.xMin, 1080.0f);
    if (level == 1) {
      EXPECT_GE(tile.width(), 160) << "a finger's size at the 540 px window";
    }
  }
  hub().Home();
  ASSERT_TRUE(RunUntil([&] { return hub().selectionUI->activeSelf(); }, 6));
  EXPECT_EQ(Camera::main()->orthographicSize, hubSize);
  EXPECT_EQ(Camera::main()->transform().position(), hubAt);
}
