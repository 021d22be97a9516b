#pragma once
// The driver of one mini-game: creates the level object, fills the overlay, starts the
// countdown, counts points, and on the outcome stores progress, sends the analytics event
// and opens the result panel. Games reach it as GameManager::Instance()->currentGame.
#include <string>
#include <vector>

#include "hub/GameType.h"
#include "platform/core/World.h"

namespace mh {

class GameManager;

class GameInitializer : public Component {
 public:
  // Settings (scene data).
  GameType gameType = GameType::RandomChallenge;
  bool haveMultipleLevels = true;
  std::vector<Prefab> levels;
  std::vector<std::string> winSprites;
  bool haveHighScore = false;
  bool haveGameTimer = true;
  float gameTime = 60;
  std::string description;

  // State.
  int score = 0;
  int levelNum = 1;
  Ref<GameManager> gameManager;
  std::string currenWinSprite;
  Ref<GameObject> prevLevel;
  std::string loseReason;  // of the last loss

  void PlayIt();
  void UpdateScore();
  void GameComplete();
  // The reason is what the lose panel tells the player ("Time's up!"); games may leave it out.
  void GameLose(std::string reason = {});
  void SkipGame();
  void ClearGame();
  // The player leaves the running level (skip, home, retry, next): its countdown stops, a win
  // or lose sequence still waiting ends, its level object is switched off, and no outcome it
  // reports reaches this driver any more. A new PlayIt opens the next level.
  void LeaveLevel();
  bool levelOpen() const { return levelOpen_; }

  // The level template a level number uses: (level - 1) mod the number of templates.
  static int TemplateIndex(int level, int templateCount);

 private:
  Routine WinSequence();
  Routine LoseSequence();
  void ReplaceLevel(int index);
  void EndSequences();
  void StopTimer();

  bool levelOpen_ = false;
  std::vector<RoutineHandle> sequences_;
};

}  // namespace mh
