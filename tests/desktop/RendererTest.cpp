#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "desktop/SoftwareCanvas.h"
#include "platform/backend/sdl/CanvasView.h"
#include "platform/core/Log.h"

using namespace mh;
using namespace mh::testing;

namespace {

// Compares each channel on its own and ignores alpha. The default tolerance absorbs rounding from
// blending and scaling.
bool Near(Rgba p, int r, int g, int b, int tol = 12) {
  return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

TEST(CanvasView, LetterboxesThePortraitCanvasAndMapsBack) {
  struct Case {
    int w, h;
    float scale, ox, oy;
  };
  // The smaller of the two ratios wins and the rest is split evenly. For 1000 x 960 the ratios are
  // 0.93 and 0.5, so the canvas is 540 wide and (1000 - 540) / 2 = 230 is left on each side.
  for (Case c : {Case{540, 960, 0.5f, 0, 0}, Case{1000, 960, 0.5f, 230, 0}, Case{540, 1200, 0.5f, 0, 120},
                 Case{2160, 3840, 2, 0, 0}}) {
    auto v = sdl::CanvasView::Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.offsetX, c.ox);
    EXPECT_FLOAT_EQ(v.offsetY, c.oy);
    // The canvas's top is y = 1920, which must land on the window's upper offset because window y
    // runs downwards.
    Vec2 topLeft = v.ToWindow({0, 1920});
    EXPECT_FLOAT_EQ(topLeft.x, c.ox);
    EXPECT_FLOAT_EQ(topLeft.y, c.oy);
    Vec2 back = v.ToCanvas(v.ToWindow({300, 400}));
    EXPECT_NEAR(back.x, 300, 1e-3f);
    EXPECT_NEAR(back.y, 400, 1e-3f);
  }
}

// On a high-density display the window's drawable has more pixels than the window has points:
// the canvas is laid out on the pixels, and a mouse position (in points) lands on the same
// canvas point as at one pixel a point.
TEST(CanvasView, LaysOutOnTheDrawableAndMapsPointsOfADenserWindow) {
  struct Case {
    int pointsW, pointsH, pixelsW, pixelsH;
    float scale, ox, oy;  // in pixels
  };
  for (Case c : {Case{540, 960, 1080, 1920, 1, 0, 0}, Case{540, 960, 540, 960, 0.5f, 0, 0},
                 Case{800, 600, 1600, 1200, 0.625f, 462.5f, 0}, Case{540, 1200, 1080, 2400, 1, 0, 240},
                 Case{540, 960, 810, 1440, 0.75f, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.pointsW << "x" << c.pointsH << " points, " << c.pixelsW << "x" << c.pixelsH
                                      << " pixels");
    const auto v = sdl::CanvasView::Fit(c.pixelsW, c.pixelsH);
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    EXPECT_FLOAT_EQ(v.offsetX, c.ox);
    EXPECT_FLOAT_EQ(v.offsetY, c.oy);
    const auto flat = sdl::CanvasView::Fit(c.pointsW, c.pointsH);  // the same window at one pixel a point
    for (Vec2 canvas : {Vec2{0, 1920}, Vec2{300, 400}, Vec2{1080, 0}, Vec2{972, 1812}}) {
      const Vec2 point = flat.ToWindow(canvas);
      const Vec2 back = v.PointToCanvas(point, c.pointsW, c.pointsH);
      EXPECT_NEAR(back.x, canvas.x, 1e-2f);
      EXPECT_NEAR(back.y, canvas.y, 1e-2f);
    }
  }
}

TEST(SdlRenderer, DrawsPlainRoundedRadialAndLineShapesWhereTheListSays) {
  SoftwareCanvas canvas;
  RenderList list;
  list.clearColor = Color::Hex(0x6C5CE7);
  list.commands.push_back(QuadAt({100, 100, 500, 500}, Color::Hex(0x00B894)));
  auto rounded = QuadAt({600, 100, 1000, 500}, Color::Hex(0xD63031));
  // The arc's centre near the lower left corner is (700, 200). The probe at (606, 106) is about
  // 133 away from it, beyond the radius of 100, so the clear colour must show there.
  rounded.cornerRadius = 100;
  list.commands.push_back(rounded);
  auto pie = QuadAt({100, 1000, 500, 1400}, Color::Hex(0xFDCB6E));
  pie.radialFill = 0.25f;  // the top-right quarter only
  list.commands.push_back(pie);
  DrawCommand line;
  line.kind = DrawKind::Line;
  line.points = {{600, 1200}, {1000, 1200}};
  // Centred on y = 1200, the line covers 1180 to 1220, so the probe at 1240 falls outside it.
  line.startWidth = line.endWidth = 40;
  line.color = line.endColor = Color::White();
  list.commands.push_back(line);
  auto trapezoid = QuadAt({}, Color::Hex(0x00CEC9));  // a cube's face in perspective
  // Corners run bottom-left, bottom-right, top-right, top-left. At y = 1780 the left side has
  // moved in to about x = 693, so the probe at 640 is outside the shape though inside its bounding
  // box.
  trapezoid.corners = {Vec2{600, 1500}, Vec2{1000, 1500}, Vec2{900, 1800}, Vec2{700, 1800}};
  list.commands.push_back(trapezoid);
  auto half = QuadAt({100, 1600, 500, 1800}, Color{1, 1, 1, 0.5f});
  list.commands.push_back(half);
  canvas.Draw(list);

  EXPECT_TRUE(Near(canvas.At({300, 300}), 0x00, 0xB8, 0x94));
  EXPECT_TRUE(Near(canvas.At({50, 50}), 0x6C, 0x5C, 0xE7));  // the clear colour around it
  EXPECT_TRUE(Near(canvas.At({800, 300}), 0xD6, 0x30, 0x31));
  EXPECT_TRUE(Near(canvas.At({606, 106}), 0x6C, 0x5C, 0xE7));  // the rounded corner is cut
  int blended = 0;  // and its edge is smooth: pixels between the two colours along the arc
  for (float y = 100; y < 200; y += 2)
    for (float x = 600; x < 700; x += 2) {
      Rgba p = canvas.At({x, y});
      if (!Near(p, 0x6C, 0x5C, 0xE7) && !Near(p, 0xD6, 0x30, 0x31)) ++blended;
    }
  EXPECT_GE(blended, 20);
  EXPECT_TRUE(Near(canvas.At({450, 1350}), 0xFD, 0xCB, 0x6E));
  EXPECT_TRUE(Near(canvas.At({150, 1350}), 0x6C, 0x5C, 0xE7));  // the top-left quarter is not filled
  EXPECT_TRUE(Near(canvas.At({150, 1050}), 0x6C, 0x5C, 0xE7));
  EXPECT_TRUE(Near(canvas.At({800, 1200}), 255, 255, 255));
  EXPECT_TRUE(Near(canvas.At({800, 1240}), 0x6C, 0x5C, 0xE7));
  EXPECT_TRUE(Near(canvas.At({800, 1550}), 0x00, 0xCE, 0xC9));
  EXPECT_TRUE(Near(canvas.At({640, 1780}), 0x6C, 0x5C, 0xE7));  // outside the slanted side
  EXPECT_TRUE(Near(canvas.At({300, 1700}), (0x6C + 255) / 2, (0x5C + 255) / 2, (0xE7 + 255) / 2));  // blended
}

TEST(SdlRenderer, LargePicturesAreTintedAndTurnedPicturesFollowTheirCorners) {
  SoftwareCanvas canvas;
  RenderList list;
  list.clearColor = Color::Black();
  // A full-screen picture tinted red: its white top turns red.
  list.commands.push_back(QuadAt({0, 0, 1080, 1920}, Color::Hex(0xFF0000), "bg_game"));
  // The same square of a picture, turned by 45 degrees about its centre (540, 500).
  DrawCommand turned = QuadAt({0, 0, 1, 1}, Color::White(), "panel");
  const float h = 200 * 0.7071f;
  // h is about 141, so 2 * h = 283 is half the diagonal of a 400-unit square. The picture's
  // bottom-left corner comes first and ends up at the bottom point.
  turned.corners = {Vec2{540, 500 - 2 * h}, Vec2{540 + 2 * h, 500}, Vec2{540, 500 + 2 * h}, Vec2{540 - 2 * h, 500}};
  list.commands.push_back(turned);
  canvas.Draw(list);
  Rgba top = canvas.At({540, 1900});
  EXPECT_GT(top.r, 200);
  EXPECT_LT(top.g, 30);
  EXPECT_TRUE(Near(canvas.At({540, 500}), 255, 255, 255));                   // the white panel's centre
  EXPECT_TRUE(Near(canvas.At({540, 500 + 2 * h - 30}), 255, 255, 255, 40));  // its top corner, upright now
  // Both offsets are about 255. Their sum exceeds 283, so the point is outside the diamond, yet it
  // lies within the bounding box and would turn white if the turn were ignored.
  Rgba beside = canvas.At({540 + 1.8f * h, 500 + 1.8f * h});                 // outside the diamond: the red picture
  EXPECT_GT(beside.r, 150);
  EXPECT_LT(beside.g, 60);
}

TEST(SdlRenderer, PicturesTurnedByQuarterTurnsKeepTheirProportions) {
  // The knife: a handle below a lighter blade. Each turn must show the same picture at the same
  // points of its quad, as the upright one does.
  const Vec2 size{112, 480};
  // Fractions of the picture's width and height, measured from its own bottom-left corner.
  const Vec2 probes[] = {{0.5f, 0.25f}, {0.5f, 0.8f}, {0.1f, 0.9f}, {0.5f, 0.47f}};
  auto sample = [&](int quarterTurns) {
    SoftwareCanvas canvas;
    RenderList list;
    list.clearColor = Color::Hex(0x2D3436);
    const Vec2 centre{540, 960};
    const float a = static_cast<float>(quarterTurns) * kPi / 2;
    const Vec2 ax{std::cos(a), std::sin(a)}, ay{-std::sin(a), std::cos(a)};
    // Steps back half a width and half a height along the turned axes, so the picture's centre
    // stays put. After one quarter turn ax is (0, 1) and ay is (-1, 0), which puts the origin at
    // (780, 904).
    const Vec2 origin = centre - ax * (size.x / 2) - ay * (size.y / 2);
    DrawCommand knife = QuadAt({0, 0, 1, 1}, Color::White(), "knife_hit_knife");
    knife.corners = {origin, origin + ax * size.x, origin + ax * size.x + ay * size.y, origin + ay * size.y};
    list.commands.push_back(knife);
    canvas.Draw(list);
    std::vector<Rgba> seen;
    // The probes move along the same axes as the corners, so a given index reads the same spot of
    // the picture at each turn.
    for (Vec2 p : probes) seen.push_back(canvas.At(origin + ax * (size.x * p.x) + ay * (size.y * p.y)));
    return seen;
  };
  const auto upright = sample(0);
  for (int turns : {1, 2, 3}) {
    const auto turned = sample(turns);
    for (std::size_t i = 0; i < upright.size(); ++i)
      EXPECT_TRUE(Near(turned[i], upright[i].r, upright[i].g, upright[i].b, 24))
          << turns << " quarter turns, probe " << i << ": " << turned[i].r << "," << turned[i].g << "," << turned[i].b
          << " vs " << upright[i].r << "," << upright[i].g << "," << upright[i].b;
  }
}

TEST(SdlRenderer, RoundedBarsAreSolidInsideBothEnds) {
  // Bars of a few heights and radii, see-through as the loading bar's track: every pixel well inside
  // the rounded outline is blended once, to the same colour.
  struct Case {
    Rect rect;
    float radius;
  };
  // At 411 x 731 the scale is about 0.38, which puts bar edges at fractions of a pixel.
  for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 1280}, std::pair{411, 731}})
    for (Case c : {Case{{100, 100, 1000, 160}, 30}, Case{{101, 301, 979, 345}, 22}, Case{{120, 500, 700, 640}, 40},
                   Case{{103, 800, 431, 833}, 16.5f}}) {
      SoftwareCanvas canvas(w, h);
      RenderList list;
      list.clearColor = Color::Black();
      // White at 0.4 over black gives 0.4 * 255 = 102. A gap would stay at 0 and a pixel blended
      // twice would reach about 163, so both count as holes.
      auto bar = QuadAt(c.rect, Color{1, 1, 1, 0.4f});
      bar.cornerRadius = c.radius;
      list.commands.push_back(bar);
      canvas.Draw(list);
      const auto view = sdl::CanvasView::Fit(w, h);
      // The rectangle's yMax becomes the smaller window y, hence the mixed corners.
      const Vec2 tl = view.ToWindow({c.rect.xMin, c.rect.yMax}), br = view.ToWindow({c.rect.xMax, c.rect.yMin});
      const float x0 = tl.x, y0 = tl.y, x1 = br.x, y1 = br.y;
      const float r = c.radius * view.scale;
      int holes = 0;
      for (int y = static_cast<int>(y0); y <= static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x) {
          const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
          // qx and qy tell how far the pixel's centre lies beyond the inner rectangle, the bar
          // shrunk by the radius on each side. Along the straight parts one of them is 0. In the
          // first bar at 540 x 960, r is 15 and the inner rectangle has no height, so the ends are
          // half circles.
          const float qx = std::max(std::fabs(px - (x0 + x1) / 2) - ((x1 - x0) / 2 - r), 0.0f);
          const float qy = std::max(std::fabs(py - (y0 + y1) / 2) - ((y1 - y0) / 2 - r), 0.0f);
          const float inside = r - std::sqrt(qx * qx + qy * qy);  // distance to the outline, > 0 inside
          // The margin of 1.5 pixels leaves out the smoothed edge, where partial colours are
          // expected.
          if (inside > 1.5f && !Near(canvas.Pixel(x, y), 102, 102, 102, 4)) ++holes;
        }
      EXPECT_EQ(holes, 0) << w << "x" << h << ": " << c.rect.xMin << "," << c.rect.yMin << " radius " << c.radius;
    }
}

