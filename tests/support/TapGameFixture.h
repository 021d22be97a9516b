#pragma once
// A tapping game in the real hub: started from its card at a chosen stored level, played
// by taps and holds of the pointer in the middle of the play area.
#include <string>

#include "content/HubScene.h"
#include "games/common/SteadyTapBot.h"
#include "hub/GameEntry.h"
#include "hub/GameInitializer.h"
#include "hub/PlayerPrefController.h"
#include "hub/Timer.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/ui/RectTransform.h"
#include "support/HubFixture.h"

namespace mhtest {

class TapGameFixture : public HubFixture {
 public:
  // Where the tapping games' bot taps: on the game, clear of the overlay.
  static constexpr mh::Vec2 kPlayPoint = mh::SteadyTapBot::kTapPoint;

  // Starts the game at a stored level and runs until its level is on screen, no advert
  // covers it and the game has had its first frame.
  void PlayLevel(mh::GameType type, int level) {
    ASSERT_TRUE(StartGameAtLevel(type, level));
    ASSERT_TRUE(RunUntil([] { return !mh::adsdk::AdSimulation::Get().showing().has_value(); }, 8));
    sim.Step();
  }

  mh::GameObject& level() const { return *mh::GameManager::Instance()->currentGame->prevLevel.get(); }
  template <class T>
  T& game() const {
    return *level().GetComponentInChildren<T>();
  }
  mh::Timer& countdown() { return *hub().timer.get(); }

  // A press for one frame, then the frame that takes it.
  void Tap(mh::Vec2 at = kPlayPoint) {
    sim.pointer().Tap(at);
    sim.Step();
  }
  void Hold(mh::PointerEvent::Kind kind) {
    mh::PointerEvent e;
    e.at = -1;
    e.kind = kind;
    e.position = kPlayPoint;
    sim.pointer().Add(e);
    sim.Step();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) sim.Step();
  }
  // A tap on the overlay's button of that name.
  void TapButton(const char* name) {
    mh::GameObject* button = world.Find(name);
    ASSERT_NE(button, nullptr) << name;
    Tap(button->GetComponent<mh::RectTransform>()->WorldRect().center());
  }
  std::size_t Results(const std::string& outcome = "") const {
    return Lines("result", outcome.empty() ? "" : "\"outcome\":\"" + outcome + "\"").size();
  }
};

}  // namespace mhtest
