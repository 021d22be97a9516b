#include <gtest/gtest.h>

#include "ads/TessaroAds.h"
#include "content/SettingsPanel.h"
#include "hub/InGamesLoading.h"
#include "hub/LosePanel.h"
#include "hub/PlayerPrefController.h"
#include "hub/TestGame.h"
#include "hub/Timer.h"
#include "hub/WinPanel.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/HubFixture.h"

using namespace mh;
using namespace mhtest;

namespace {
// Adds the steps the tests share: starting a game from its card, telling when a level is entered,
// and winning up to the open panel.
class HubFlow : public HubFixture {
 protected:
  // Waits for an active level object as well as the press, because the loading overlay runs in
  // between and a result can only be given to a running level. Returns void because ASSERT_TRUE
  // leaves a function with a plain return.
  void Play(GameType type) {
    ASSERT_TRUE(Press(content::CardButtonName(type)));
    ASSERT_TRUE(RunUntil([] { return CurrentLevel() != nullptr && Current()->gameObject().activeInHierarchy(); }, 5));
  }
  // The loading overlay is gone and a level object runs.
  bool Entered() { return !hub().gamesLoading->gameObject().activeSelf() && CurrentLevel() != nullptr; }
  bool WinPanelOpen() { return hub().winPanel->gameObject().activeInHierarchy(); }
  bool LosePanelOpen() { return hub().losePanel->gameObject().activeInHierarchy(); }
  // A second win, a loss and a point after the first result change nothing but the log, and
  // from the result on the world takes no taps.
  void KeepsTheFirstResult(bool win) {
    StartHub({LevelledGame(GameType::SwapCup, 1)});
    Play(GameType::SwapCup);
    win ? Current()->GameComplete() : Current()->GameLose();
    // Checked before any frame has run: the result closes the outcome within the call itself, not
    // when the panel opens.
    EXPECT_FALSE(Current()->outcomeOpen());
    EXPECT_TRUE(world.pointerCovered()) << "the decided level takes no taps";
    Current()->GameComplete();
    Current()->GameLose();
    Current()->UpdateScore();
    // Either panel ends the wait, so a wrong one is reported by the comparison below and not as a
    // timeout.
    ASSERT_TRUE(RunUntil([&] { return WinPanelOpen() || LosePanelOpen(); }, 2));
    // Leaves time for a second panel or result to turn up before the counts are taken.
    Run(1.5);
    EXPECT_EQ(Lines("result").size(), 1u);
    EXPECT_EQ(Lines("panel").size(), 1u);
    EXPECT_EQ(WinPanelOpen(), win);
    EXPECT_EQ(PlayerPrefController::GetGameLevel("SwapCup", 1), win ? 2 : 1) << "stored once, or not at all";
    EXPECT_EQ(Current()->score, 0);
    // The three late calls above leave one log line each, told apart by the words for a win, a
    // loss and a point.
    for (const char* what : {"a win", "a loss", "a point"})
      EXPECT_EQ(Lines("log", std::string("Ignored ") + what + " of SwapCup: the level already has its result").size(),
                1u)
          << what;
  }
  // The panel opens some time after the result, within 2 s. By then the next level is stored,
  // which callers rely on when they read it straight after this.
  void WinAndWaitForPanel() {
    Current()->GameComplete();
    ASSERT_TRUE(RunUntil([&] { return WinPanelOpen(); }, 2));
  }
};
}  // namespace

