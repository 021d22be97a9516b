// The first level shows its move with a hand until the player's first press, and never once
// the game has been won.
#include <gtest/gtest.h>

#include "content/Catalogue.h"
#include "content/ui/TeachingHand.h"
#include "games/arcade/knife_hit/KnifeHitEntry.h"
#include "games/puzzle/fruit_catching/FruitCatchingEntry.h"
#include "hub/TestGame.h"
#include "platform/render/RenderList.h"
#include "platform/ui/RectTransform.h"
#include "support/Drawn.h"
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

// A tap, a hold or fast taps are shown on the piece they act on, wherever the level put it.
namespace {
std::vector<content::Lesson> PointedLessons() {
  std::vector<content::Lesson> out;
  for (const content::Lesson& l : content::Lessons())
    if (!l.objects.empty() && l.gesture != content::Gesture::Drag && l.gesture != content::Gesture::Sweep)
      out.push_back(l);
  return out;
}
class TeachingHandAt : public TeachingHand, public ::testing::WithParamInterface<content::Lesson> {};
}  // namespace

TEST_P(TeachingHandAt, TheFingertipIsOnThePiece) {
  const content::Lesson& lesson = GetParam();
  std::vector<GameEntry> games;
  for (const GameEntry& e : content::ShippedCatalogue())
    if (e.type == lesson.game) games.push_back(e);
  StartHub(games);
  OpenLevel(lesson.game, 1);
  ASSERT_TRUE(HandShown());
  const Vec2 tip = world.Find("PressRing")->GetComponent<RectTransform>()->WorldRect().center();
  // The piece is drawn by its object or by the objects under it.
  const std::string& target = lesson.objects.front();
  ASSERT_NE(world.Find(target), nullptr);
  const Rect piece = DrawnBounds(BuildRenderList(world), NamesUnder(*world.Find(target)));
  ASSERT_LT(piece.xMin, piece.xMax) << target << " is not drawn";
  EXPECT_TRUE(tip.x >= piece.xMin - 8 && tip.x <= piece.xMax + 8 && tip.y >= piece.yMin - 8 && tip.y <= piece.yMax + 8)
      << "the fingertip at " << tip.x << "," << tip.y << " is off " << target << " (" << piece.xMin << ".."
      << piece.xMax << ", " << piece.yMin << ".." << piece.yMax << ")";
}

INSTANTIATE_TEST_SUITE_P(Lessons, TeachingHandAt, ::testing::ValuesIn(PointedLessons()),
                         [](const auto& info) { return std::string(GameTypeName(info.param.game)); });
