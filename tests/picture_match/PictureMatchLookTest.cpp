// What the player sees of the memory board: a matched pair twinkles and fades to clear (not
// through grey), and every pair of a deal has a picture of its own.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "picture_match/PictureMatchFixture.h"
#include "platform/render/RenderList.h"
#include "platform/ui/RectTransform.h"

using namespace mh;
using namespace mhtest;

namespace {

using PictureMatchLook = PictureMatchFixture;

// The draw commands of a source whose centre lies inside a rectangle.
std::vector<DrawCommand> DrawnIn(const RenderList& list, const std::string& source, const Rect& r) {
  std::vector<DrawCommand> out;
  for (const DrawCommand& c : list.commands)
    if (c.source == source && r.Contains(c.Bounds().center())) out.push_back(c);
  return out;
}

TEST_F(PictureMatchLook, AMatchedPairTwinklesAndFadesToClearNotGrey) {
  PlayLevel(1);
  WaitForHiddenCards();
  const int a = 0, b = PartnerOf(0);
  ASSERT_GE(b, 0);
  const Rect cards[] = {Card(a).GetComponent<RectTransform>()->WorldRect(),
                        Card(b).GetComponent<RectTransform>()->WorldRect()};
  TapCard(a);
  TapCard(b);
  ASSERT_TRUE(RunUntil([&] { return Board()->cardLeft == CardCount() - 2; }, 1));

  int sparkles = 0, fading = 0;
  float lastAlpha = 1;
  for (double t = 0; t < 3.0; t += 1.0 / 60) {
    Run(1.0 / 60);
    RenderList list = BuildRenderList(world);
    for (const Rect& r : cards) {
      if (t < 0.3) sparkles += static_cast<int>(DrawnIn(list, "MatchSparkle", r).size());
      for (const char* part : {"Frame", "Picture"}) {
        std::vector<DrawCommand> drawn = DrawnIn(list, part, r);
        ASSERT_LE(drawn.size(), 1u) << part;
        if (drawn.empty()) continue;
        const Color c = drawn.front().color;
        EXPECT_TRUE(c.r == 1 && c.g == 1 && c.b == 1) << part << " greyed at " << t << " s: " << c.r;
        EXPECT_LE(c.a, lastAlpha + 1e-6f) << part;
        if (std::string(part) == "Frame") {
          lastAlpha = c.a;
          fading += c.a > 0.05f && c.a < 0.95f;
        }
      }
    }
  }
  EXPECT_GT(fading, 20) << "seen fading";
  EXPECT_GT(sparkles, 10) << "the pair twinkles over its cards";
  RenderList list = BuildRenderList(world);
  for (const Rect& r : cards) {
    EXPECT_TRUE(DrawnIn(list, "MatchSparkle", r).empty()) << "the twinkle is over";
    for (const char* part : {"Frame", "Picture"})
      for (const DrawCommand& c : DrawnIn(list, part, r)) EXPECT_EQ(c.color.a, 0) << part << " fully transparent";
  }
  for (int id : {a, b}) EXPECT_EQ(Card(id).img->color, Color::Clear()) << "the card's own colour as ever";
}

TEST_F(PictureMatchLook, EveryPairOfADealHasAPictureOfItsOwn) {
  // Many level-1 deals, and the largest grid, where as many pairs as pictures are dealt.
  std::vector<int> levels(16, 1);
  levels.insert(levels.end(), {5, 9, 9});
  for (int level : levels) {
    SCOPED_TRACE("level " + std::to_string(level));
    PlayLevel(level);
    std::map<int, int> perPicture;
    for (int i = 0; i < CardCount(); ++i) ++perPicture[Card(i).SpriteID()];
    for (auto& [picture, count] : perPicture) EXPECT_EQ(count, 2) << "picture " << picture;
  }
}

}  // namespace