// With the duration set to 1.5 s, the interstitial is requested at 1.5 + 0.1 = 1.6 s after the
// press and the level starts at 1.5 + 0.4 = 1.9 s.
TEST_F(HubFlow, LoadingTimelineRevealsTheGameAtDurationPlusPointFour) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  hub().gamesLoading->loadingDuration = 1.5f;
  double t0 = world.time();
  ASSERT_TRUE(Press(content::CardButtonName(GameType::SwapCup)));
  ASSERT_TRUE(RunUntil([] { return CurrentLevel() != nullptr; }, 5));
  double started = TimeOf("analytics", "game_swapcup_start");
  double interstitial = -1;
  // The time begins after the first five characters of a line, and stod stops where the number
  // ends. If no line matches, the -1 stays and the check on the interstitial's time fails.
  for (auto& l : Lines("ad", "\"ShowInterstitial\"")) interstitial = std::stod(l.substr(5));
  EXPECT_NEAR(started - t0, 1.9, 0.021);
  EXPECT_NEAR(interstitial - t0, 1.6, 0.021);
  EXPECT_FALSE(hub().gamesLoading->gameObject().activeSelf());
  EXPECT_TRUE(hub().gameplayUI->activeSelf());
  EXPECT_FALSE(hub().selectionUI->activeSelf());
  EXPECT_EQ(hub().levelText->text, "Level 1");
  EXPECT_EQ(hub().descriptionText->text, "Test the hub");
  EXPECT_EQ(Lines("ad", "\"ShowMREC\"").size(), 1u);
  EXPECT_EQ(Lines("ad", "\"HideMREC\"").size(), 1u);
}

// The template is the level less one, modulo the number of templates: with three, level 3 uses
// template 2 and level 4 wraps to (4 - 1) % 3 = 0. The win picture follows the same index, while
// the title keeps counting.
TEST_F(HubFlow, TemplatesRepeatByLevelAndAWinStoresTheNextLevel) {
  StartHub({LevelledGame(GameType::SwapCup, 3)});
  std::vector<int> used;
  std::vector<std::string> pictures, titles;
  for (int level = 1; level <= 7; ++level) {
    // Only level 1 is started from the card; the Next button at the end of each round starts the
    // following one.
    if (level == 1) Play(GameType::SwapCup);
    used.push_back(CurrentLevel()->templateIndex);
    WinAndWaitForPanel();
    titles.push_back(hub().winPanel->lvlText->text);
    pictures.push_back(hub().winPanel->winImage->sprite);
    EXPECT_EQ(PlayerPrefController::GetGameLevel("SwapCup", 1), level + 1);
    Run(2.1);
    ASSERT_TRUE(Press(content::kNextButton)) << "level " << level << " panel " << WinPanelOpen();
    // The panel has to be checked too: straight after the press the won level still exists and the
    // overlay is still hidden, so Entered() alone could be true too early.
    ASSERT_TRUE(RunUntil([&] { return Entered() && !WinPanelOpen(); }, 6));
    EXPECT_EQ(Current()->levelNum, level + 1);
  }
  EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
  EXPECT_EQ(pictures, (std::vector<std::string>{"win0", "win1", "win2", "win0", "win1", "win2", "win0"}));
  EXPECT_EQ(titles.front(), "Level 1");
  EXPECT_EQ(titles.back(), "Level 7");
}

// Starts from a stored level 4 so that a reset to level 1 would show. With two templates, level 4
// is built from (4 - 1) % 2 = 1, both before and after the retry.
TEST_F(HubFlow, ALossKeepsTheLevelAndRetryReplaysIt) {
  StartHub({LevelledGame(GameType::SwapCup, 2)});
  PlayerPrefs::SetInt("SwapCup", 4);
  Play(GameType::SwapCup);
  Current()->GameLose();
  EXPECT_EQ(Lines("analytics", "game_swapcup_failed").size(), 1u) << "the failed event goes out at once";
  ASSERT_TRUE(RunUntil([&] { return LosePanelOpen(); }, 2));
  EXPECT_EQ(PlayerPrefController::GetGameLevel("SwapCup", 1), 4);
  Run(1.1);
  ASSERT_TRUE(Press(content::kTryAgainButton));
  ASSERT_TRUE(RunUntil([&] { return !LosePanelOpen() && Entered(); }, 6));
  EXPECT_EQ(Current()->levelNum, 4);
  EXPECT_EQ(CurrentLevel()->templateIndex, 1);
  EXPECT_EQ(Lines("ad", "\"ShowInterstitial\"").size(), 2u) << "every entry requests an interstitial";
}

TEST_F(HubFlow, AWonLevelKeepsItsWinAndLogsLaterResults) { KeepsTheFirstResult(true); }

