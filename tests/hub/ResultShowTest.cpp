/*
 * Checks what the player sees after a result by building the list of draw commands and searching
 * it for texts, images and drawing order. Each test starts a game from its card, ends it, waits
 * for the panel and then lets its animation run before looking. A render list holds one moment, so
 * it is built again after time has passed. Stored totals are compared with the shown ones, since
 * the two change at different times.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "hub/LosePanel.h"
#include "hub/TestGame.h"
#include "hub/Timer.h"
#include "hub/WinPanel.h"
#include "platform/render/RenderList.h"
#include "support/HubFixture.h"

using namespace mh;
using namespace mhtest;

namespace {
// Adds the search of a render list by object name or by text to the usual start from a card.
class ResultShow : public HubFixture {
 protected:
  void Play(GameType type) {
    ASSERT_TRUE(Press(content::CardButtonName(type)));
    ASSERT_TRUE(RunUntil([] { return CurrentLevel() != nullptr && Current()->gameObject().activeInHierarchy(); }, 5));
  }
  // Indices of the draw commands of one object, in the order drawn.
  static std::vector<long> Drawn(const RenderList& list, const std::string& source) {
    std::vector<long> at;
    for (std::size_t i = 0; i < list.commands.size(); ++i)
      if (list.commands[i].source == source) at.push_back(static_cast<long>(i));
    return at;
  }
  // The whole text has to match, and only text commands count, so a longer line containing the
  // words is not a hit.
  static bool Shows(const RenderList& list, const std::string& text) {
    return std::any_of(list.commands.begin(), list.commands.end(),
                       [&](const DrawCommand& c) { return c.kind == DrawKind::Text && c.text == text; });
  }
};
}  // namespace

TEST_F(ResultShow, AWinBurstsAboveTheGameWithAToastThenTheStarsLandAsRated) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  Play(GameType::SwapCup);
  Current()->GameComplete();
  WinPanel& win = *hub().winPanel;
  ASSERT_TRUE(RunUntil([&] { return win.gameObject().activeInHierarchy(); }, 2));
  Run(0.5);  // the panel is still invisible: the burst and the toast are the show
  RenderList list = BuildRenderList(world);
  auto confetti = Drawn(list, "WinParticles");
  ASSERT_GE(confetti.size(), 50u);
  auto levelBox = Drawn(list, "LevelBase");
  ASSERT_FALSE(levelBox.empty());
  // Later commands are painted over earlier ones. The first piece of confetti coming after the
  // last part of the level box means that all of it lies on top.
  EXPECT_GT(confetti.front(), levelBox.back()) << "the confetti is drawn above the game's overlay";
  EXPECT_TRUE(Shows(list, "Level complete!"));

  Run(3);  // the card is in and the stars have landed
  list = BuildRenderList(world);
  EXPECT_FALSE(Shows(list, "Level complete!"));
  // Each star is either empty or lit, so a rating of 2 gives two lit and one unlit. The sum of 3
  // also catches a star that is missing or drawn twice.
  int lit = 0, unlit = 0;
  for (int i = 0; i < 3; ++i)
    for (const DrawCommand& c : list.commands)
      if (c.source == "Star" + std::to_string(i)) (c.image == "star_empty" ? unlit : lit) += 1;
  EXPECT_EQ(lit, win.rewardStar);
  EXPECT_EQ(lit + unlit, 3);
  EXPECT_EQ(win.rewardGemText->text, std::to_string(win.rewardGem));
  EXPECT_EQ(win.rewardStarText->text, std::to_string(win.rewardStar));
}

TEST_F(ResultShow, TheLosePanelGivesTheReasonTheGameReported) {
  // The action runs right after the level opens. An empty one leaves the game alone until its 2 s
  // countdown runs out.
  struct Case {
    const char* what;
    std::function<void()> lose;
    const char* shown;
  };
  const Case cases[] = {
      {"the countdown ran out", [] {}, "Time's up!"},
      {"the game named its reason", [] { Current()->GameLose("Wrong cup"); }, "Wrong cup"},
      {"the game gave none", [] { Current()->GameLose(); }, "So close! Have another go."},
  };
  StartHub({LevelledGame(GameType::SwapCup, 1, 2)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(GameType::SwapCup);
    c.lose();
    LosePanel& lose = *hub().losePanel;
    // Allows for the 2 s countdown as well as the wait before the panel opens.
    ASSERT_TRUE(RunUntil([&] { return lose.gameObject().activeInHierarchy(); }, 4));
    Run(1.2);
    EXPECT_TRUE(Shows(BuildRenderList(world), c.shown));
    ASSERT_TRUE(Press(content::kLoseHomeButton));
    // The panel must be gone before the next case, or that case would take the old panel for its
    // own.
    ASSERT_TRUE(RunUntil([&] { return hub().selectionUI->activeSelf() && !lose.gameObject().activeInHierarchy(); }, 4));
  }
}

TEST_F(ResultShow, TheWinPanelSaysHowTheStarsWereEarnedAndCountsTheTotalsUpAsTheyArePaid) {
  struct Case {
    const char* what;
    double played;
    const char* says;
  };
  // The third star needs more than 40 of the 60 s left: playing for 10 s leaves about 50, playing
  // for 30 s leaves about 30.
  const Case cases[] = {
      {"won with most of the time left", 10, "all three stars!"},
      {"won with half the time left", 30, "The third star needs more than 40 s left"},
  };
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  WinPanel& win = *hub().winPanel;
  Play(GameType::SwapCup);  // each win's Next plays the next level
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run(c.played);
    Current()->GameComplete();
    ASSERT_TRUE(RunUntil([&] { return win.gameObject().activeInHierarchy(); }, 2));
    Run(3);
    auto* earned = world.Find("StarsEarned");
    ASSERT_NE(earned, nullptr);
    const std::string said = earned->GetComponent<Text>()->text;
    // The number of seconds left is not compared, only the words around it.
    EXPECT_NE(said.find("s of 60 s left"), std::string::npos) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;

    auto* shown = world.Find("TotalGemsShown")->GetComponent<Text>();
    // Read anew in each round, because the second win adds to the gems paid for the first.
    const int before = PlayerPrefController::Gems(), reward = win.rewardGem;
    EXPECT_EQ(shown->text, std::to_string(before) + " → " + std::to_string(before + reward)) << "what the reward makes";
    ASSERT_TRUE(Press(content::kNextButton));
    // The stored total changes in one step while the shown one is still counting. With 0 gems and
    // a reward of 2, the store holds 2 when the text still reads 0 or 1.
    ASSERT_TRUE(RunUntil([&] { return PlayerPrefController::Gems() == before + reward; }, 2));
    Run(0.06);
    EXPECT_LT(std::stoi(shown->text), before + reward) << "the total counts up, it does not jump";
    EXPECT_GE(std::stoi(shown->text), before);
    Run(0.4);
    EXPECT_EQ(shown->text, std::to_string(before + reward));
    // The next level opens on its own full countdown, never on the time the last one stopped at.
    Timer& timer = *hub().timer;
    // True only at the start of a countdown, before time is taken off it. The time left over from
    // the won level is below the total and cannot pass.
    ASSERT_TRUE(RunUntil([&] { return timer.timerIsRunning && timer.timeRemaining >= timer.totalTime; }, 6));
    EXPECT_EQ(timer.timeText->text, "00:59");
  }
}
