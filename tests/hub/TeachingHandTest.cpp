// The first level shows its move with a hand until the player's first press, and never once
// the game has been won.
#include <gtest/gtest.h>

#include "games/arcade/knife_hit/KnifeHitEntry.h"
#include "games/puzzle/fruit_catching/FruitCatchingEntry.h"
#include "hub/TestGame.h"
#include "support/HubFixture.h"

using namespace mh;
using namespace mhtest;

namespace {
class TeachingHand : public HubFixture {
 protected:
  bool HandShown() {
    GameObject* hand = world.Find("Hand");
    return hand && hand->activeInHierarchy();
  }
  // A game for its best score keeps that score where a game of levels keeps its level: it
  // is started from its card as it stands.
  void OpenLevel(GameType type, int level = 0) {
    if (level > 0)
      ASSERT_TRUE(StartGameAtLevel(type, level));
    else
      ASSERT_TRUE(Press(content::CardButtonName(type)));
    ASSERT_TRUE(RunUntil([] { return Current() && Current()->levelOpen(); }, 8));
    Run(0.5);
  }
};
}  // namespace

TEST_F(TeachingHand, ShowsTheMoveAtLevelOneUntilTheFirstPressAndNeverOnceWon) {
  StartHub({KnifeHitEntry()});
  OpenLevel(GameType::KniefHit, 1);
  EXPECT_TRUE(HandShown());
  const Vec3 first = world.Find("Hand")->transform.localPosition();
  Run(0.25);
  EXPECT_NE(world.Find("Hand")->transform.localPosition(), first) << "the hand acts the tap out";
  sim.pointer().Tap({540, 560});
  Run(0.1);
  EXPECT_FALSE(HandShown()) << "gone with the first press";
  Run(2);
  EXPECT_FALSE(HandShown()) << "and not back in the same level";

  hub().Home();
  ASSERT_TRUE(RunUntil([&] { return hub().selectionUI->activeSelf(); }, 6));
  OpenLevel(GameType::KniefHit, 2);  // the first level was won
  EXPECT_FALSE(HandShown());
}

TEST_F(TeachingHand, AGameForTheBestScoreTeachesOnlyUntilItHasOne) {
  StartHub({FruitCatchingEntry()});
  OpenLevel(GameType::Catching);
  EXPECT_TRUE(HandShown()) << "the basket's drag is shown";
  hub().Home();
  ASSERT_TRUE(RunUntil([&] { return hub().selectionUI->activeSelf(); }, 6));
  PlayerPrefController::SetGameHighScore(GameTypeName(GameType::Catching), 3);
  OpenLevel(GameType::Catching);
  EXPECT_FALSE(HandShown());
}