TEST_F(HubFlow, ALostLevelKeepsItsLossAndLogsLaterResults) { KeepsTheFirstResult(false); }

// The stored best is 2. The first point gives 1 and writes nothing, the second gives 2 and writes
// the equal score, and the third gives 3 and raises it.
TEST_F(HubFlow, HighScoreIsStoredWhenReachedDuringPlay) {
  StartHub({ScoredGame(GameType::Catching)});
  PlayerPrefs::SetInt("Catching", 2);
  Play(GameType::Catching);
  EXPECT_EQ(hub().HighScoreText->text, "High Score: 2");
  EXPECT_FALSE(hub().timerBaseUI->activeSelf());
  EXPECT_FALSE(hub().levelBaseUI->activeSelf());
  Current()->UpdateScore();
  Current()->UpdateScore();
  EXPECT_EQ(PlayerPrefs::GetInt("Catching"), 2);
  // One of the two lines is the test's own SetInt above, the other is the write at score 2.
  EXPECT_EQ(Lines("pref", "\"Catching\"").size(), 2u) << "an equal score is stored again";
  Current()->UpdateScore();
  EXPECT_EQ(PlayerPrefs::GetInt("Catching"), 3);
  EXPECT_EQ(hub().currentScoreText->text, "Your Score: 3");
  EXPECT_EQ(hub().HighScoreText->text, "High Score: 2") << "not refreshed during play";
}

// Storing the next level and sending the complete event belong to the end of the wait, not to the
// win itself. Leaving 0.5 s into the wait therefore leaves level 1 stored and no event logged.
TEST_F(HubFlow, GoingHomeDuringTheWinWaitCancelsThePanelAndTheAdvance) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  Play(GameType::SwapCup);
  Current()->GameComplete();
  Run(0.5);
  ASSERT_TRUE(Press(content::kHomeButton));
  // Longer than the 2 s within which the panel opens after a win, so a wait that was still alive
  // would have ended by now.
  Run(3);
  EXPECT_FALSE(WinPanelOpen());
  EXPECT_EQ(PlayerPrefController::GetGameLevel("SwapCup", 1), 1);
  EXPECT_TRUE(hub().selectionUI->activeSelf());
  EXPECT_EQ(Current(), nullptr);
  EXPECT_TRUE(Lines("analytics", "game_swapcup_complete").empty());
}

TEST_F(HubFlow, NextPaysExactlyTheShownRewardOneSecondAfterTheFlight) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  Play(GameType::SwapCup);
  Run(10);  // 10 s of 60 gone: 3 stars
  WinAndWaitForPanel();
  WinPanel& win = *hub().winPanel;
  EXPECT_GE(win.rewardGem, 1);
  EXPECT_LE(win.rewardGem, 3);
  EXPECT_EQ(win.rewardStar, 3);
  EXPECT_EQ(win.rewardGemText->text, std::to_string(win.rewardGem));
  // Copied before paying, so the payment is compared with the amounts the player was shown.
  int gems = win.rewardGem, stars = win.rewardStar;
  // The panel comes in only after the win show, so the button is pressed once that has had time to
  // finish.
  Run(2.1);
  ASSERT_TRUE(Press(content::kNextButton));
  ASSERT_TRUE(Press(content::kNextButton));  // a second tap while paying pays nothing more
  // Brackets the moment of payment: nothing at 0.96 s after the press, everything at 0.96 + 0.08 =
  // 1.04 s.
  Run(0.96);
  EXPECT_EQ(PlayerPrefController::Gems(), 0);
  Run(0.08);
  EXPECT_EQ(PlayerPrefController::Gems(), gems);
  EXPECT_EQ(PlayerPrefController::Stars(), stars);
  EXPECT_EQ(win.gemsText->text, std::to_string(gems));
}

