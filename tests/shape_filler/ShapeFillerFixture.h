#pragma once
// The shape filler in the real hub: started from its card at a chosen stored level, with
// helpers to tap a dispenser's button and to find the pieces dropped.
#include <string>
#include <vector>

#include "games/puzzle/shape_filler/SFLoseTrigger.h"
#include "games/puzzle/shape_filler/ShapFillerController.h"
#include "games/puzzle/shape_filler/ShapFillerManager.h"
#include "games/puzzle/shape_filler/ShapeFillerEntry.h"
#include "hub/GameInitializer.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "support/HubFixture.h"

namespace mhtest {

class ShapeFillerFixture : public HubFixture {
 public:
  void SetUp() override { StartHub({mh::ShapeFillerEntry()}); }

  // Starts the game at a stored level and runs until it takes taps (after the loading
  // transition's advert has closed).
  void PlayLevel(int level) {
    ASSERT_TRUE(StartGameAtLevel(mh::GameType::FillBalls, level));
    ASSERT_TRUE(RunUntil([&] { return world.timeScale() > 0 && world.hasFocus(); }, 5));
    Run(0.1);
  }

  mh::ShapFillerManager& manager() const { return *mh::ShapFillerManager::Instance(); }
  mh::GameObject& level() const { return *mh::GameManager::Instance()->currentGame->prevLevel.get(); }
  mh::ShapFillerController& controller() const { return *level().GetComponent<mh::ShapFillerController>(); }
  mh::ShapeFiller& filler(int i) const { return controller().shapeFillers[static_cast<std::size_t>(i)]; }
  // The world height of the level's lose zone.
  float LoseZoneY() const { return level().GetComponentInChildren<mh::SFLoseTrigger>()->transform().position().y; }
  // The pieces dropped so far: the balls with a live collider.
  std::vector<mh::CircleCollider2D*> Pieces() const {
    std::vector<mh::CircleCollider2D*> out;
    for (auto* c : level().GetComponentsInChildren<mh::CircleCollider2D>())
      if (c->enabled()) out.push_back(c);
    return out;
  }
  // A tap on a dispenser's button; it clicks on the release, a frame later.
  void TapDispenser(int i) {
    mh::Transform* button = filler(i).counterText->transform().parent();
    sim.pointer().Tap(button->gameObject().GetComponent<mh::RectTransform>()->WorldRect().center());
    sim.Step();
    sim.Step();
  }
  std::size_t Results(const std::string& outcome) const { return Lines("result", "\"" + outcome + "\"").size(); }
};

}  // namespace mhtest
