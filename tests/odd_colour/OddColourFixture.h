#pragma once
// The odd-colour game in the real hub: started from its card at a chosen stored level, with
// helpers to read the tiles and tap them on the screen.
#include "games/puzzle/odd_colour/ColorManager.h"
#include "games/puzzle/odd_colour/OddColourEntry.h"
#include "hub/GameInitializer.h"
#include "hub/PlayerPrefController.h"
#include "support/HubFixture.h"

namespace mhtest {

class OddColourFixture : public HubFixture {
 public:
  void SetUp() override { StartHub({mh::OddColourEntry()}); }

  // Starts the game at a stored level and runs until its grid has grown in.
  void PlayLevel(int level) {
    mh::PlayerPrefController::SetGameLevel("FindColor", level);
    std::size_t starts = Lines("analytics", "game_findcolor_start").size();
    if (!played_)
      ASSERT_TRUE(Press(mh::content::CardButtonName(mh::GameType::FindColor)));
    else
      hub().PlayGame(mh::GameType::FindColor);
    played_ = true;
    ASSERT_TRUE(RunUntil([&] { return Lines("analytics", "game_findcolor_start").size() > starts; }, 8));
    ASSERT_TRUE(RunUntil([&] { return Game() && GridScale() >= 1; }, 2));
  }
  mh::ColorManager* Game() const {
    auto* driver = hub().currentGame.get();
    auto* level = driver ? driver->prevLevel.get() : nullptr;
    return level ? level->GetComponent<mh::ColorManager>() : nullptr;
  }
  mh::GameManager& hub() const { return *mh::GameManager::Instance(); }
  float GridScale() const { return Game()->grid->transform.localScale().x; }
  int Tiles() const { return static_cast<int>(Game()->colorButtons.size()); }
  mh::Color TileColor(int i) const {
    return Game()->colorButtons[static_cast<std::size_t>(i)]->GetComponent<mh::Image>()->color;
  }
  int AnyOtherTile() const { return Game()->oddColorIndex == 0 ? 1 : 0; }
  // A tap on the tile's place on the screen; the button reacts on the release a frame later.
  void TapTile(int i) {
    auto* rect = Game()->colorButtons[static_cast<std::size_t>(i)]->GetComponent<mh::RectTransform>();
    sim.pointer().Tap(rect->WorldRect().center());
    sim.Step();
    sim.Step();
  }
  // Taps the odd tile, then waits for the next grid to have grown in.
  void FindOddAndWait() {
    TapTile(Game()->oddColorIndex);
    ASSERT_TRUE(RunUntil([&] { return !Game()->isChanging() && GridScale() >= 1; }, 2));
  }
  int Results() const { return static_cast<int>(Lines("result").size()); }

 private:
  bool played_ = false;
};

}  // namespace mhtest
