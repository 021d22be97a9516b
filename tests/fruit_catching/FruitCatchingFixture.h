#pragma once
// Fruit catching in the real hub, started from its card, with helpers to hold the finger,
// to drop a chosen item over the basket and to read the score.
#include <vector>

#include "games/puzzle/fruit_catching/FruitBasketController.h"
#include "games/puzzle/fruit_catching/FruitCatchingController.h"
#include "games/puzzle/fruit_catching/FruitCatchingEntry.h"
#include "games/puzzle/fruit_catching/FruitCatchingItem.h"
#include "games/puzzle/fruit_catching/FruitCatchingLevel.h"
#include "hub/GameInitializer.h"
#include "platform/core/GameObject.h"
#include "support/HubFixture.h"

namespace mhtest {

class FruitCatchingFixture : public HubFixture {
 public:
  void SetUp() override {
    StartHub({mh::FruitCatchingEntry()});
    ASSERT_TRUE(Press(mh::content::CardButtonName(mh::GameType::Catching)));
    ASSERT_TRUE(RunUntil([&] { return !Lines("analytics", "game_catching_start").empty(); }, 8));
    ASSERT_TRUE(RunUntil([&] { return world.timeScale() > 0 && world.hasFocus(); }, 5));
  }

  mh::FruitCatchingController& spawner() const { return *mh::FruitCatchingController::Instance(); }
  mh::GameInitializer& driver() const { return *mh::GameManager::Instance()->currentGame.get(); }
  mh::GameObject& level() const { return *driver().prevLevel.get(); }
  mh::FruitBasketController& basket() const { return *level().GetComponentInChildren<mh::FruitBasketController>(); }
  float basketX() const { return basket().transform().position().x; }
  std::vector<mh::FruitCatchingItem*> Items() const {
    return spawner().gameObject().GetComponentsInChildren<mh::FruitCatchingItem>();
  }
  // A frame of dt seconds with the finger held at a screen x (or lifted).
  void Frame(double dt, bool held, float screenX = 540) {
    mh::FrameInput in;
    in.pointerPressed = held;
    in.pointerPosition = {screenX, 300};
    world.Frame(dt, in);
  }
  // Drops an item of the level's own templates from just above the basket's opening.
  mh::GameObject* DropOnBasket(bool fruit, float dx = 0) {
    auto templates = fruit ? mh::fruit_catching::FruitPrefabs() : mh::fruit_catching::ObstaclePrefabs();
    mh::Vec3 at{basketX() + dx, mh::fruit_catching::kBasketY + 1.2f, 0};
    return world.Instantiate(templates.front(), &spawner().transform(), at, mh::Quat::Identity());
  }
};

}  // namespace mhtest
