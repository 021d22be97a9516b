#include <gtest/gtest.h>

#include "content/Catalogue.h"
#include "content/SettingsPanel.h"
#include "content/ShellWidgets.h"
#include "hub/TestGame.h"
#include "platform/render/RenderList.h"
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