// A second game is on offer so that a random draw could leave SwapCup; the check on the game type
// at the end would then fail.
TEST_F(HubFlow, DoubleRewardPaysTwiceTheRewardAndKeepsTheGame) {
  StartHub({LevelledGame(GameType::SwapCup, 1), LevelledGame(GameType::KniefHit, 1)});
  // The doubled reward is paid for with a rewarded video, so one has to be loaded before the
  // button is pressed.
  ASSERT_TRUE(RunUntil([] { return TessaroStudio::TessaroAds::Instance()->IsRewardedVideoLoaded(1); }, 10));
  Play(GameType::SwapCup);
  hub().isRandom = true;  // a double reward continues with the same game even in random mode
  WinAndWaitForPanel();
  int gems = hub().winPanel->rewardGem, stars = hub().winPanel->rewardStar;
  Run(2.1);
  ASSERT_TRUE(Press(content::kDoubleButton));
  ASSERT_TRUE(Press(content::kDoubleButton));  // a second press while the advert is up starts none
  ASSERT_TRUE(RunUntil([&] { return PlayerPrefController::Gems() > 0; }, 10));
  // Any of the three networks may serve the video, so their show calls are added up and must come
  // to one.
  EXPECT_EQ(adsdk::AdSimulation::Get().CountCalls("admob.rewarded.show") +
                adsdk::AdSimulation::Get().CountCalls("unity.rewarded.show") +
                adsdk::AdSimulation::Get().CountCalls("applovin.rewarded.show"),
            1);
  EXPECT_EQ(PlayerPrefController::Gems(), 2 * gems);
  EXPECT_EQ(PlayerPrefController::Stars(), 2 * stars);
  // A single reward is 1 to 3 gems, so the doubled one lies between 2 and 6.
  EXPECT_GE(PlayerPrefController::Gems(), 2);
  EXPECT_LE(PlayerPrefController::Gems(), 6);
  ASSERT_TRUE(RunUntil([&] { return !WinPanelOpen() && Entered(); }, 6));
  EXPECT_EQ(Current()->gameType, GameType::SwapCup);
  EXPECT_EQ(Current()->levelNum, 2);
}

// The draw may pick any of the three games, so the test remembers the one it got and compares the
// retry with that. Random mode survives the loss and the retry, and going home ends it.
TEST_F(HubFlow, RandomModeLastsUntilHome) {
  StartHub({LevelledGame(GameType::SwapCup, 1), LevelledGame(GameType::KniefHit, 1), ScoredGame(GameType::Catching)});
  ASSERT_TRUE(Press(content::kRandomButton));
  ASSERT_TRUE(RunUntil([] { return CurrentLevel() != nullptr; }, 5));
  EXPECT_TRUE(hub().isRandom);
  GameType first = Current()->gameType;
  Current()->GameLose();
  ASSERT_TRUE(RunUntil([&] { return LosePanelOpen(); }, 2));
  Run(1.1);
  ASSERT_TRUE(Press(content::kTryAgainButton));
  ASSERT_TRUE(RunUntil([&] { return !LosePanelOpen() && Entered(); }, 6));
  EXPECT_EQ(Current()->gameType, first) << "a retry replays the same game";
  EXPECT_TRUE(hub().isRandom);
  ASSERT_TRUE(Press(content::kHomeButton));
  ASSERT_TRUE(
      RunUntil([&] { return hub().selectionUI->activeSelf() && !hub().gamesLoading->gameObject().activeSelf(); }, 5));
  EXPECT_FALSE(hub().isRandom);
  EXPECT_EQ(Current(), nullptr);
}

// The game lasts 2 s and nobody plays it, so the loss comes from the timer alone.
TEST_F(HubFlow, TimerExpiryLosesOnceAndShowsZero) {
  StartHub({LevelledGame(GameType::SwapCup, 1, 2)});
  Play(GameType::SwapCup);
  Timer& timer = *hub().timer;
  EXPECT_TRUE(timer.timerIsRunning);
  Run(1.0);
  EXPECT_EQ(timer.timeText->text, "00:01");
  ASSERT_TRUE(RunUntil([&] { return !timer.timerIsRunning; }, 2));
  EXPECT_EQ(timer.timeText->text, "00:00");
  EXPECT_EQ(timer.timerBar->fillAmount(), 0);
  ASSERT_TRUE(RunUntil([&] { return LosePanelOpen(); }, 2));
  // Time for an expired timer to report again; the counts below must still be one.
  Run(2);
  EXPECT_EQ(Lines("result", "\"lose\"").size(), 1u);
  EXPECT_EQ(Lines("analytics", "game_swapcup_failed").size(), 1u);
}

