// The one-line hint is a new player's only instruction: at the start of level 1 of every game
// it must read at 4.5:1 or better against whatever the game draws behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

class HintContrast : public mhtest::HubFixture, public ::testing::WithParamInterface<mh::GameEntry> {
 protected:
  // The game's level 1 once its loading and any advert are gone.
  bool StartLevelOne(const mh::GameEntry& entry) {
    StartHub({entry});
    if (!StartGameAtLevel(entry.type, 1)) return false;
    auto* loading = hub().gamesLoading.get();
    if (!RunUntil([&] { return !loading->gameObject().activeSelf() && !mh::adsdk::AdSimulation::Get().showing(); }, 10))
      return false;
    Run(0.3);
    return true;
  }
};

bool NearColour(Rgba p, mh::Color c) {
  return std::abs(p.r - c.r * 255) < 40 && std::abs(p.g - c.g * 255) < 40 && std::abs(p.b - c.b * 255) < 40;
}

bool Overlap(const mh::Rect& a, const mh::Rect& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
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
  ASSERT_TRUE(StartLevelOne(entry));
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

// On the desktop the game's keys stand beside or under the hint: at the canvas's own scale
// the hint and its keys each keep their full size on at most two lines of the real font,
// inside the pill, apart from each other and clear of the HUD's boxes above.
TEST_P(HintContrast, TheHintAndItsKeysKeepTheirSizeOnTheirPill) {
  const mh::GameEntry& entry = GetParam();
  world.SetKeyboardPresent(true);
  ASSERT_TRUE(StartLevelOne(entry));
  mh::Text* hint = hub().descriptionText.get();
  mh::Text* keys = hub().keysText.get();
  ASSERT_TRUE(hint && keys && hint->gameObject().activeInHierarchy() && keys->gameObject().activeInHierarchy());
  mh::Transform* pillObject = hint->transform().parent()->Find("DescriptionPill");
  ASSERT_NE(pillObject, nullptr);
  const mh::Rect pill = pillObject->gameObject().GetComponent<mh::RectTransform>()->WorldRect();

  mh::testing::SoftwareCanvas canvas(1080, 1920);
  std::vector<mh::Rect> drawn;
  for (mh::Text* label : {hint, keys}) {
    const mh::Rect box = label->GetComponent<mh::RectTransform>()->WorldRect();
    const int px = static_cast<int>(std::lround(label->fontSize));
    int w = 0, h = 0;
    ASSERT_TRUE(canvas.assets().MeasureLine(label->text, px, label->bold, &w, &h));
    const auto lines = w <= box.width()
                           ? mh::sdl::AssetSet::TextTexture{nullptr, w, h}
                           : canvas.assets().Text(label->text, px, label->bold, static_cast<int>(box.width()), 1);
    std::printf("%-16s %-50s box %4.0f x %3.0f, text %4d x %3d\n", mh::GameTypeName(entry.type), label->text.c_str(),
                box.width(), box.height(), lines.width, lines.height);
    EXPECT_LE(lines.height, box.height() * 1.15f) << label->text << ": drawn smaller than its size";
    EXPECT_LE(lines.height, 2.5f * h) << label->text << ": more than two lines";
    const float cx = box.center().x, cy = box.center().y;
    drawn.push_back(
        {cx - lines.width / 2.0f, cy - lines.height / 2.0f, cx + lines.width / 2.0f, cy + lines.height / 2.0f});
  }
  for (const mh::Rect& r : drawn)
    EXPECT_TRUE(r.xMin >= pill.xMin && r.xMax <= pill.xMax && r.yMin >= pill.yMin && r.yMax <= pill.yMax)
        << "text out of its pill";
  EXPECT_FALSE(Overlap(drawn[0], drawn[1])) << "the keys run into the hint";
  for (const mh::GameObject* box : {hub().levelBaseUI.get(), hub().timerBaseUI.get(), hub().scoreBaseUI.get()})
    if (box && box->activeInHierarchy()) {
      EXPECT_FALSE(Overlap(box->GetComponent<mh::RectTransform>()->WorldRect(), pill)) << box->name;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, HintContrast, ::testing::ValuesIn(mh::content::ShippedCatalogue()),
                         [](const auto& info) { return std::string(mh::GameTypeName(info.param.type)); });

}  // namespace
