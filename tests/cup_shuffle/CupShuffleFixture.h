#pragma once
// The real hub with the cup shuffle as its only game, and what a test watches of a turn.
#include <array>
#include <cstdint>
#include <vector>

#include "content/HubScene.h"
#include "games/puzzle/cup_shuffle/CupShuffleEntry.h"
#include "games/puzzle/cup_shuffle/CupShuffleGame.h"
#include "hub/GameInitializer.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "shell/PlaySound.h"
#include "support/HubFixture.h"

namespace mhtest {

using Cups = std::array<mh::Vec3, 3>;

// One turn, from the cups at rest until the dealt cups stand on their slots.
struct TurnRecord {
  std::vector<double> swapTimes;  // game time of every CupSwap sound on source1
  std::vector<Cups> atSwap;       // the cups' positions in the frame of each swap
  float speed = 0;                // shuffleSpeed while swapping
  double stopAt = -1;             // swapping ended
  double dealtAt = -1;            // the last cup landed, taps accepted
  int ballCup = -1;
  const mh::GameObject* ballCupObject = nullptr;
  bool ballRodeItsCup = true;  // every swapping frame once attached
  Cups dealt{};
};

class CupShuffleFixture : public HubFixture {
 protected:
  void StartGame(std::uint64_t seed) {
    StartHub({mh::CupShuffleEntry()});
    mh::Random::Seed(seed);
    ASSERT_TRUE(Press(mh::content::CardButtonName(mh::GameType::SwapCup)));
    WaitForNewLevel(nullptr);
  }
  // Waits until a level other than `old` has started and shows the ball under its cup.
  void WaitForNewLevel(const mh::CupShuffleGame* old) {
    ASSERT_TRUE(RunUntil([&] { return game() && game() != old; }, 10)) << "no level started";
    Run(0.04);  // its first frame, then its zero-length moves
  }

  mh::CupShuffleGame* game() const {
    auto* hubController = mh::GameManager::Instance();
    auto* driver = hubController ? hubController->currentGame.get() : nullptr;
    auto* level = driver ? driver->prevLevel.get() : nullptr;
    return level ? level->GetComponent<mh::CupShuffleGame>() : nullptr;
  }
  mh::GameObject& cup(int i) const { return *game()->cups[static_cast<std::size_t>(i)].get(); }
  mh::GameObject& ball() const { return *game()->ball.get(); }
  Cups CupPositions() const {
    return {cup(0).transform.position(), cup(1).transform.position(), cup(2).transform.position()};
  }
  Cups Slots() const {
    Cups s{};
    for (int i = 0; i < 3; ++i)
      s[static_cast<std::size_t>(i)] = game()->cupPositions[static_cast<std::size_t>(i)]->transform.position();
    return s;
  }

  // A tap on a cup, as a finger would give it, and the frame that delivers it.
  void TapCup(int i) {
    mh::Vec3 s = mh::Camera::main()->WorldToScreenPoint(cup(i).transform.position());
    sim.pointer().Tap({s.x, s.y});
    sim.Step();
  }

  // Steps until the cups of this turn are dealt, watching the swaps and the ball.
  TurnRecord WatchTurn() {
    TurnRecord r;
    mh::PlaySound* sound = mh::PlaySound::Instance();
    mh::AudioSource* source1 = sound->source1.get();
    bool wasSwapSound = false;
    float lastTime = 0;
    bool swapping = false;
    double end = world.time() + 12;
    while (world.time() < end && !game()->AcceptsTaps()) {
      sim.Step();
      mh::CupShuffleGame& g = *game();
      bool swapSound = source1->isPlaying() && source1->clip == sound->CupSwap;
      if (swapSound && (!wasSwapSound || source1->time() < lastTime)) {
        r.swapTimes.push_back(world.time());
        r.atSwap.push_back(CupPositions());
        r.speed = g.shuffleSpeed;
      }
      wasSwapSound = swapSound;
      lastTime = source1->time();
      if (!r.swapTimes.empty() && g.isShuffling) {
        swapping = true;
        r.ballCup = g.ballCupIndex;
        r.ballCupObject = &cup(g.ballCupIndex);
        const mh::Transform* parent = ball().transform.parent();
        if (parent != &cup(g.ballCupIndex).transform ||
            std::abs(ball().transform.position().x - cup(g.ballCupIndex).transform.position().x) > 1e-4f)
          r.ballRodeItsCup = false;
      }
      if (swapping && !g.isShuffling && r.stopAt < 0) r.stopAt = world.time();
    }
    if (game()->AcceptsTaps()) r.dealtAt = world.time();
    r.dealt = CupPositions();
    return r;
  }
};

}  // namespace mhtest
