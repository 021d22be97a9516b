/*
 * Checks the timing of popup animations by running the world for set times and reading scale,
 * position and colour in between. A popup shows when it is switched on or told to, and hides
 * through OnHide, which switches the object off at the end and then runs the given action. The
 * times sit just before and just after each expected change, so a different duration fails.
 */
#include <gtest/gtest.h>

#include "content/SettingsPanel.h"
#include "hub/TestGame.h"
#include "shell/PopupAnimation.h"
#include "support/HubFixture.h"

using namespace mh;
using namespace mhtest;

class Popup : public HubFixture {};

// Growing passes 1.2 at 0.3 s and settles at 1 by 0.52 s. Hiding takes about 0.5 s: still on at
// 0.48 s, off at 0.54 s.
TEST_F(Popup, ScalePopupRunsOnRealTimeWhileTheClockIsPaused) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  // Set before the popup opens, so the whole animation runs with the game clock standing still.
  world.SetTimeScale(0);
  ASSERT_TRUE(Press(content::kSettingsButton));
  GameObject* popupObj = world.Find(content::kSettingsPopup);
  ASSERT_NE(popupObj, nullptr);
  auto* popup = popupObj->GetComponent<PopupAnimation>();
  Transform& content = popup->content->transform();
  EXPECT_EQ(content.localScale().x, 0);
  Run(0.3);
  EXPECT_NEAR(content.localScale().x, 1.2f, 0.02f);
  Run(0.22);
  EXPECT_NEAR(content.localScale().x, 1.0f, 1e-3);
  EXPECT_NEAR(popup->background->color.a, 0.6f, 1e-3);
  bool done = false;
  popup->OnHide([&] { done = true; });
  Run(0.48);
  EXPECT_TRUE(popupObj->activeSelf());
  Run(0.06);
  EXPECT_TRUE(done);
  EXPECT_FALSE(popupObj->activeSelf());
  EXPECT_EQ(content.localScale().x, 0);
}

TEST_F(Popup, SlidePopupWaitsForTheGameClockThenSlidesOnRealTime) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  GameObject* parent = world.CreateObject("Parent");
  GameObject* obj = world.CreateObject("Slide", &parent->transform);
  world.CreateObject("Child", &obj->transform);
  obj->transform.SetLocalPosition({-800, 0, 0});
  // Kept off until the type is set, because switching it on starts the show.
  obj->SetActive(false);
  auto* popup = obj->AddComponent<PopupAnimation>();
  popup->animationType = PopupAnimationType::moveRight;
  obj->SetActive(true);
  Run(0.1);
  EXPECT_NEAR(obj->transform.localPosition().x, -800, 1e-3) << "starts 0.1 s after being switched on";
  Run(0.52);
  EXPECT_NEAR(obj->transform.localPosition().x, 0, 1e-3);
  bool offBeforeAction = false;
  // The flag is read inside the action, which proves that the object was already off when the
  // action ran.
  popup->OnHide([&] { offBeforeAction = !obj->activeSelf(); });
  Run(0.52);
  EXPECT_TRUE(offBeforeAction);
  EXPECT_NEAR(obj->transform.localPosition().x, -800, 1e-3);
}

// The resting place is taken on the first frame, not when the component is added. Taken earlier,
// it would miss the move to -800 and the slide out would end in the wrong place.
TEST_F(Popup, SlideOutReturnsToThePlaceThePopupRestsOnItsFirstFrame) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  GameObject* parent = world.CreateObject("Parent");
  GameObject* obj = world.CreateObject("Slide", &parent->transform);
  world.CreateObject("Child", &obj->transform);
  auto* popup = obj->AddComponent<PopupAnimation>();  // switched on at once: shows before it is placed
  popup->animationType = PopupAnimationType::moveRight;
  obj->transform.SetLocalPosition({-800, 0, 0});
  Run(0.02);
  popup->OnShow();
  Run(0.62);
  ASSERT_NEAR(obj->transform.localPosition().x, 0, 1e-3);
  popup->OnHide();
  Run(0.52);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_NEAR(obj->transform.localPosition().x, -800, 1e-3);
}
