#pragma once
// Fox jump in the real hub: started from its card, with helpers to reach the fox, the
// manager and the bricks, and to send a brick in by hand.
#include <vector>

#include "games/arcade/fox_jump/BrickMovement.h"
#include "games/arcade/fox_jump/FoxController.h"
#include "games/arcade/fox_jump/FoxJumpEntry.h"
#include "games/arcade/fox_jump/FoxJumpLevel.h"
#include "games/arcade/fox_jump/FoxJumpManager.h"
#include "hub/GameInitializer.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "support/HubFixture.h"

namespace mhtest {

class FoxJumpFixture : public HubFixture {
 public:
  using HubFixture::Run;
  using HubFixture::RunUntil;
  void SetUp() override { StartHub({mh::FoxJumpEntry()}); }

  // Starts the game from its card and runs until the fox stands on the ground.
  void Play() {
    std::size_t starts = Lines("analytics", "game_foxjump_start").size();
    ASSERT_TRUE(Press(mh::content::CardButtonName(mh::GameType::FoxJump)));
    ASSERT_TRUE(RunUntil([&] { return Lines("analytics", "game_foxjump_start").size() > starts; }, 8));
    Run(0.5);  // the fox settles on the ground
    ASSERT_TRUE(fox().isGrounded);
  }
  // Presses the tap-to-start control as a player would.
  void TapToStart() {
    Tap();
    Run(0.04);
  }

  mh::GameInitializer& driver() const { return *mh::GameManager::Instance()->currentGame.get(); }
  mh::GameObject& level() const { return *driver().prevLevel.get(); }
  mh::FoxJumpManager& manager() const { return *level().GetComponent<mh::FoxJumpManager>(); }
  mh::FoxController& fox() const { return *level().GetComponentInChildren<mh::FoxController>(); }
  float FoxY() const { return fox().transform().position().y; }
  std::vector<mh::BrickMovement*> Bricks() const {
    return manager().brickParent->GetComponentsInChildren<mh::BrickMovement>();
  }
  // A brick of the level's template at a point, moving towards x = 0.
  mh::BrickMovement& SendBrick(mh::Vec3 at) {
    mh::GameObject* b =
        world.Instantiate(manager().brickTemplate, &manager().brickParent->transform, at, mh::Quat::Identity());
    return *b->GetComponent<mh::BrickMovement>();
  }
  void Tap() {
    sim.pointer().Tap({540, 700});
    sim.Step();
  }
  int Score() const { return driver().score; }
};

}  // namespace mhtest
