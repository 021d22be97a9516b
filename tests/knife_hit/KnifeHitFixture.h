#pragma once
// Knife hit in the real hub: started from its card at a chosen stored level, with helpers
// to hold the trunk at an angle and to throw the waiting knife by a tap.
#include <string>
#include <vector>

#include "games/arcade/knife_hit/KHGameController.h"
#include "games/arcade/knife_hit/Knife.h"
#include "games/arcade/knife_hit/KnifeHitEntry.h"
#include "games/arcade/knife_hit/TrunkHealth.h"
#include "games/arcade/knife_hit/TrunkRotate.h"
#include "hub/GameInitializer.h"
#include "hub/PlayerPrefController.h"
#include "support/HubFixture.h"

namespace mhtest {

class KnifeHitFixture : public HubFixture {
 public:
  using HubFixture::Run;
  using HubFixture::RunUntil;
  void SetUp() override { StartHub({mh::KnifeHitEntry()}); }

  // Starts the game at a stored level and runs until the first knife waits and the trunk spins.
  void PlayLevel(int level) {
    mh::PlayerPrefController::SetGameLevel("KniefHit", level);
    std::size_t starts = Lines("analytics", "game_kniefhit_start").size();
    if (!played_)
      ASSERT_TRUE(Press(mh::content::CardButtonName(mh::GameType::KniefHit)));
    else
      hub().PlayGame(mh::GameType::KniefHit);
    played_ = true;
    ASSERT_TRUE(RunUntil([&] { return Lines("analytics", "game_kniefhit_start").size() > starts; }, 8));
    ASSERT_TRUE(RunUntil([&] { return Waiting() != nullptr && spin().speed != -1.5f; }, 1));
  }

  mh::KHGameController& game() const { return *mh::KHGameController::Instance(); }
  mh::GameObject& level() const { return *mh::GameManager::Instance()->currentGame->prevLevel.get(); }
  mh::TrunkHealth& trunk() const { return *game().trunkHealth.get(); }
  mh::TrunkRotate& spin() const { return *trunk().GetComponent<mh::TrunkRotate>(); }
  mh::Transform& trunkTransform() const { return trunk().transform(); }
  std::vector<mh::Knife*> Knives() const { return level().GetComponentsInChildren<mh::Knife>(true); }
  mh::Knife* Waiting() const {
    for (mh::Knife* k : Knives())
      if (k->enabled() && !k->moving) return k;
    return nullptr;
  }
  mh::Knife* Flying() const {
    for (mh::Knife* k : Knives())
      if (k->enabled() && k->moving) return k;
    return nullptr;
  }
  // Stops the spin and turns the trunk to an angle (degrees, counter-clockwise).
  void HoldTrunkAt(float degrees) {
    spin().speed = 0;
    trunkTransform().SetLocalRotation(mh::Quat::Euler(0, 0, degrees));
  }
  void Tap() {
    sim.pointer().Tap({540, 700});
    sim.Step();
  }
  // Throws the waiting knife and runs until it has struck something.
  mh::Knife* Throw() {
    mh::Knife* knife = Waiting();
    EXPECT_NE(knife, nullptr);
    if (!knife) return nullptr;
    mh::Ref<mh::Knife> ref(knife);
    Tap();
    EXPECT_TRUE(RunUntil([&] { return !ref || !ref->enabled(); }, 1));
    return ref.get();
  }

 private:
  bool played_ = false;
};

}  // namespace mhtest
