#pragma once
// The drop challenge in the real hub: started from its card at a chosen stored level, with
// helpers to hold the carrier over a point and drop its next crate there.
#include <string>
#include <vector>

#include "games/puzzle/drop_challenge/DropChallege.h"
#include "games/puzzle/drop_challenge/DropChallengeEntry.h"
#include "games/puzzle/drop_challenge/DropChallengeId.h"
#include "hub/GameInitializer.h"
#include "platform/core/GameObject.h"
#include "support/HubFixture.h"

namespace mhtest {

class DropChallengeFixture : public HubFixture {
 public:
  void SetUp() override { StartHub({mh::DropChallengeEntry()}); }

  // Starts the game at a stored level and runs until the carrier glides (after the
  // loading transition's advert has closed).
  void PlayLevel(int level) {
    ASSERT_TRUE(StartGameAtLevel(mh::GameType::MatchChallenge, level));
    ASSERT_TRUE(RunUntil([&] { return world.timeScale() > 0 && world.hasFocus(); }, 5));
    Run(0.1);
  }

  mh::DropChallege& carrier() const { return *mh::DropChallege::Instance(); }
  mh::GameObject& level() const { return *mh::GameManager::Instance()->currentGame->prevLevel.get(); }
  std::vector<mh::DropChallengeId*> Markers() const { return level().GetComponentsInChildren<mh::DropChallengeId>(); }
  mh::DropChallengeId* Target(int id) const {
    for (auto* m : Markers())
      if (m->id == id && m->gameObject().name.rfind("Target", 0) == 0) return m;
    return nullptr;
  }
  mh::DropChallengeId* NextCrate() const {
    if (carrier().transform().childCount() == 0) return nullptr;
    return carrier().transform().GetChild(0)->gameObject().GetComponent<mh::DropChallengeId>();
  }
  // A tap: the press frame and the release frame, so that the next tap is a new press.
  void Tap() {
    sim.pointer().Tap({540, 300});  // clear of the buttons of the panels
    sim.Step();
    sim.Step();
  }
  // Stops the carrier over a world x, drops its next crate and runs until the crate rests.
  mh::DropChallengeId* DropAt(float x) {
    mh::DropChallengeId* crate = NextCrate();
    EXPECT_NE(crate, nullptr);
    if (!crate) return nullptr;
    carrier().moveSpeed = 0;
    mh::Vec3 at = carrier().transform().position();
    carrier().transform().SetPosition({x, at.y, at.z});
    Tap();
    Run(2.5);
    return crate;
  }
  std::size_t Results(const std::string& outcome) const { return Lines("result", "\"" + outcome + "\"").size(); }
};

}  // namespace mhtest
