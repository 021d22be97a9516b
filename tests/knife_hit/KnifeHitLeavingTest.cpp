// Leaving a knife hit level by the paid skip: nothing of the old level reaches the driver, and
// the world behind a panel takes no taps.
#include "ads/TessaroAds.h"
#include "hub/InGamesLoading.h"
#include "hub/LosePanel.h"
#include "hub/Timer.h"
#include "knife_hit/KnifeHitFixture.h"
#include "platform/adsdk/AdSimulation.h"
#include "shell/CheckInternetConnection.h"

namespace mhtest {
namespace {

using mh::Knife;

// Adds the paid skip to the knife hit helpers. A new level is recognised by one more start event
// in the trace, since the old level object may still exist during the transition.
class KnifeHitLeaving : public KnifeHitFixture {
 protected:
  bool Loading() { return hub().gamesLoading->gameObject().activeSelf(); }
  std::size_t Starts() { return Lines("analytics", "game_kniefhit_start").size(); }
  // Waits until no advert is showing and a rewarded one is loaded, then presses the button. It
  // does not wait for the reward, so callers must wait for the loading screen or the next start
  // event.
  void Skip() {
    // The interstitial before the level closes first.
    ASSERT_TRUE(RunUntil([] { return !mh::adsdk::AdSimulation::Get().showing(); }, 10));
    ASSERT_TRUE(RunUntil([] { return TessaroStudio::TessaroAds::Instance()->IsRewardedVideoLoaded(1); }, 10));
    ASSERT_TRUE(Press(mh::content::kSkipButton));
  }
};

TEST_F(KnifeHitLeaving, ATapDuringTheSkipsTransitionReachesNothingOfTheOldLevel) {
  struct Case {
    const char* name;
    std::vector<float> thrown;  // angles of the knives stuck before the skip
    float heldAt;               // the trunk's angle for the knife waiting at the skip
    bool tap;
  };
  // Level 1 has three knives. With two stuck, the waiting knife is the last and could win; with
  // one stuck at 0, holding the trunk at 120 offers free wood, while holding it at 0 puts the
  // stuck knife in the way and could lose.
  const Case cases[] = {
      {"no tap", {0, 120}, 240, false},
      {"a knife that sticks", {0}, 120, true},
      {"a knife that hits a stuck knife", {0}, 0, true},
      {"the last knife", {0, 120}, 240, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayLevel(1);
    for (float angle : c.thrown) {
      HoldTrunkAt(angle);
      Throw();
    }
    HoldTrunkAt(c.heldAt);
    // Cleared after PlayLevel, which writes the level itself; the single write counted below can
    // then only be the skip's.
    trace.clear();
    const std::size_t starts = Starts();
    Skip();
    ASSERT_TRUE(RunUntil([&] { return Loading(); }, 10)) << "the advert pays and the transition starts";
    // Lets the transition get under way, so the tap comes between the advert and the start of the
    // next level.
    Run(0.3);
    if (c.tap) Tap();
    ASSERT_TRUE(RunUntil([&] { return Starts() > starts; }, 5));
    // A result leads to its panel only after a delay, so a late one from the old level gets time
    // to show up.
    Run(2);
    EXPECT_TRUE(Lines("result").empty());
    EXPECT_TRUE(Lines("panel").empty());
    EXPECT_EQ(mh::PlayerPrefController::GetGameLevel("KniefHit", 0), 2) << "stored once, by the skip";
    EXPECT_EQ(Lines("pref", "\"KniefHit\"").size(), 1u);
    EXPECT_EQ(game().levelNum, 2);
  }
}

TEST_F(KnifeHitLeaving, ASkipWithLessTimeLeftThanAdvertAndTransitionLosesNothing) {
  PlayLevel(1);
  mh::Timer& timer = *hub().timer;
  // If the old countdown kept running through the advert and the transition, it would end long
  // before the new level starts.
  timer.timeRemaining = 1.0f;  // the advert alone takes 2 s, the transition 1.9 s
  trace.clear();
  const std::size_t starts = Starts();
  Skip();
  ASSERT_TRUE(RunUntil([&] { return Starts() > starts; }, 10));
  EXPECT_TRUE(timer.timerIsRunning);
  EXPECT_NEAR(timer.timeRemaining, timer.totalTime, 0.05f) << "the new countdown starts full";
  // Longer than the second that was left, so an old countdown still running would have reported
  // its loss by now.
  Run(3);
  EXPECT_TRUE(Lines("analytics", "_failed").empty());
  EXPECT_TRUE(Lines("result").empty());
  EXPECT_TRUE(Lines("panel").empty());
  EXPECT_EQ(mh::PlayerPrefController::GetGameLevel("KniefHit", 0), 2);
}

TEST_F(KnifeHitLeaving, APanelOverTheLevelKeepsTapsFromTheWaitingKnife) {
  struct Case {
    const char* name;
    std::function<void()> cover;
  };
  const Case cases[] = {
      {"the lose panel after the countdown ran out",
       [this] {
         // Ends the countdown almost at once, so the loss takes its normal way to the panel with
         // the knife still waiting.
         hub().timer->timeRemaining = 0.01f;
         ASSERT_TRUE(RunUntil([&] { return hub().losePanel->gameObject().activeInHierarchy(); }, 3));
       }},
      {"the no-network panel",
       [this] {
         auto* check = world.FindObjectOfType<mh::CheckInternetConnection>(true);
         ASSERT_NE(check, nullptr);
         check->networkNotAvailablePanel->SetActive(true);
         Run(0.1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayLevel(1);
    // A Ref turns false when its object is destroyed, so the check after covering proves that the
    // knife is still there to be tapped.
    mh::Ref<Knife> waiting(Waiting());
    ASSERT_TRUE(waiting);
    c.cover();
    ASSERT_TRUE(waiting);
    const int health = trunk().health;
    sim.pointer().Tap({540, 300});  // on the panel's dim backdrop, away from its buttons
    sim.Step();
    EXPECT_FALSE(waiting->moving) << "the knife stays where it waits";
    Run(0.3);
    EXPECT_EQ(trunk().health, health) << "no knife struck the trunk";
    // Switched off after either case, so that the panel cannot cover a level played later.
    auto* check = world.FindObjectOfType<mh::CheckInternetConnection>(true);
    check->networkNotAvailablePanel->SetActive(false);
  }
}

}  // namespace
}  // namespace mhtest
