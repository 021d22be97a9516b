#pragma once
// A tiny game for the hub's own tests: its level object remembers which template built it,
// and the test decides when it is won or lost.
#include "hub/GameEntry.h"
#include "hub/GameManager.h"

namespace mhtest {

struct TestLevel : mh::Component {
  int templateIndex = -1;
};

inline mh::Prefab TestTemplate(int index) {
  return mh::Prefab("TestLevel" + std::to_string(index),
                    [index](mh::GameObject& root) { root.AddComponent<TestLevel>()->templateIndex = index; });
}

// A levelled, timed game with `templates` templates and win pictures "win0", "win1", ...
inline mh::GameEntry LevelledGame(mh::GameType type, int templates, float gameTime = 60) {
  mh::GameEntry e;
  e.type = type;
  e.configure = [templates, gameTime](mh::GameInitializer& d) {
    for (int i = 0; i < templates; ++i) {
      d.levels.push_back(TestTemplate(i));
      d.winSprites.push_back("win" + std::to_string(i));
    }
    d.gameTime = gameTime;
    d.description = "Test the hub";
  };
  return e;
}

// A game without levels or countdown that keeps a high score.
inline mh::GameEntry ScoredGame(mh::GameType type) {
  mh::GameEntry e;
  e.type = type;
  e.configure = [](mh::GameInitializer& d) {
    d.levels.push_back(TestTemplate(0));
    d.haveMultipleLevels = false;
    d.haveHighScore = true;
    d.haveGameTimer = false;
  };
  return e;
}

inline mh::GameInitializer* Current() {
  auto* gm = mh::GameManager::Instance();
  return gm ? gm->currentGame.get() : nullptr;
}

inline TestLevel* CurrentLevel() {
  auto* g = Current();
  return g && g->prevLevel ? g->prevLevel->GetComponent<TestLevel>() : nullptr;
}

}  // namespace mhtest
