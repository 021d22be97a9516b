#pragma once
// The link puzzle in the real hub: started from its card at a chosen stored level, with a
// finger that presses on objects and drags between them on the screen.
#include <vector>

#include "games/puzzle/link_objects/LinkObjects.h"
#include "games/puzzle/link_objects/LinkObjectsEntry.h"
#include "games/puzzle/link_objects/LinkObjectsLevels.h"
#include "games/puzzle/link_objects/LinkableObject.h"
#include "hub/GameInitializer.h"
#include "hub/PlayerPrefController.h"
#include "platform/render/Camera.h"
#include "support/HubFixture.h"

namespace mhtest {

class LinkObjectsFixture : public HubFixture {
 public:
  void SetUp() override { StartHub({mh::LinkObjectsEntry()}); }

  // Starts the game at a stored level and runs its first frame.
  void PlayLevel(int level) {
    mh::PlayerPrefController::SetGameLevel("OneLine", level);
    std::size_t starts = Lines("analytics", "game_oneline_start").size();
    if (!played_)
      ASSERT_TRUE(Press(mh::content::CardButtonName(mh::GameType::OneLine)));
    else
      hub().PlayGame(mh::GameType::OneLine);
    played_ = true;
    ASSERT_TRUE(RunUntil([&] { return Lines("analytics", "game_oneline_start").size() > starts; }, 8));
    ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }, 1));
    Run(0.04);
  }
  mh::GameObject& Level() const { return *mh::GameManager::Instance()->currentGame->prevLevel.get(); }
  mh::LinkObjects* Game() const {
    auto* driver = mh::GameManager::Instance()->currentGame.get();
    auto* level = driver ? driver->prevLevel.get() : nullptr;
    return level ? level->GetComponent<mh::LinkObjects>() : nullptr;
  }
  // The object of the board cell (row, column), or none.
  mh::LinkableObject* At(int row, int col) const {
    const auto& board = mh::link_objects::Boards()[static_cast<std::size_t>(boardIndex_)];
    int index = 0;
    for (int r = 0; r < static_cast<int>(board.rows.size()); ++r)
      for (int c = 0; c < static_cast<int>(board.rows[static_cast<std::size_t>(r)].size()); ++c) {
        char ch = board.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        if (ch < '1' || ch > '9') continue;
        if (r == row && c == col)
          return Level()
              .transform.Find("Object" + std::to_string(index))
              ->gameObject()
              .GetComponent<mh::LinkableObject>();
        ++index;
      }
    return nullptr;
  }
  void UseBoard(int level) { boardIndex_ = level - 1; }
  static mh::Vec2 Screen(mh::Vec3 world) {
    mh::Vec3 s = mh::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Presses on the first cell and drags through the others in straight moves, one frame each
  // and one halfway; lifts the finger when `release`.
  void Stroke(const std::vector<std::pair<int, int>>& cells, bool release = true) {
    mh::Vec3 from = At(cells.front().first, cells.front().second)->transform().position();
    sim.pointer().Hold(Screen(from));
    sim.Step();
    for (std::size_t i = 1; i < cells.size(); ++i) {
      mh::Vec3 to = At(cells[i].first, cells[i].second)->transform().position();
      sim.pointer().Hold(Screen(mh::Vec3::Lerp(from, to, 0.5f)));
      sim.Step();
      sim.pointer().Hold(Screen(to));
      sim.Step();
      from = to;
    }
    if (release) {
      sim.pointer().Release();
      sim.Step();
    }
  }
  int Linked() const { return static_cast<int>(Game()->linkedObjects.size()); }
  int Results() const { return static_cast<int>(Lines("result").size()); }

 private:
  bool played_ = false;
  int boardIndex_ = 0;
};

}  // namespace mhtest
