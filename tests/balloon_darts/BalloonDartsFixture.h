#pragma once
// Balloon darts in the real hub: a level started from its card at a chosen stored level,
// with helpers to find darts and balloons and to fire a dart by tapping it.
#include <string>
#include <vector>

#include "games/arcade/balloon_darts/BallonDartManager.h"
#include "games/arcade/balloon_darts/BalloonDartsEntry.h"
#include "games/arcade/balloon_darts/BalloonId.h"
#include "games/arcade/balloon_darts/DartController.h"
#include "hub/GameInitializer.h"
#include "hub/PlayerPrefController.h"
#include "platform/render/Camera.h"
#include "support/HubFixture.h"

namespace mhtest {

class BalloonDartsFixture : public HubFixture {
 public:
  using HubFixture::Run;
  using HubFixture::RunUntil;
  void SetUp() override { StartHub({mh::BalloonDartsEntry()}); }

  // Starts the game at a stored level and runs until its darts wait for taps.
  void PlayLevel(int level) {
    mh::PlayerPrefController::SetGameLevel("BalloonPuzzle", level);
    std::size_t starts = Lines("analytics", "game_balloonpuzzle_start").size();
    if (!played_)
      ASSERT_TRUE(Press(mh::content::CardButtonName(mh::GameType::BalloonPuzzle)));
    else
      hub().PlayGame(mh::GameType::BalloonPuzzle);
    played_ = true;
    ASSERT_TRUE(RunUntil([&] { return Lines("analytics", "game_balloonpuzzle_start").size() > starts; }, 8));
    Run(0.1);
    ASSERT_EQ(manager().totalDart, static_cast<int>(Darts().size()));
  }

  mh::GameObject& level() const { return *mh::GameManager::Instance()->currentGame->prevLevel.get(); }
  mh::BallonDartManager& manager() const { return *mh::BallonDartManager::Instance(); }
  std::vector<mh::DartController*> Darts() const { return level().GetComponentsInChildren<mh::DartController>(); }
  std::vector<mh::BalloonId*> Balloons() const { return level().GetComponentsInChildren<mh::BalloonId>(); }
  // Taps the dart where it is on screen.
  void Fire(mh::DartController& dart) {
    mh::Vec3 s = mh::Camera::main()->WorldToScreenPoint(dart.transform().position());
    sim.pointer().Tap({s.x, s.y});
    sim.Step();
  }
  std::size_t Results(const std::string& outcome) const {
    return Lines("result", "\"outcome\":\"" + outcome + "\"").size();
  }

 private:
  bool played_ = false;
};

}  // namespace mhtest
