/*
 * Checks how a window's first size is worked out, how a placement is written to and read from its
 * file, and how the desktop app uses both. Fit is tested with plain numbers, Save and Load through
 * a temporary folder, and the last test joins them: one app opens with no kept file and is
 * resized, and a second app opens from the file the first one left. Both apps share one set of
 * options, so the placement path carries the size between them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/backend/sdl/SdlApp.h"
#include "platform/backend/sdl/WindowPlacement.h"
#include "platform/core/World.h"
#include "support/TempDir.h"

namespace {

using mh::sdl::WindowPlacement;

TEST(WindowPlacement, AFirstWindowIsNineBySixteenAtNinetyPercentOfTheUsableHeight) {
  struct Case {
    int usableW, usableH, w, h;
  };
  for (const Case& c : {Case{1366, 728, 368, 655},     // a 768 px laptop screen under its panel
                        Case{1920, 1040, 526, 936},    // full HD
                        Case{3840, 2160, 1093, 1944},  // a high-DPI display in pixels
                        Case{400, 1080, 400, 711}}) {  // a narrow area: the width decides
    WindowPlacement p = WindowPlacement::Fit(c.usableW, c.usableH);
    EXPECT_EQ(p.width, c.w) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(p.height, c.h) << c.usableW << "x" << c.usableH;
    EXPECT_FALSE(p.placed);
  }
}

TEST(WindowPlacement, KeptFilesAreReadBackAndBadOnesIgnored) {
  mhtest::TempDir dir;
  WindowPlacement p;
  p.x = 40, p.y = 30, p.width = 500, p.height = 880, p.fullscreen = true, p.placed = true;
  ASSERT_TRUE(p.Save(dir.File("window.json")));
  auto back = WindowPlacement::Load(dir.File("window.json"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, 40);
  EXPECT_EQ(back->height, 880);
  EXPECT_TRUE(back->fullscreen);
  EXPECT_TRUE(back->placed);
  // Empty text, an array in place of an object, a 10 x 10 window and a width given as text must
  // each come back as no placement.
  for (const char* bad : {"", "[1,2]", "{\"width\":10,\"height\":10}", "{\"width\":\"wide\",\"height\":900}"}) {
    std::ofstream(dir.File("bad.json")) << bad;
    EXPECT_FALSE(WindowPlacement::Load(dir.File("bad.json"))) << bad;
  }
  EXPECT_FALSE(WindowPlacement::Load(dir.File("missing.json")));
}

// SDL's dummy display is 1024 x 768: the first window fits it, a later start takes the kept size.
TEST(WindowPlacement, TheWindowFitsTheDisplayThenKeepsItsSize) {
  mhtest::TempDir dir;
  // The drivers have to be chosen before Open starts SDL, or the test would need a real display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  mh::sdl::SdlAppOptions o;
  o.fitToDisplay = true;
  o.placementPath = dir.File("window.json");
  o.artDir = MINIHUB_SOURCE_DIR "/assets/art";
  int w = 0, h = 0;
  {
    mh::World world;
    mh::sdl::SdlApp app(world, o);
    std::string error;
    ASSERT_TRUE(app.Open(&error)) << error;
    SDL_GetWindowSize(app.window(), &w, &h);
    // Integer division cuts the fractions: 768 gives a height of 691, and 691 * 9 / 16 gives a
    // width of 388.
    EXPECT_EQ(h, 768 * 9 / 10);
    EXPECT_EQ(w, h * 9 / 16);
    // The resize is the last act before the scope closes, so the file read below has to hold this
    // size and not the fitted one.
    SDL_SetWindowSize(app.window(), 360, 640);
  }
  auto kept = WindowPlacement::Load(o.placementPath);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->width, 360);
  EXPECT_EQ(kept->height, 640);
  {
    mh::World world;
    mh::sdl::SdlApp app(world, o);
    std::string error;
    ASSERT_TRUE(app.Open(&error)) << error;
    SDL_GetWindowSize(app.window(), &w, &h);
    EXPECT_EQ(w, kept->width);
    EXPECT_EQ(h, kept->height);
  }
}

}  // namespace
