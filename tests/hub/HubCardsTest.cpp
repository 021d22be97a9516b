/*
 * Drives the hub's screen with simulated presses and checks what a player sees on cards, buttons,
 * the loading overlay, the countdown and the panels. Each test starts its own hub with the games
 * it needs, so a locked card is had by leaving its game out. Texts are looked up in a render list
 * built from the world; colours, scales and rectangles are read from the components. Popups,
 * transitions and punches take time, so frames have to run before their result is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/Catalogue.h"
#include "content/SettingsPanel.h"
#include "content/ShellWidgets.h"
#include "hub/InGamesLoading.h"
#include "hub/LosePanel.h"
#include "hub/TestGame.h"
#include "hub/Timer.h"
#include "hub/WinPanel.h"
#include "platform/backend/sdl/AdOverlay.h"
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
    // Feeds the frame by hand instead of through the simulated pointer, so a test decides frame by
    // frame when the button goes down and up; a call with true, then one with false, makes a
    // click.
    FrameInput in;
    in.pointerPressed = down;
    in.pointerPosition = at.GetComponent<RectTransform>()->WorldRect().center();
    world.Frame(0.02, in);
  }
  bool Shows(const std::string& text) {
    RenderList list = BuildRenderList(world);
    // The whole text has to match: "Level 1" is not found in "Level 10".
    for (auto& c : list.commands)
      if (c.kind == DrawKind::Text && c.text == text) return true;
    return false;
  }
  // Relative luminance as WCAG defines it: the channels are first made linear, then weighted,
  // giving 0 for black and 1 for white.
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
  // This z is a quaternion part, the sine of half the angle, so 1e-3 stands for about a tenth of a
  // degree.
  EXPECT_GT(std::fabs(locked.transform.localRotation().z), 1e-3f) << "the card shakes";
  EXPECT_TRUE(Shows("Coming soon!"));
  EXPECT_FALSE(hub().gamesLoading->gameObject().activeSelf()) << "no loading transition";
  Run(2);
  EXPECT_FALSE(Shows("Coming soon!"));
  EXPECT_NEAR(locked.transform.localRotation().z, 0, 1e-3f);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_TRUE(Lines("analytics", "game_kniefhit").empty());

  // A refused card must not leave the hub blocked: a card with a game still loads.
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
    // The 1 stands for a white title, whose own colour is not read. A band passes up to a
    // luminance of about 0.183, since 1.05 / 0.233 is 4.5.
    EXPECT_GE((1 + 0.05f) / (l + 0.05f), 4.5f);
  }
}

TEST_F(HubCards, EveryCardIsOneTemplateInASaturatedColourAndThePromotionClearsTheBanner) {
  StartHub(content::ShippedCatalogue());
  float titleSize = -1;
  for (const auto& info : content::Cards()) {
    SCOPED_TRACE(info.title);
    GameObject& card = Card(info.type);
    for (const char* part : {"Picture", "TitleBand", "Title", "Subtitle"})
      EXPECT_NE(card.transform.Find(part), nullptr) << part;
    const float size = card.transform.Find("Title")->gameObject().GetComponent<Text>()->fontSize;
    if (titleSize < 0) titleSize = size;
    EXPECT_EQ(size, titleSize) << "one title size for all";
    // Saturation as HSV has it: a grey, slate or navy card reads as locked.
    const Color c = card.GetComponent<Image>()->color;
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    // An orange of 0.8, 0.4, 0.2 gives 0.6 / 0.8 = 0.75 and passes; a slate of 0.4, 0.45, 0.5
    // gives 0.1 / 0.5 = 0.2 and fails.
    EXPECT_GE((hi - lo) / hi, 0.5f);
    EXPECT_GE(hi, 0.55f) << "not a dark card";
  }
  Run(1);  // the banner is up
  const Rect promo = world.Find(content::kPromoButton)->GetComponent<RectTransform>()->WorldRect();
  float bannerTop = 0;  // the desktop draws a bottom banner this high, in canvas pixels
  // Surface heights are in dp and the button's rectangle is in canvas pixels, hence the factor.
  // The limit of 200 keeps tall surfaces from being taken for the banner.
  for (const auto& b : adsdk::AdSimulation::Get().visibleSurfaces())
    if (b.vertical == adsdk::VAnchor::Bottom && b.height < 200)
      bannerTop = std::max(bannerTop, static_cast<float>(b.height) * sdl::AdOverlay::kCanvasPerDp);
  // With no banner the top would stay 0 and the gap below would prove nothing.
  ASSERT_GT(bannerTop, 0) << "a banner is up";
  EXPECT_GE(promo.yMin - bannerTop, 16) << "promotion bottom " << promo.yMin << ", banner top " << bannerTop;
}

TEST_F(HubCards, AButtonAnswersThePressItselfNotOnlyTheClick) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  GameObject& gear = *world.Find(content::kSettingsButton);
  Color before = gear.GetComponent<Image>()->color;
  Pointer(gear, true);
  Pointer(gear, true);
  EXPECT_LT(gear.GetComponent<Image>()->color.b, before.b) << "a pressed colour while held";
  EXPECT_GT(gear.transform.localScale().x, 1.01f) << "the punch starts on the press";
  EXPECT_FALSE(Shows("Settings")) << "the click waits for the release";
  Pointer(gear, false);
  Run(0.3);
  EXPECT_EQ(gear.GetComponent<Image>()->color.b, before.b);
  EXPECT_NEAR(gear.transform.localScale().x, 1, 1e-3f);
  EXPECT_TRUE(Shows("Settings"));
}

TEST_F(HubCards, TheLoadingOverlayNamesTheGameAndItsLevelOrHome) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  ASSERT_TRUE(Press(content::CardButtonName(GameType::SwapCup)));
  Run(0.5);
  EXPECT_TRUE(Shows("Cup Shuffle"));
  EXPECT_TRUE(Shows("Level 1"));
  ASSERT_TRUE(RunUntil([] { return CurrentLevel() != nullptr; }, 5));
  Run(0.5);
  ASSERT_TRUE(Press(content::kHomeButton));
  Run(0.5);
  EXPECT_TRUE(Shows("Home"));
  EXPECT_FALSE(Shows("Cup Shuffle")) << "the hub under the overlay is switched off until it is back";
}

TEST_F(HubCards, TheCountdownBarRunsGreenYellowRedAndItsBoxPulsesAtTheEnd) {
  StartHub({LevelledGame(GameType::SwapCup, 1, 20)});
  ASSERT_TRUE(Press(content::CardButtonName(GameType::SwapCup)));
  ASSERT_TRUE(RunUntil([] { return CurrentLevel() != nullptr; }, 5));
  Timer& timer = *hub().timer;
  Transform& box = timer.transform();
  struct Stage {
    float left;
    Color colour;
  };
  // The stages go from much time to little because the countdown falls: of 20 s, 19, 10 and 3 are
  // 95, 50 and 15 percent.
  for (Stage stage :
       {Stage{19, Color::Hex(0x00B894)}, Stage{10, Color::Hex(0xFDCB6E)}, Stage{3, Color::Hex(0xD63031)}}) {
    SCOPED_TRACE(stage.left);
    ASSERT_TRUE(RunUntil([&] { return timer.timeRemaining <= stage.left; }, 20));
    Run(0.04);
    Color c = timer.timerBar->color;
    // The tolerance is about 31 of 255 steps, well under what parts the stages: green and yellow
    // differ by 253 in red, yellow and red by 155 in green.
    EXPECT_NEAR(c.r, stage.colour.r, 0.12f);
    EXPECT_NEAR(c.g, stage.colour.g, 0.12f);
    EXPECT_NEAR(c.b, stage.colour.b, 0.12f);
  }
  float biggest = 0;
  // Fifty frames of 0.02 s cover one second of the last three; the peak is kept because a single
  // frame may fall between pulses.
  for (int i = 0; i < 50; ++i, Run(0.02)) biggest = std::max(biggest, box.localScale().x);
  EXPECT_GT(biggest, 1.04f) << "the box pulses in the last seconds";
}

TEST_F(HubCards, ASwitchHiddenByItsOwnClickComesBackInItsOwnColour) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  ASSERT_TRUE(Press(content::kSettingsButton));
  Run(0.6);
  GameObject& on = *world.Find("SoundOn");
  const Color colour = on.GetComponent<Image>()->color;
  // Press and release in neighbouring frames hide the button while its pressed tint is still on,
  // the state from which it could come back dark.
  Pointer(on, true);
  Pointer(on, false);  // the click switches sound off: this button hides, its OFF twin shows
  Run(0.1);
  ASSERT_FALSE(on.activeSelf());
  ASSERT_TRUE(Press("SoundOff"));
  ASSERT_TRUE(on.activeSelf());
  EXPECT_EQ(on.GetComponent<Image>()->color.g, colour.g) << "not darker, not even for a frame";
  Run(0.3);
  EXPECT_NEAR(on.transform.localScale().x, 1, 1e-3f);
}

// A result or settings card fits what it holds: the margin over its first row and under its
// last button are each between 30 and 90 canvas pixels (no empty stretch, nothing at the edge).
TEST_F(HubCards, EveryPanelCardFitsItsContent) {
  StartHub(content::ShippedCatalogue());
  const Rect pill = hub()
                        .descriptionText->transform()
                        .parent()
                        ->Find("DescriptionPill")
                        ->gameObject()
                        .GetComponent<RectTransform>()
                        ->WorldRect();
  ASSERT_TRUE(Press(content::kSettingsButton));
  Run(1);  // the settings card has popped to its size
  auto cardOf = [&](GameObject* panel, const char* card) -> GameObject* {
    Transform* c = panel ? panel->transform.Find(card) : nullptr;
    return c ? &c->gameObject() : nullptr;
  };
  const struct {
    GameObject* panel;
    const char* card;
  } rows[] = {{&hub().winPanel->gameObject(), "Card"},
              {&hub().losePanel->gameObject(), "Card"},
              {world.Find(content::kSettingsPopup), "Content"}};
  for (const auto& row : rows) {
    GameObject* card = cardOf(row.panel, row.card);
    ASSERT_NE(card, nullptr) << row.card;
    const Rect box = card->GetComponent<RectTransform>()->WorldRect();
    // An inside-out rectangle that the first graphic replaces on all four sides. If no graphic
    // counts, the margins come out near 1e9 and the upper limits fail.
    Rect content{1e9f, 1e9f, -1e9f, -1e9f};
    for (Graphic* g : card->GetComponentsInChildren<Graphic>(true)) {
      // The result panels are not opened here, so a graphic is judged by its own switch and not by
      // whether its parents are on. The card's own picture is left out, as it would bring both
      // margins down to 0.
      if (&g->gameObject() == card || !g->gameObject().activeSelf()) continue;
      const Rect r = g->GetComponent<RectTransform>()->WorldRect();
      content = {std::min(content.xMin, r.xMin), std::min(content.yMin, r.yMin), std::max(content.xMax, r.xMax),
                 std::max(content.yMax, r.yMax)};
    }
    const float top = box.yMax - content.yMax, bottom = content.yMin - box.yMin;
    // A result card stays under the hint pill even when the hint takes a second line, so no
    // text of the HUD is cut by the card's edge.
    if (row.panel != world.Find(content::kSettingsPopup)) {
      // One font size is kept free under the pill: with its lower edge at 1500 and a size of 40,
      // the card may reach 1460.
      EXPECT_LE(box.yMax, pill.yMin - hub().descriptionText->fontSize) << row.panel->name;
    }
    EXPECT_GE(top, 30) << row.panel->name;
    EXPECT_LE(top, 90) << row.panel->name;
    EXPECT_GE(bottom, 30) << row.panel->name;
    EXPECT_LE(bottom, 90) << row.panel->name;
  }
}
