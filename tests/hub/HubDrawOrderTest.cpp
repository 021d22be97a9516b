#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/SettingsPanel.h"
#include "content/ShellWidgets.h"
#include "hub/TestGame.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderList.h"
#include "platform/ui/RectTransform.h"
#include "support/HubFixture.h"
#include "support/HudOrder.h"

using namespace mh;
using namespace mhtest;

class HubDrawOrder : public HubFixture {};

TEST_F(HubDrawOrder, TheSettingsPopupDimsEverythingOfTheHubScreen) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  ASSERT_TRUE(Press(content::kSettingsButton));
  Run(0.6);
  RenderList list = BuildRenderList(world);
  // Gives the first command of a source, or -1 if it drew nothing; without the check for that, a
  // missing object would pass as lying underneath.
  auto index = [&](const std::string& source) {
    for (std::size_t i = 0; i < list.commands.size(); ++i)
      if (list.commands[i].source == source) return static_cast<long>(i);
    return -1L;
  };
  long dim = index(content::kSettingsPopup);
  ASSERT_GE(dim, 0);
  for (const char* under : {content::kPromoButton, "Card_SwapCup", content::kRandomButton}) {
    long at = index(under);
    EXPECT_GE(at, 0) << under << " is not drawn";
    EXPECT_LT(at, dim) << under;
  }
}

// The overlay (home, level, countdown, skip, hint) is drawn over the playfield in every game:
// no piece of a level, world or canvas, is ever drawn after the first of its commands.
namespace {
class HudAbove : public HubFixture, public ::testing::WithParamInterface<GameEntry> {};
}  // namespace

TEST_P(HudAbove, TheOverlayIsDrawnOverEveryPieceOfTheLevel) {
  StartHub({GetParam()});
  ASSERT_TRUE(StartGameAtLevel(GetParam().type, 1));
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->currentGame->levelOpen(); }, 8));
  for (int i = 0; i < 3; ++i) {
    Run(0.5);
    sim.pointer().Tap({540, 700});  // the game plays on (and its own panels, if any, go)
    ExpectHudOverLevel(world);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, HudAbove, ::testing::ValuesIn(content::ShippedCatalogue()),
                         [](const auto& info) { return std::string(GameTypeName(info.param.type)); });

// A tap's sparkles: a tap on the playfield bursts under the HUD (never over the hint's text), a
// tap on the HUD over it; and in a game whose camera comes close (shape filler's first level)
// the burst keeps the size and reach it has everywhere else.
TEST_F(HubDrawOrder, ATapOnThePlayfieldSparklesUnderTheHudAtTheSameSizeInAZoomedGame) {
  std::vector<GameEntry> games;
  for (const GameEntry& e : content::ShippedCatalogue())
    if (e.type == GameType::FillBalls) games.push_back(e);
  StartHub(games);
  ASSERT_TRUE(StartGameAtLevel(GameType::FillBalls, 1));
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->currentGame->levelOpen(); }, 8));
  ASSERT_TRUE(RunUntil([] { return !adsdk::AdSimulation::Get().showing().has_value(); }, 8));
  Run(0.5);
  ASSERT_LT(Camera::main()->orthographicSize, 9.6f / 2) << "the level no longer comes close: pick a zoomed one";
  GameObject* dispenser = world.Find("Dispenser1");
  ASSERT_NE(dispenser, nullptr);
  // The HUD's own names (a name the level uses too tells nothing).
  std::set<std::string> hud = NamesUnder(*GameManager::Instance()->gameplayUI.get());
  for (const std::string& name : NamesUnder(*GameManager::Instance()->currentGame->prevLevel.get())) hud.erase(name);
  // Unzoomed, a burst's particles are at most 0.65 units (65 px) across and fly at most
  // 7 units/s for 0.45 s.
  constexpr float kSide = 65 * 1.01f, kReach = 7 * 0.45f * 100 + kSide;

  struct Case {
    const char* what;
    Vec2 at;
    bool overHud;
  };
  const Case cases[] = {{"a dispenser", dispenser->GetComponent<RectTransform>()->WorldRect().center(), false},
                        {"the empty playfield", {540, 900}, false},
                        {"the countdown's box", {750, 1840}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run(0.6);  // the last burst is gone
    sim.pointer().Tap(c.at);
    int seen = 0, wrongLayer = 0;
    float side = 0, reach = 0;
    for (int frame = 0; frame < 30; ++frame) {
      sim.Step();
      const RenderList list = BuildRenderList(world);
      long firstHud = -1, lastHud = -1;
      for (std::size_t i = 0; i < list.commands.size(); ++i)
        if (hud.count(list.commands[i].source)) {
          if (firstHud < 0) firstHud = static_cast<long>(i);
          lastHud = static_cast<long>(i);
        }
      ASSERT_GE(firstHud, 0);
      for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& d = list.commands[i];
        if (d.image != "sparkle") continue;
        ++seen;
        const long at = static_cast<long>(i);
        wrongLayer += c.overHud ? at < lastHud : at > firstHud;
        side = std::max(side, (d.corners[1] - d.corners[0]).Magnitude());
        reach = std::max(reach, (d.Bounds().center() - c.at).Magnitude());
      }
    }
    EXPECT_EQ(wrongLayer, 0) << "of " << seen << " sparkles drawn " << (c.overHud ? "under" : "over") << " the HUD";
    EXPECT_LE(side, kSide) << "px across";
    EXPECT_LE(reach, kReach) << "px from the tap";
    EXPECT_GT(seen, 0) << "no sparkles";
  }
}
