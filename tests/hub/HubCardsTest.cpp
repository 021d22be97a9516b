#include <gtest/gtest.h>

#include <cmath>

#include "content/Catalogue.h"
#include "content/SettingsPanel.h"
#include "hub/InGamesLoading.h"
#include "hub/TestGame.h"
#include "platform/render/RenderList.h"
#include "platform/ui/RectTransform.h"
#include "support/HubFixture.h"

using namespace mh;
using namespace mhtest;

namespace {
class HubCards : public HubFixture {
 protected:
  GameObject& Card(GameType type) { return *world.Find(content::CardButtonName(type)); }
  // One frame with the pointer held (or not) at the centre of an object.
  void Pointer(GameObject& at, bool down) {
    FrameInput in;
    in.pointerPressed = down;
    in.pointerPosition = at.GetComponent<RectTransform>()->WorldRect().center();
    world.Frame(0.02, in);
  }
  bool Shows(const std::string& text) {
    RenderList list = BuildRenderList(world);
    for (auto& c : list.commands)
      if (c.kind == DrawKind::Text && c.text == text) return true;
    return false;
  }
  static float Luminance(Color c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
  }
};
}  // namespace

TEST_F(HubCards, ACardWithoutAGameShakesAndSaysSoInsteadOfLoading) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  GameObject& locked = Card(GameType::KniefHit);
  EXPECT_NE(locked.transform.Find("LockBadge"), nullptr);
  EXPECT_EQ(Card(GameType::SwapCup).transform.Find("LockBadge"), nullptr);
  ASSERT_TRUE(Press(content::CardButtonName(GameType::KniefHit)));
  Run(0.1);
  EXPECT_GT(std::fabs(locked.transform.localRotation.z), 1e-3f) << "the card shakes";
  EXPECT_TRUE(Shows("Coming soon!"));
  EXPECT_FALSE(hub().gamesLoading->gameObject().activeSelf()) << "no loading transition";
  Run(2);
  EXPECT_FALSE(Shows("Coming soon!"));
  EXPECT_NEAR(locked.transform.localRotation.z, 0, 1e-3f);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_TRUE(Lines("analytics", "game_kniefhit").empty());

  ASSERT_TRUE(Press(content::CardButtonName(GameType::SwapCup)));
  EXPECT_TRUE(RunUntil([] { return CurrentLevel() != nullptr; }, 5));
}

TEST_F(HubCards, EveryCardTitleReadsAtFourAndAHalfToOne) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  for (const auto& info : content::Cards()) {
    SCOPED_TRACE(info.title);
    Transform* band = Card(info.type).transform.Find("TitleBand");
    ASSERT_NE(band, nullptr);
    float l = Luminance(band->gameObject().GetComponent<Image>()->color);
    EXPECT_GE((1 + 0.05f) / (l + 0.05f), 4.5f);
  }
}

TEST_F(HubCards, AButtonAnswersThePressItselfNotOnlyTheClick) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  GameObject& gear = *world.Find(content::kSettingsButton);
  Color before = gear.GetComponent<Image>()->color;
  Pointer(gear, true);
  Pointer(gear, true);
  EXPECT_LT(gear.GetComponent<Image>()->color.b, before.b) << "a pressed colour while held";
  EXPECT_GT(gear.transform.localScale.x, 1.01f) << "the punch starts on the press";
  EXPECT_FALSE(Shows("Settings")) << "the click waits for the release";
  Pointer(gear, false);
  Run(0.3);
  EXPECT_EQ(gear.GetComponent<Image>()->color.b, before.b);
  EXPECT_NEAR(gear.transform.localScale.x, 1, 1e-3f);
  EXPECT_TRUE(Shows("Settings"));
}