TEST_F(HubFlow, SkipAdvancesTheLevelOutsideRandomMode) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  ASSERT_TRUE(RunUntil([] { return TessaroStudio::TessaroAds::Instance()->IsRewardedVideoLoaded(1); }, 10));
  Play(GameType::SwapCup);
  Run(3);  // the interstitial before the game closes first
  ASSERT_TRUE(Press(content::kSkipButton));
  // The level number is already 2 while the loading overlay is up, so the skip advances the level
  // before the new one is entered. Current() is tested first because it can be null during the
  // change.
  ASSERT_TRUE(RunUntil(
      [&] { return Current() && Current()->levelNum == 2 && hub().gamesLoading->gameObject().activeSelf(); }, 10));
  ASSERT_TRUE(RunUntil([&] { return Entered(); }, 5));
  EXPECT_EQ(PlayerPrefController::GetGameLevel("SwapCup", 1), 2);
}

// Only one game is on offer, so each draw returns SwapCup and its stored level can be followed:
// the win raises it to 2 and the skip leaves it there.
TEST_F(HubFlow, NextInRandomModeClearsTheGameAndDrawsAgainWhileSkipKeepsTheLevel) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  ASSERT_TRUE(RunUntil([] { return TessaroStudio::TessaroAds::Instance()->IsRewardedVideoLoaded(1); }, 10));
  ASSERT_TRUE(Press(content::kRandomButton));
  ASSERT_TRUE(RunUntil([&] { return Entered(); }, 5));
  // Kept because the check below is about the game that was won, whatever Current() returns by
  // then.
  GameInitializer* driver = Current();
  WinAndWaitForPanel();
  Run(2.1);
  ASSERT_TRUE(Press(content::kNextButton));
  // Falls after the payment, about 1 s after the press, and before the next level is entered.
  // Later on, the same game may be running again.
  Run(1.52);
  EXPECT_FALSE(driver->gameObject().activeSelf()) << "the won game is cleared before the new draw";
  EXPECT_TRUE(hub().isRandom);
  ASSERT_TRUE(RunUntil([&] { return Entered(); }, 5));
  EXPECT_EQ(PlayerPrefController::GetGameLevel("SwapCup", 1), 2);

  Run(3);  // the interstitial before the game closes first
  ASSERT_TRUE(Press(content::kSkipButton));
  ASSERT_TRUE(RunUntil([&] { return hub().gamesLoading->gameObject().activeSelf(); }, 10));
  ASSERT_TRUE(RunUntil([&] { return Entered(); }, 5));
  EXPECT_EQ(PlayerPrefController::GetGameLevel("SwapCup", 1), 2) << "a skip in random mode does not advance the level";
  EXPECT_TRUE(hub().isRandom);
}

TEST_F(HubFlow, BackKeyClosesThePopupOrGoesHomeFromAGame) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  FrameInput back;
  back.backPressed = true;
  // The key is given to this one frame only, so each use is a single press.
  world.Frame(0.02, back);
  EXPECT_TRUE(hub().selectionUI->activeSelf()) << "on the hub it does nothing";
  ASSERT_TRUE(Press(content::kSettingsButton));
  // Lets the popup finish opening before the key is pressed, and the same time again lets it
  // finish closing.
  Run(0.6);
  world.Frame(0.02, back);
  Run(0.6);
  EXPECT_EQ(world.Find(content::kSettingsPopup), nullptr);
  Play(GameType::SwapCup);
  world.Frame(0.02, back);
  ASSERT_TRUE(
      RunUntil([&] { return hub().selectionUI->activeSelf() && !hub().gamesLoading->gameObject().activeSelf(); }, 5));
  EXPECT_EQ(Current(), nullptr);
}
