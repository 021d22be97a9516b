// The one-line hint is a new player's only instruction: at the start of level 1 of every game
// it must read at 4.5:1 or better against whatever the game draws behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/Catalogue.h"
#include "content/ui/CardLook.h"
#include "desktop/SoftwareCanvas.h"
#include "hub/InGamesLoading.h"
#include "platform/render/RenderList.h"
#include "support/HubFixture.h"

namespace {

using mh::testing::Rgba;

}  // namespace
namespace mh {
void PrintTo(const GameEntry& e, std::ostream* os) { *os << GameTypeName(e.type); }
}  // namespace mh
namespace {

class HintContrast : public mhtest::HubFixture, public ::testing::WithParamInterface<mh::GameEntry> {};

bool NearColour(Rgba p, mh::Color c) {
  return std::abs(p.r - c.r * 255) < 40 && std::abs(p.g - c.g * 255) < 40 && std::abs(p.b - c.b * 255) < 40;
}

// The median of each channel over a list of pixels.
mh::Color Median(std::vector<Rgba> px) {
  auto channel = [&](int Rgba::*m) {
    std::vector<int> v;
    for (const Rgba& p : px) v.push_back(p.*m);
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2] / 255.0f;
  };
  return {channel(&Rgba::r), channel(&Rgba::g), channel(&Rgba::b), 1};
}

TEST_P(HintContrast, TheHintReadsAtTheStartOfLevelOne) {
  const mh::GameEntry& entry = GetParam();
  StartHub({entry});
  ASSERT_TRUE(StartGameAtLevel(entry.type, 1));
  auto* loading = hub().gamesLoading.get();
  ASSERT_TRUE(
      RunUntil([&] { return !loading->gameObject().activeSelf() && !mh::adsdk::AdSimulation::Get().showing(); }, 10));
  Run(0.3);
  mh::Text* hint = hub().descriptionText.get();
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(hint->gameObject().activeInHierarchy());
  ASSERT_FALSE(hint->text.empty());

  mh::testing::SoftwareCanvas canvas;
  canvas.Draw(mh::BuildRenderList(world));
  // The glyphs: pixels of the text's colour inside the hint's rectangle; around them, a
  // margin of 12 canvas pixels. Glyph strokes cover far less than half of that box, so the
  // median of its pixels is the background the letters stand on.
  const mh::Rect r = hint->GetComponent<mh::RectTransform>()->WorldRect();
  mh::Rect glyphs{r.xMax, r.yMax, r.xMin, r.yMin};
  for (float y = r.yMin; y <= r.yMax; y += 2)
    for (float x = r.xMin; x <= r.xMax; x += 2)
      if (NearColour(canvas.At({x, y}), hint->color)) {
        glyphs = {std::min(glyphs.xMin, x), std::min(glyphs.yMin, y), std::max(glyphs.xMax, x),
                  std::max(glyphs.yMax, y)};
      }
  ASSERT_LT(glyphs.xMin, glyphs.xMax) << "no text drawn";
  std::vector<Rgba> around;
  for (float y = glyphs.yMin - 12; y <= glyphs.yMax + 12; y += 2)
    for (float x = glyphs.xMin - 12; x <= glyphs.xMax + 12; x += 2) around.push_back(canvas.At({x, y}));
  const mh::Color behind = Median(around);
  const float contrast = mh::content::Contrast(hint->color, behind);
  std::printf("hint contrast %-16s %5.2f:1\n", mh::GameTypeName(entry.type), contrast);
  EXPECT_GE(contrast, 4.5f) << "behind the hint: " << behind.r << " " << behind.g << " " << behind.b;
}

INSTANTIATE_TEST_SUITE_P(EveryGame, HintContrast, ::testing::ValuesIn(mh::content::ShippedCatalogue()),
                         [](const auto& info) { return std::string(mh::GameTypeName(info.param.type)); });

}  // namespace
