#pragma once
// The line-wrap game in the real hub: started from its card at a chosen stored level, with
// a finger that holds and lets go on the screen.
#include "games/puzzle/line_wrap/LineWrapBot.h"
#include "games/puzzle/line_wrap/LineWrapEntry.h"
#include "games/puzzle/line_wrap/LineWrapLevels.h"
#include "games/puzzle/line_wrap/SmoothLineWrap.h"
#include "hub/GameInitializer.h"
#include "hub/PlayerPrefController.h"
#include "support/HubFixture.h"

namespace mhtest {

class LineWrapFixture : public HubFixture {
 public:
  static constexpr mh::Vec2 kFinger{540, 600};

  void SetUp() override { StartHub({mh::LineWrapEntry()}); }

  // Starts the game at a stored level and runs its first frame.
  void PlayLevel(int level) {
    mh::PlayerPrefController::SetGameLevel("LengthChallenge", level);
    std::size_t starts = Lines("analytics", "game_lengthchallenge_start").size();
    if (!played_)
      ASSERT_TRUE(Press(mh::content::CardButtonName(mh::GameType::LengthChallenge)));
    else
      hub().PlayGame(mh::GameType::LengthChallenge);
    played_ = true;
    ASSERT_TRUE(RunUntil([&] { return Lines("analytics", "game_lengthchallenge_start").size() > starts; }, 8));
    ASSERT_TRUE(RunUntil([&] { return Game() && Game()->totalShapeLength > 0; }, 1));
  }
  mh::SmoothLineWrap* Game() const {
    auto* driver = mh::GameManager::Instance()->currentGame.get();
    auto* level = driver ? driver->prevLevel.get() : nullptr;
    return level ? level->GetComponentInChildren<mh::SmoothLineWrap>() : nullptr;
  }
  // Presses, holds until the line is at least `length` long, then sets it to exactly that.
  void Hold(float length) {
    sim.pointer().Hold(kFinger);
    sim.Step();
    ASSERT_TRUE(Game()->isDrawing);
    while (Game()->drawnLength < length) sim.Step();
    Game()->drawnLength = length;
  }
  // Lets go and runs until the wrap has ended.
  void Release() {
    sim.pointer().Release();
    sim.Step();
    ASSERT_TRUE(RunUntil([&] { return Game()->isComplete; }, 1));
  }
  // The drawn length that is `percent` of the outline.
  float LengthOf(float percent) const { return Game()->totalShapeLength * percent / 100; }
  int Results() const { return static_cast<int>(Lines("result").size()); }

 private:
  bool played_ = false;
};

}  // namespace mhtest