TEST(SdlRenderer, ASeeThroughLineIsBlendedOnceAtItsJointsAsAlongItsSegments) {
  // A closed ring of many points (a faint outline) and an open line with a right-angle turn
  // (a faint track), 40 % white on black: on the line's middle every pixel is blended once.
  DrawCommand ring;
  ring.kind = DrawKind::Line;
  ring.loop = true;
  for (int i = 0; i < 40; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 40;
    ring.points.push_back({540 + 400 * std::cos(a), 600 + 400 * std::sin(a)});
  }
  DrawCommand bend = ring;
  bend.loop = false;
  bend.points = {{100, 1200}, {100, 1800}, {900, 1800}};
  RenderList list;
  list.clearColor = Color::Black();
  for (DrawCommand* line : {&ring, &bend}) {
    line->startWidth = line->endWidth = 24;
    line->color = line->endColor = Color{1, 1, 1, 0.4f};
    list.commands.push_back(*line);
  }
  SoftwareCanvas canvas;
  canvas.Draw(list);
  for (const DrawCommand* line : {&ring, &bend}) {
    const std::vector<Vec2>& p = line->points;
    const std::size_t n = p.size();
    std::vector<Vec2> samples;  // the joints and the segments' middles (an open line's ends are flat)
    for (std::size_t i = 0; i < n; ++i) {
      if (line->loop || (i > 0 && i + 1 < n)) samples.push_back(p[i]);
      if (line->loop || i + 1 < n) samples.push_back((p[i] + p[(i + 1) % n]) / 2);
    }
    for (Vec2 at : samples) {
      const Rgba px = canvas.At(at);
      EXPECT_TRUE(Near(px, 102, 102, 102, 8)) << at.x << ", " << at.y << ": " << px.r << "," << px.g << "," << px.b;
    }
  }
}

