#pragma once
// The ball run in the real hub: a course started from its card at a chosen stored level,
// optionally with the generated microphone, and helpers to press, hold and let go.
#include <memory>

#include "games/voice/ball_run/BallController.h"
#include "games/voice/ball_run/BallControllerPhysics.h"
#include "games/voice/ball_run/BallRunEntry.h"
#include "games/voice/ball_run/BallRunLevels.h"
#include "games/voice/ball_run/BallSelectionManager.h"
#include "hub/GameInitializer.h"
#include "hub/PlayerPrefController.h"
#include "platform/audio/GeneratedMicrophone.h"
#include "platform/audio/Microphone.h"
#include "platform/physics3d/Rigidbody.h"
#include "support/HubFixture.h"

namespace mhtest {

class BallRunFixture : public HubFixture {
 public:
  using HubFixture::Run;
  using HubFixture::RunUntil;
  void SetUp() override {
    if (withMicrophone) mh::Microphone::SetBackend(std::make_unique<mh::GeneratedMicrophone>());
    StartHub({mh::BallRunEntry()});
  }
  void TearDown() override {
    mh::Microphone::SetBackend(nullptr);
    HubFixture::TearDown();
  }

  // Starts the game at a stored level and runs until the course is up.
  void PlayLevel(int level) {
    mh::PlayerPrefController::SetGameLevel("BallRun", level);
    std::size_t starts = Lines("analytics", "game_ballrun_start").size();
    ASSERT_TRUE(Press(mh::content::CardButtonName(mh::GameType::BallRun)));
    ASSERT_TRUE(RunUntil([&] { return Lines("analytics", "game_ballrun_start").size() > starts; }, 8));
    Run(0.1);
  }
  // Picks a ball in the chooser and runs until the ball rolls.
  void Pick(int index) {
    ASSERT_TRUE(Press("BallChoice" + std::to_string(index)));
    ASSERT_TRUE(ball().isStart);
    Run(0.3);
  }

  mh::GameObject& level() const { return *mh::GameManager::Instance()->currentGame->prevLevel.get(); }
  mh::BallController& ball() const { return *level().GetComponentInChildren<mh::BallController>(); }
  mh::BallControllerPhysics& voiceBall() const { return *level().GetComponentInChildren<mh::BallControllerPhysics>(); }
  mh::BallSelectionManager& chooser() const { return *level().GetComponentInChildren<mh::BallSelectionManager>(true); }
  mh::Vec3 BallAt() const { return ball().transform().position(); }

  void Hold() {
    sim.pointer().Hold({540, 700});
    sim.Step();
  }
  void Release() {
    sim.pointer().Release();
    sim.Step();
  }

  bool withMicrophone = false;
};

}  // namespace mhtest
