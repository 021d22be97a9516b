#pragma once
// The in-game overlay (home, level, countdown, skip, hint) over the playfield: every piece of
// the level, world or canvas, is drawn before the first of the overlay's commands.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "support/Drawn.h"

namespace mhtest {

// Where the last command of the level and the first of the overlay stand in the frame's list.
inline void ExpectHudOverLevel(mh::World& world) {
  mh::GameObject& level = *mh::GameManager::Instance()->currentGame->prevLevel.get();
  // Sources are object names: a name both sides use ("Icon", "Fill") tells nothing.
  const std::set<std::string> inLevel = NamesUnder(level);
  const std::set<std::string> inHud = NamesUnder(*mh::GameManager::Instance()->gameplayUI.get());
  std::set<std::string> pieces, hud;
  for (const std::string& name : inLevel)
    if (!inHud.count(name)) pieces.insert(name);
  for (const std::string& name : inHud)
    if (!inLevel.count(name)) hud.insert(name);
  const mh::RenderList list = mh::BuildRenderList(world);
  long lastPiece = -1, firstHud = -1;
  for (std::size_t i = 0; i < list.commands.size(); ++i) {
    const std::string& s = list.commands[i].source;
    if (pieces.count(s)) lastPiece = static_cast<long>(i);
    if (hud.count(s) && firstHud < 0) firstHud = static_cast<long>(i);
  }
  ASSERT_GE(firstHud, 0) << "no overlay drawn";
  ASSERT_GE(lastPiece, 0) << "no level drawn";
  EXPECT_LT(lastPiece, firstHud) << list.commands[static_cast<std::size_t>(lastPiece)].source
                                 << " is drawn over the overlay";
}

}  // namespace mhtest