TEST(SdlRenderer, AFullScreenBackgroundSparesTheClearButNotTheLetterbox) {
  // 540 x 960 has the canvas's proportions and no bars. At 800 x 600 the scale is 0.3125, which
  // leaves about 231 pixels on each side.
  for (auto [w, h, barsCleared] : {std::tuple{540, 960, false}, std::tuple{800, 600, true}}) {
    SoftwareCanvas canvas(w, h);
    RenderList first;
    first.clearColor = Color::Hex(0x0000FF);
    // Fills the target with blue first, so a bar that the second draw failed to clear would still
    // show blue instead of red.
    canvas.Draw(first);
    RenderList list;
    list.clearColor = Color::Hex(0xFF0000);
    list.commands.push_back(QuadAt({0, 0, 1080, 1920}, Color::White(), "bg_gradient"));
    canvas.Draw(list);
    EXPECT_TRUE(Near(canvas.At({540, 1910}), 0x6C, 0x5C, 0xE7, 20)) << w;  // the picture's top
    if (barsCleared) {
      EXPECT_TRUE(Near(canvas.Pixel(5, h / 2), 255, 0, 0)) << w;
    }
  }
}

TEST(SdlRenderer, EveryArtFileRasterisesAndEmojiAndTextDraw) {
  LogCapture log;
  SoftwareCanvas canvas;
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(ArtDir())) {
    if (e.path().extension() != ".svg") continue;
    ++files;
    std::string name = e.path().stem().string();
    RenderList list;
    list.clearColor = Color::Black();
    list.commands.push_back(QuadAt({0, 0, 400, 400}, Color::White(), name));
    canvas.Draw(list);
    // A file that cannot be turned into a picture yields the shared placeholder, so a different
    // texture means it loaded.
    EXPECT_NE(canvas.assets().Picture(name, 200, 200), canvas.assets().placeholder()) << name;
  }
  // Guards against an empty or wrong directory, where the loop would check nothing and still pass.
  EXPECT_GE(files, 30);
  // Absurd sizes (a tween gone wild) stay within the largest raster step.
  SDL_Texture* huge = canvas.assets().Picture("panel", 1e6f, 1e6f, true);
  int hw = 0, hh = 0;
  SDL_QueryTexture(huge, nullptr, nullptr, &hw, &hh);
  EXPECT_LE(std::max(hw, hh), 2048);
  // Covers all the files drawn above as well as the huge request.
  EXPECT_EQ(canvas.assets().missingCount(), 0);
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());

  RenderList list;
  list.clearColor = Color::Black();
  list.commands.push_back(QuadAt({340, 760, 740, 1160}, Color::White(), "emoji:🦊"));
  DrawCommand text = QuadAt({0, 200, 1080, 400}, Color::White());
  text.kind = DrawKind::Text;
  text.text = "Level 4";
  text.fontSize = 120;
  text.bold = true;
  list.commands.push_back(text);
  canvas.Draw(list);
  Rgba fox = canvas.At({540, 900});
  EXPECT_GT(fox.r, 150);  // orange fur, not black and not magenta
  EXPECT_LT(fox.b, 150);
  int lit = 0;
  // Takes 270 samples, four canvas units apart, along y = 300, the middle of the text's box.
  for (int x = 0; x < 540; x += 2)
    if (canvas.At({static_cast<float>(x) * 2, 300}).r > 200) ++lit;
  EXPECT_GT(lit, 10);   // the letters cross the middle line of the box
  EXPECT_LT(lit, 200);  // but do not fill it
}

TEST(SdlRenderer, AMissingPictureIsOneErrorLineAndAMagentaPlaceholder) {
  LogCapture log;
  SoftwareCanvas canvas;
  RenderList list;
  list.commands.push_back(QuadAt({100, 100, 500, 500}, Color::White(), "no_such_picture"));
  // The same name at another size. With the two draws that makes four uses of the missing picture,
  // which must still log a single error.
  list.commands.push_back(QuadAt({600, 100, 900, 400}, Color::White(), "no_such_picture"));
  canvas.Draw(list);
  canvas.Draw(list);
  EXPECT_TRUE(Near(canvas.At({300, 300}), 255, 0, 255));
  EXPECT_TRUE(Near(canvas.At({750, 250}), 255, 0, 255));
  auto errors = log.Texts(LogLevel::Error);
  // Stops the test here if the count is wrong, so errors[0] below is never read from an empty
  // list.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Missing art file: " + ArtDir() + "/no_such_picture.svg"), std::string::npos);
}

}  // namespace
